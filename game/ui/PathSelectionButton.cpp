/*
 * Turns clicks on the object's own button into an event carrying the path index, subscribed only
 * while the component is enabled.
 */
#include "game/ui/PathSelectionButton.h"

void PathSelectionButton::Awake() { button_ = GetComponent<engine::Button>(); }

void PathSelectionButton::OnEnable() {
    if (engine::Button* button = button_.get())
        button->onClick += engine::Bind(this, &PathSelectionButton::HandleClick);
}

void PathSelectionButton::OnDisable() {
    if (engine::Button* button = button_.get())
        button->onClick -= engine::Bind(this, &PathSelectionButton::HandleClick);
}

// The index is read at click time, so SetPathIndex needs no new subscription.
void PathSelectionButton::HandleClick() { OnClicked.Raise(pathIndex); }
