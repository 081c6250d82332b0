#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Media.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {

class Transform;
struct AnimationClipData;

// An animation controller: named parameters (floats, integers, bools and
// triggers) that game code sets, the clips of its states (replaceable one by
// one for each object), and the pose they give. The state follows the
// parameters: the "Death" trigger ends all for good, and the bools "Dead",
// "IsDead" or "isDead" hold the Death state while one is set; the
// "Attack", "Hit" and "Special" triggers play their clip once; otherwise
// "Run" when the "Speed" float is past `runSpeed` (or the bool "Run" is set),
// "Walk" when it is past `walkSpeed`, else "Idle".
//
// Clips. A state plays the clip ClipOf(state) names, whose data (length,
// loop, events: AnimationClipData) the engine's AnimationClipLibrary finds
// by that name; the default Humanoid clips are in
// assets/data/animation/Humanoid.json. The clip's time runs at `speed`
// (0 freezes the clip time, its events, the state and the pose; below 0 counts
// as 0); Walk and Run also play faster with the "Speed" parameter, by
// max(0.5, min(Speed, 8) / 4), so the stride keeps up with the ground.
// Attack, Hit and Special end after one length of their clip, and Death holds
// its last pose, whatever `loop` says; Idle, Walk and Run repeat when their
// clip loops. When the clip's time passes one of its events, the event is
// raised on the components of this object (see AnimationEvents.h), once per
// pass; events at time 0 are raised as the state is entered. A clip without
// data plays with the built-in timing (Attack 0.5 s, Hit 0.3 s, Special
// 0.8 s, Death 0.6 s, a walking stride of 2 pi / 7 s, about 0.9 s, and a
// running one of 2 pi / 11 s, about 0.57 s) and raises no events.
//
// The "Humanoid" controller poses the parts it finds under its object by
// name (LegLeft, LegRight, ArmLeft, ArmRight, Torso, Head) from the clip's
// time: legs and arms swing while walking or running (one swing forward and
// back per length of the Walk or Run clip), arms strike in an attack (highest
// half way through the clip), the torso jerks back when hit, and the whole
// object falls over on death (flat at the end of the clip).
//
// The "Trap" controller has two states: the "Activate" trigger plays
// "Activate" once (built-in length 0.5 s), then it is back to "Idle"; a new
// trigger while it plays starts it over. It moves the parts it finds under its
// object by name, every one of that name: "Spikes" rise out of the ground and
// sink back (local height), "Barrel" kicks back along its own back axis and
// returns, "Top" shakes a little sideways. A Humanoid animator ignores
// "Activate".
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
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { std::erase(triggers_, StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const;

    // The clip a state plays: its override when one is set, else "<state>".
    void SetOverride(std::string_view state, AnimationClip clip);
    AnimationClip ClipOf(std::string_view state) const;

    const std::string& state() const { return state_; }
    // Seconds since the state was entered, at `speed`.
    float stateTime() const { return stateTime_; }

    // The clip the current state plays, ClipOf(state()).
    AnimationClip CurrentClip() const { return ClipOf(state_); }
    // Its data; null when it has none and plays with the built-in timing.
    const AnimationClipData* CurrentClipData() const;
    // Its length in seconds at speed 1: the data's, else the built-in one
    // (0 for Idle, which has no timing of its own).
    float CurrentClipLength() const;
    bool CurrentClipLoops() const;
    // Where the clip is, in seconds from its start: within [0, length), for a
    // looping clip, else at most its length.
    float CurrentClipTime() const;
    // The clip's time over its length, counting the loops played (2.25 is a
    // quarter into the third loop); 1 or more once a clip played once is over.
    // 0 for a clip of no length.
    float CurrentNormalizedTime() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Part {
        Ref<GameObject> object;
        Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // A part a Trap animator moves from where it rests: `kick` is its local
    // offset at the height of the move, `kind` how the move runs over the clip.
    enum class SlideKind { Rise, Recoil, Shake };
    struct Slide {
        Ref<GameObject> object;
        Vec3 rest{0.0f};
        Vec3 kick{0.0f};
        SlideKind kind = SlideKind::Rise;
    };
    struct ClipTiming {
        float length = 0.0f;
        bool loop = false;
    };
    bool TakeTrigger(const char* name);
    void Enter(const char* state);
    void ChooseState();
    void ChooseTrapState();
    void Pose(float dt);
    void PoseTrap();
    void Turn(Part& part, Vec3 degrees);
    // The current clip's data, found again when the state, its override or the library changed.
    const AnimationClipData* Clip() const;
    ClipTiming Timing() const;
    bool PlaysOnce() const;
    // Raises the events of the current clip whose times lie in (from, to], or
    // [from, to] when `fromIncluded`, counted on the clip's unwrapped time.
    void RaiseEvents(double from, double to, bool fromIncluded);
    // The name of the clip the current state plays, as CurrentClip's path.
    std::string_view CurrentClipName() const;

    std::map<int, std::variant<float, int, bool>> values_;
    // RaiseEvents' lists, kept between calls.
    std::vector<std::pair<double, const std::string*>> passes_;
    std::vector<std::string> eventNames_;
    std::vector<int> triggers_;  // the triggers set, each once; its room is kept
    std::map<std::string, AnimationClip, std::less<>> overrides_;
    std::string state_ = "Idle";
    float stateTime_ = 0.0f;
    double clipTime_ = 0.0;  // of the current clip, loops not wrapped
    bool entered_ = true;    // the clip's time-0 events are still to come
    mutable const AnimationClipData* clip_ = nullptr;
    mutable bool clipKnown_ = false;
    mutable std::uint64_t clipGeneration_ = 0;
    float cycle_ = 0.0f;
    bool dead_ = false;
    std::map<std::string, Part, std::less<>> parts_;
    std::vector<Slide> slides_;
    bool trapAtRest_ = false;  // the slides were last put at rest
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
ENGINE_COMPONENT(Animator, controller, speed, walkSpeed, runSpeed)

}  // namespace engine
