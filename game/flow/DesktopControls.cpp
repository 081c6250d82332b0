#include "game/flow/DesktopControls.h"

#include "engine/Input.h"
#include "game/flow/FlowActions.h"

void DesktopControls::Update() {
    using engine::Input;
    if (Input::KeyPressed("P")) FlowActions::TogglePause();
    const char* const paths[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        if (Input::KeyPressed(paths[i])) FlowActions::ChoosePath(i);
    }
    if (Input::KeyPressed("Space") || Input::KeyPressed("Return")) FlowActions::Continue();
}
