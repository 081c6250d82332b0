/*
 * Ties the next-level button to the game while the screen is enabled: disabling removes the same
 * binding that enabling added, and a click does nothing when GameForScreenButton gives no game.
 */
#include "game/ui/WinScreen.h"

#include "game/flow/GameManager.h"
#include "game/ui/StateScreenGate.h"

void WinScreen::OnEnable() {
    if (engine::Button* next = m_NextLevel.get())
        next->onClick += engine::Bind(this, &WinScreen::HandleNextLevelClicked);
}

void WinScreen::OnDisable() {
    if (engine::Button* next = m_NextLevel.get())
        next->onClick -= engine::Bind(this, &WinScreen::HandleNextLevelClicked);
}

void WinScreen::HandleNextLevelClicked() {
    if (GameManager* game = GameForScreenButton(*this)) game->MoveToNextLevel();
}
