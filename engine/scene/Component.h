#pragma once

#include <cstdint>

#include "engine/scene/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The frame loop calls the hooks below:
//   Awake       once, when the component first finds its object active
//   OnEnable    each time it becomes active and enabled (right after Awake the first time)
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every fixed physics step
//   Update      every frame
//   LateUpdate  every frame, after all updates and routines
//   OnDisable   each time it stops being active and enabled, and before destruction
//   OnDestroy   once, when its destruction takes effect at the end of the frame
// Awake hooks of components created together (a scene, a template copy) run in
// ascending execution order; a class sets `static constexpr int kExecutionOrder`.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an active object, and awake.
    bool isActiveAndEnabled() const { return enableNotified_; }
    // Destroy was called on it or its object; it goes at the end of the frame.
    bool destroyPending() const;

    int executionOrder() const { return executionOrder_; }
    // The number of this component's exact class.
    ComponentTypeId typeId() const { return typeId_; }
    // Whether this component is a T (a subclass counts).
    template <class T>
    bool Is() const {
        return typeId_ == ComponentTypeIdOf<T>() || IsKindOf<T>(typeId_, *this);
    }

    template <class T>
    T* GetComponent() const;

    // Runs `routine` until its first wait, then on later frames. The routine is
    // dropped when this object is deactivated or destroyed. An inactive
    // component cannot start routines: the routine is dropped and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this component's routines and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    // Set by the default bodies of the per-frame hooks, so the loop can drop
    // components that do not override them.
    static constexpr std::uint8_t kUpdateHook = 1;
    static constexpr std::uint8_t kLateUpdateHook = 2;
    static constexpr std::uint8_t kFixedUpdateHook = 4;

    GameObject* gameObject_ = nullptr;
    ComponentTypeId typeId_ = 0;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, breaks execution-order ties
    int routineCount_ = 0;
    std::uint8_t unusedHooks_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

// Execution order of a component class: its kExecutionOrder, or 0.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

}  // namespace engine

#include "engine/scene/GameObject.h"
