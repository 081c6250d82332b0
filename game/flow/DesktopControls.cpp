/*
 * Polls the keys on each update and leaves it to FlowActions whether a press applies. The tests
 * are independent, so one update can act on several keys.
 */
#include "game/flow/DesktopControls.h"

#include "engine/runtime/Input.h"
#include "game/flow/FlowActions.h"

void DesktopControls::Update() {
    using engine::Input;
    if (Input::KeyPressed("P")) FlowActions::TogglePause();
    if (Input::KeyPressed("1")) FlowActions::ChoosePath(PathSide::Left);
    if (Input::KeyPressed("2")) FlowActions::ChoosePath(PathSide::Centre);
    if (Input::KeyPressed("3")) FlowActions::ChoosePath(PathSide::Right);
    if (Input::KeyPressed("Space") || Input::KeyPressed("Return")) FlowActions::PressMain();
}
