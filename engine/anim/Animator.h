#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Media.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {

class Transform;

// An animation controller: named parameters (floats, integers, bools and
// triggers) that game code sets, the clips of its states (replaceable one by
// one for each object), and the pose they give. The state follows the
// parameters: "Death" (trigger, or the bools "Dead"/"IsDead") ends all; the
// "Attack", "Hit" and "Special" triggers play their clip once; otherwise
// "Run" when the "Speed" float is past `runSpeed` (or the bool "Run" is set),
// "Walk" when it is past `walkSpeed`, else "Idle".
//
// The "Humanoid" controller poses the parts it finds under its object by
// name (LegLeft, LegRight, ArmLeft, ArmRight, Torso, Head): legs and arms
// swing while walking or running, arms strike in an attack, the torso jerks
// back when hit, and the whole object falls over on death.
class Animator : public Component {
public:
    std::string controller = "Humanoid";
    float speed = 1.0f;  // of every clip
    float walkSpeed = 0.1f;
    float runSpeed = 4.0f;

    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value) { values_[id] = value; }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { values_[StringToHash(name)] = value; }
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value) { values_[id] = value; }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id) { triggers_[id] = true; }
    void ResetTrigger(std::string_view name) { triggers_.erase(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const;

    // The clip a state plays: its override when one is set, else "<state>".
    void SetOverride(std::string_view state, AnimationClip clip);
    AnimationClip ClipOf(std::string_view state) const;

    const std::string& state() const { return state_; }
    float stateTime() const { return stateTime_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Part {
        Ref<GameObject> object;
        Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };
    bool TakeTrigger(const char* name);
    void Enter(const char* state);
    void ChooseState();
    void Pose();
    void Turn(Part& part, Vec3 degrees);

    std::map<int, std::variant<float, int, bool>> values_;
    std::map<int, bool> triggers_;
    std::map<std::string, AnimationClip, std::less<>> overrides_;
    std::string state_ = "Idle";
    float stateTime_ = 0.0f;
    float cycle_ = 0.0f;
    bool dead_ = false;
    std::map<std::string, Part, std::less<>> parts_;
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
ENGINE_COMPONENT(Animator, controller, speed, walkSpeed, runSpeed)

}  // namespace engine
