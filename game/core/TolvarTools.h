#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/core/TolvarOperation.h"

namespace TolvarLibrary::Core {

// Starts the value animations on the shared routine host, so they outlive
// whoever asked for them. Each returns the running routine (empty when no
// engine runs); stopping it through RoutineHost::StopOne abandons the
// animation without calling onComplete. An empty easeMethod means linear.
class TolvarTools {
public:
    static engine::RoutineHandle Interp(std::function<void(float)> callBack, float startValue, float endValue,
                                        float duration, float delay = 0.0f, TolvarOperation::EaseMethod easeMethod = {},
                                        std::function<void()> onComplete = {});

    // Scales `target` to value1, then back to its scale at the time of the call.
    static engine::RoutineHandle Bounce(engine::Transform& target, engine::Vec3 value1, float duration1,
                                        float duration2, float delay = 0.0f,
                                        TolvarOperation::EaseMethod easeMethod = {},
                                        std::function<void()> onComplete = {});
};

}  // namespace TolvarLibrary::Core
