#pragma once

#include "engine/runtime/EngineSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// The topmost raycast target under a point, in window pixels: canvases with a
// higher sorting order first, then within a canvas what draws later. Targets
// are active objects with a rect and an enabled image or text marked as a
// raycast target, however see-through; canvas groups that do not block
// raycasts hide everything under them.
GameObject* UiRaycast(const Scene& scene, Vec2 screenPoint, Vec2 screenSize);

// False when a canvas group on `object` or above it is not interactable.
bool GroupsAllowInteraction(const GameObject& object);

// A widget the pointer presses, drags and lets go of.
class UiPointerTarget {
public:
    virtual ~UiPointerTarget() = default;

    virtual bool IsInteractable() const = 0;
    virtual void OnPointerDown(Vec2 point, Vec2 screen) = 0;
    // Each frame the pointer is held after pressing this widget.
    virtual void OnPointerDrag(Vec2 point, Vec2 screen) = 0;
    // `over`: the pointer went up over this widget.
    virtual void OnPointerUp(bool over) = 0;
};

// The enabled pointer target nearest to `hit`, on it or above it; null when none.
UiPointerTarget* ResolvePointerTarget(GameObject* hit);

// Sends the pointer to the widgets under it after the platform has read the
// devices, and lays out what changed before the frame is drawn.
class UiEventSystem final : public EngineSystem {
public:
    void OnInput(Engine& engine) override;
    void OnLateUpdate(Engine& engine) override;
    void OnRender(Engine& engine) override;

    LayoutRebuilder& layouts() { return layouts_; }
    // Rebuilds the marked and changed layouts for the engine's screen.
    void UpdateLayouts(Engine& engine);
    // The widget the pointer holds, or null.
    Component* pressed() const { return pressed_.get(); }

private:
    void PointerDown(Engine& engine, Vec2 point, Vec2 screen);
    void PointerUp(Engine& engine, Vec2 point, Vec2 screen);

    Ref<Component> pressed_;
    bool holding_ = false;  // the pointer was down at the end of the last frame
    LayoutRebuilder layouts_;
};

}  // namespace engine
