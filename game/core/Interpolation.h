#pragma once

#include <functional>

#include "engine/scene/Routine.h"
#include "game/core/TolvarOperation.h"

namespace TolvarLibrary::Core::Actions {

// A float running from startValue to endValue over `duration` seconds, each
// frame's value handed to `callback`.
class Interpolation : public TolvarOperation {
public:
    float startValue = 0.0f;
    float endValue = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    std::function<void(float)> callback;
    std::function<void()> OnComplete;  // may be empty

    Interpolation() = default;
    Interpolation(std::function<void(float)> callback, float startValue, float endValue, float duration, float delay,
                  EaseMethod easeMethod, std::function<void()> onComplete);

    // The animation as a routine. It runs on its own copy of this action, so
    // the action may go away once the routine is started.
    engine::Routine Execute() const;

private:
    static engine::Routine Run(Interpolation action);
};

}  // namespace TolvarLibrary::Core::Actions
