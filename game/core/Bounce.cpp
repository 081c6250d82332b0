/*
 * Animates a transform's scale in two timed phases. The constructor reads the target's current
 * scale as the resting value, Execute hands a copy of the action to the Run coroutine, and Run
 * waits out the delay and then sets one scale per frame. The target is held through a reference
 * and looked up again after each wait, so losing it ends the routine before OnComplete.
 */
#include "game/core/Bounce.h"

#include "engine/runtime/Time.h"

namespace TolvarLibrary::Core::Actions {

namespace {

// Progress after one more frame of a phase lasting `duration`; a zero duration
// finishes in one step.
float Advance(float t, float duration) { return duration > 0.0f ? t + engine::Time::Delta() / duration : 1.0f; }

engine::Transform* TargetTransform(const engine::Ref<engine::GameObject>& target) {
    engine::GameObject* object = target.get();
    return object ? &object->transform() : nullptr;
}

}  // namespace

Bounce::Bounce(engine::Transform& target, engine::Vec3 value1, float duration1, float duration2, float delay,
               EaseMethod easeMethod, std::function<void()> onComplete, bool startFromZero)
    : TolvarOperation(std::move(easeMethod)),
      startValue(startFromZero ? engine::Vec3(0.0f) : target.localScale()),
      value1(value1),
      value2(target.localScale()),
      target(target.gameObject()),
      duration1(duration1),
      duration2(duration2),
      delay(delay),
      OnComplete(std::move(onComplete)) {}

engine::Routine Bounce::Execute() const { return Run(*this); }

// The action is a by-value parameter, so it lives in the coroutine's frame and stays valid across
// the waits even if the caller's Bounce is gone.
engine::Routine Bounce::Run(Bounce action) {
    struct Phase {
        engine::Vec3 from;
        engine::Vec3 to;
        float duration;
    };
    const Phase phases[] = {{action.startValue, action.value1, action.duration1},
                            {action.value1, action.value2, action.duration2}};
    if (action.delay > 0.0f) co_await engine::WaitForSeconds(action.delay);
    for (const Phase& phase : phases) {
        float t = 0.0f;
        while (t < 1.0f) {
            engine::Transform* transform = TargetTransform(action.target);
            if (!transform) co_return;
            // With a duration of 0.5 and frames of 0.25 seconds, t goes 0.5 then 1, so the phase
            // takes two steps.
            t = Advance(t, phase.duration);
            transform->SetLocalScale(phase.from + action.EasedProgress(t) * (phase.to - phase.from));
            co_await engine::NextFrame{};
        }
        // The next phase takes its first step in this same frame.
        engine::Transform* transform = TargetTransform(action.target);
        if (!transform) co_return;
        // The last step of t may pass 1, so the exact end value is written here before the next
        // phase starts from it.
        transform->SetLocalScale(phase.to);
    }
    if (action.OnComplete) action.OnComplete();
}

}  // namespace TolvarLibrary::Core::Actions
