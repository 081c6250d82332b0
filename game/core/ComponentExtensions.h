#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class ComponentExtensions {
public:
    // Calls `action` once after `seconds` of scaled game time, on a routine of
    // `component`: dropped, without calling, if its object is deactivated or
    // destroyed first.
    static engine::RoutineHandle Invoke(engine::Component& component, std::function<void()> action, float seconds);

    static engine::Routine ExecuteAfterTime(std::function<void()> action, float delay);

    // Shows or hides the object, when the reference still names one.
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
};
