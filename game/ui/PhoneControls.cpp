/*
 * Maps the platform's background notice and back key onto the HUD's pause button. Both go through
 * PauseButton::Toggle instead of pausing the game directly, so the pause is marked as the button's
 * own and a later tap or back press can end it. The key is polled in Update, the notice is
 * subscribed to while enabled.
 */
#include "game/ui/PhoneControls.h"

#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "game/flow/GameManager.h"
#include "game/ui/PauseButton.h"

namespace {

bool RunIsPlaying() {
    const GameManager* game = GameManager::Existing();
    return game && game->GameState() == GameStates::Playing && !GameManager::isGamePause;
}

}  // namespace

void PhoneControls::OnEnable() {
    engine::AppLifecycle::OnEnterBackground += engine::Bind(this, &PhoneControls::HandleEnterBackground);
}

void PhoneControls::OnDisable() {
    engine::AppLifecycle::OnEnterBackground -= engine::Bind(this, &PhoneControls::HandleEnterBackground);
}

void PhoneControls::Update() {
    if (engine::Input::KeyPressed(kBackKey)) Back();
}

void PhoneControls::HandleEnterBackground() {
    // Toggle works both ways: without this check, going to the background during a pause the
    // button holds would resume the run.
    if (!RunIsPlaying()) return;
    if (PauseButton* pause = engine::FindFirst<PauseButton>()) pause->Toggle();
}

void PhoneControls::Back() {
    const GameManager* game = GameManager::Existing();
    if (!game) return;
    PauseButton* pause = engine::FindFirst<PauseButton>();
    // Without a pause button in the scene, a back press during a run does nothing.
    if (RunIsPlaying() || (pause && pause->HoldsThePause())) {
        if (pause) pause->Toggle();
    } else if (game->GameState() == GameStates::Idle && !GameManager::isGamePause) {
        engine::Engine::Current().RequestQuit();
    }
}
