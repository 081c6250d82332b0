#include "game/core/ComponentExtensions.h"

engine::RoutineHandle ComponentExtensions::Invoke(engine::Component& component, std::function<void()> action,
                                                  float seconds) {
    return component.StartRoutine(ExecuteAfterTime(std::move(action), seconds));
}

engine::Routine ComponentExtensions::ExecuteAfterTime(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (action) action();
}
