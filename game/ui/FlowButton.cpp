/*
 * Connects a HudButton's click to one of the run's flow actions, chosen by a field. The handler is
 * bound on enable and removed on disable, so a disabled button does not act and enabling again
 * does not bind it twice. Without a HudButton beside it the component does nothing.
 */
#include "game/ui/FlowButton.h"

#include "engine/scene/GameObject.h"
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
        case FlowAction::StartRun: FlowActions::StartRun(); break;
        case FlowAction::ChoosePath: FlowActions::ChoosePath(pathSide); break;
        case FlowAction::Go: FlowActions::Go(); break;
        case FlowAction::EndRoom: FlowActions::EndRoom(); break;
        case FlowAction::TogglePause: FlowActions::TogglePause(); break;
        case FlowAction::Retry: FlowActions::Retry(); break;
        case FlowAction::NextLevel: FlowActions::NextLevel(); break;
    }
}
