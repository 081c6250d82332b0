/*
 * Turns a request for a value animation into a routine running on the shared host. Both entry
 * points replace an empty ease method with the linear one, build an action from the arguments and
 * start the routine it produces.
 */
#include "game/core/TolvarTools.h"

#include "game/core/Bounce.h"
#include "game/core/Easing.h"
#include "game/core/Interpolation.h"
#include "game/core/RoutineHost.h"

namespace TolvarLibrary::Core {

namespace {

TolvarOperation::EaseMethod OrLinear(TolvarOperation::EaseMethod easeMethod) {
    if (!easeMethod) return EasingTools::Easing::EaseLinear;
    return easeMethod;
}

engine::RoutineHandle RunOnHost(engine::Routine routine) {
    // The host is null when no engine runs; the caller then gets an empty handle and the routine
    // is dropped unstarted.
    RoutineHost* host = RoutineHost::Instance();
    return host ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

}  // namespace

engine::RoutineHandle TolvarTools::Interp(std::function<void(float)> callBack, float startValue, float endValue,
                                          float duration, float delay, TolvarOperation::EaseMethod easeMethod,
                                          std::function<void()> onComplete) {
    const Actions::Interpolation action(std::move(callBack), startValue, endValue, duration, delay,
                                        OrLinear(std::move(easeMethod)), std::move(onComplete));
    return RunOnHost(action.Execute());
}

engine::RoutineHandle TolvarTools::Bounce(engine::Transform& target, engine::Vec3 value1, float duration1,
                                          float duration2, float delay, TolvarOperation::EaseMethod easeMethod,
                                          std::function<void()> onComplete) {
    // The action is a local that ends with this call, while its routine runs on, so the routine
    // cannot lean on it.
    const Actions::Bounce action(target, value1, duration1, duration2, delay, OrLinear(std::move(easeMethod)),
                                 std::move(onComplete), false);
    return RunOnHost(action.Execute());
}

}  // namespace TolvarLibrary::Core
