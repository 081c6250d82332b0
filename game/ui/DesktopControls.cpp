/*
 * Turns key presses into presses of the buttons that the screens already hold, so a key runs the
 * same click handling as a touch. Each frame Update checks the keys, finds the screen concerned in
 * the scene and presses its button. Missing screens and unassigned buttons are passed over
 * quietly.
 */
#include "game/ui/DesktopControls.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/FailScreen.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/PathSelectionScreen.h"
#include "game/ui/PauseButton.h"
#include "game/ui/WinScreen.h"

namespace {

void PressButton(engine::Button* button) {
    if (button) button->Press();
}

void PressButtonOn(engine::GameObject* object) {
    if (object) PressButton(object->GetComponent<engine::Button>());
}

// Gives the screen only while it is open, so a key cannot work a screen that exists in the scene
// but is closed.
template <class Screen>
Screen* OpenScreen() {
    Screen* screen = engine::FindFirst<Screen>();
    return screen && screen->IsOpen() ? screen : nullptr;
}

void PressMainButton() {
    if (auto* home = OpenScreen<HomeScreen>()) PressButton(home->_playButton.get());
    if (auto* paths = OpenScreen<PathSelectionScreen>()) PressButton(paths->_playButton.get());
    if (auto* fail = OpenScreen<FailScreen>()) PressButton(fail->m_RetryButton.get());
    if (auto* win = OpenScreen<WinScreen>()) PressButton(win->m_NextLevel.get());
}

// Takes a pointer to one of the screen's button fields, so the three path keys share one lookup.
void PressPathButton(engine::Ref<engine::GameObject> PathSelectionScreen::*side) {
    if (auto* paths = OpenScreen<PathSelectionScreen>()) PressButtonOn((paths->*side).get());
}

}  // namespace

void DesktopControls::Update() {
    using engine::Input;
    if (Input::KeyPressed("P")) {
        if (auto* pause = engine::FindFirst<PauseButton>()) PressButton(pause->m_Button.get());
    }
    if (Input::KeyPressed("1")) PressPathButton(&PathSelectionScreen::LeftSelectionButton);
    if (Input::KeyPressed("2")) PressPathButton(&PathSelectionScreen::CenterSelectionButton);
    if (Input::KeyPressed("3")) PressPathButton(&PathSelectionScreen::RightSelectionButton);
    // Both keys going down in the same frame still make a single press.
    if (Input::KeyPressed("Space") || Input::KeyPressed("Return")) PressMainButton();
}
