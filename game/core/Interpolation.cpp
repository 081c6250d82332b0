/*
 * Steps a float from startValue to endValue in a coroutine: Execute passes a copy of the action to
 * Run, which waits out the delay, then advances by frame time and hands each eased value to
 * callback.
 */
#include "game/core/Interpolation.h"

#include "engine/runtime/Time.h"

namespace TolvarLibrary::Core::Actions {

Interpolation::Interpolation(std::function<void(float)> callback, float startValue, float endValue, float duration,
                             float delay, EaseMethod easeMethod, std::function<void()> onComplete)
    : TolvarOperation(std::move(easeMethod)),
      startValue(startValue),
      endValue(endValue),
      duration(duration),
      delay(delay),
      callback(std::move(callback)),
      OnComplete(std::move(onComplete)) {}

engine::Routine Interpolation::Execute() const { return Run(*this); }

engine::Routine Interpolation::Run(Interpolation action) {
    float t = 0.0f;
    if (action.delay > 0.0f) co_await engine::WaitForSeconds(action.delay);
    for (;;) {
        // Tested a frame after progress reached 1, so OnComplete runs one frame later than the
        // callback's last value.
        if (t >= 1.0f) {
            if (action.OnComplete) action.OnComplete();
            co_return;
        }
        // A zero duration finishes in one step.
        t = action.duration > 0.0f ? t + engine::Time::Delta() / action.duration : 1.0f;
        const float eased = action.EasedProgress(t);
        // Eased progress of 1 or more gives exactly endValue, without rounding error or overshoot.
        const float value =
            eased >= 1.0f ? action.endValue : action.startValue + eased * (action.endValue - action.startValue);
        if (action.callback) action.callback(value);
        co_await engine::NextFrame{};
    }
}

}  // namespace TolvarLibrary::Core::Actions
