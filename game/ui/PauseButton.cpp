/*
 * Turns clicks into pausing and resuming and keeps the icon in step. The flag holdsPause_ ties it
 * together: Toggle sets and clears it around its own pause, the game state handler clears it when
 * the pause has ended, and UpdateIcon draws from it.
 */
#include "game/ui/PauseButton.h"

#include "game/flow/GameManager.h"

void PauseButton::OnEnable() {
    if (!m_Button) m_Button = GetComponent<engine::Button>();
    if (engine::Button* button = m_Button.get()) button->onClick += engine::Bind(this, &PauseButton::Toggle);
    GameManager::OnGameStateChange += engine::Bind(this, &PauseButton::HandleGameStateChange);
    UpdateIcon();
}

void PauseButton::OnDisable() {
    if (engine::Button* button = m_Button.get()) button->onClick -= engine::Bind(this, &PauseButton::Toggle);
    GameManager::OnGameStateChange -= engine::Bind(this, &PauseButton::HandleGameStateChange);
}

void PauseButton::Toggle() {
    if (GameManager::IsInstanceNull()) return;
    GameManager* game = GameManager::Instance();
    if (!GameManager::isGamePause) {
        // Set before the call, so a state change raised while pausing already finds the pause
        // marked as this button's.
        holdsPause_ = true;
        game->PauseTheGame();
    } else if (holdsPause_) {
        holdsPause_ = false;
        game->ResumeTheGame();
    }
    UpdateIcon();
}

// A pause ended by anything else (a reload, a state written over it) is no
// longer this button's to end.
void PauseButton::HandleGameStateChange(GameStates) {
    if (!GameManager::isGamePause) holdsPause_ = false;
    UpdateIcon();
}

void PauseButton::UpdateIcon() {
    // The sprite follows holdsPause_, not isGamePause: during a pause held by something else the
    // pause sprite stays, and Toggle leaves that pause alone.
    if (engine::UiImage* icon = m_Icon.get()) icon->sprite = holdsPause_ ? m_ResumeSprite : m_PauseSprite;
}
