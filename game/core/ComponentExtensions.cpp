/*
 * Runs a callback later as a routine owned by a component, and switches objects on or off through
 * references that may have gone empty.
 */
#include "game/core/ComponentExtensions.h"

#include "engine/scene/GameObject.h"

engine::RoutineHandle ComponentExtensions::Invoke(engine::Component& component, std::function<void()> action,
                                                  float seconds) {
    return component.StartRoutine(ExecuteAfterTime(std::move(action), seconds));
}

engine::Routine ComponentExtensions::ExecuteAfterTime(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The action was moved into the coroutine's frame, so it outlives the Invoke call; an empty
    // one is skipped.
    if (action) action();
}

void ComponentExtensions::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}
