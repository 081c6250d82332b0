#include "game/ui/FlowButton.h"

#include "engine/GameObject.h"
#include "game/flow/FlowActions.h"
#include "game/ui/HudButton.h"

void FlowButton::OnEnable() {
    if (auto* button = GetComponent<HudButton>()) button->OnButtonClickedEvent += engine::Bind(this, &FlowButton::Act);
}

void FlowButton::OnDisable() {
    if (auto* button = GetComponent<HudButton>()) button->OnButtonClickedEvent -= engine::Bind(this, &FlowButton::Act);
}

void FlowButton::Act() {
    switch (action) {
        case FlowAction::Continue: FlowActions::Continue(); break;
        case FlowAction::ChoosePath: FlowActions::ChoosePath(pathIndex); break;
        case FlowAction::TogglePause: FlowActions::TogglePause(); break;
        case FlowAction::Retry: FlowActions::Retry(); break;
        case FlowAction::NextLevel: FlowActions::NextLevel(); break;
    }
}
