#pragma once

#include "engine/ui/Ui.h"

// Shows or hides a display element through its canvas group: seen, pressable
// and blocking input, or none of these.
inline void SetHudVisible(engine::CanvasGroup& group, bool visible) {
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactable = visible;
    group.blocksRaycasts = visible;
}

// Takes the canvas group on the object, adding one when there is none.
inline engine::CanvasGroup& FindOrAddCanvasGroup(engine::GameObject& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}
