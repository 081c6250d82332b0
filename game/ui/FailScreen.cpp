/*
 * Shows the failed level's screen, wiping the progress data as soon as it opens, and reloads the
 * game on retry. The retry handler is bound only while the component is enabled.
 */
#include "game/ui/FailScreen.h"

#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/StateScreenGate.h"

void FailScreen::OpenScreen(const ScreenParameters&) {
    ScreenBaseGameState::OpenScreen({});
    DataManager::ResetData();
}

void FailScreen::OnEnable() {
    if (engine::Button* retry = m_RetryButton.get()) {
        retry->onClick += engine::Bind(this, &FailScreen::HandleRetryClicked);
    }
}

void FailScreen::OnDisable() {
    if (engine::Button* retry = m_RetryButton.get()) {
        retry->onClick -= engine::Bind(this, &FailScreen::HandleRetryClicked);
    }
}

void FailScreen::HandleRetryClicked() {
    // Without a game manager from the gate, the click does nothing.
    if (GameManager* game = GameForScreenButton(*this)) game->ReloadGame();
}
