/*
 * Binds the play button while the screen is enabled; a click moves the game to path selection, or
 * does nothing when GameForScreenButton gives no game.
 */
#include "game/ui/HomeScreen.h"

#include "game/flow/GameManager.h"
#include "game/ui/StateScreenGate.h"

void HomeScreen::OnEnable() {
    if (engine::Button* play = _playButton.get()) play->onClick += engine::Bind(this, &HomeScreen::HandlePlayClicked);
}

void HomeScreen::OnDisable() {
    if (engine::Button* play = _playButton.get()) play->onClick -= engine::Bind(this, &HomeScreen::HandlePlayClicked);
}

void HomeScreen::HandlePlayClicked() {
    if (GameManager* game = GameForScreenButton(*this)) game->SetGameState(GameStates::PathSelection);
}
