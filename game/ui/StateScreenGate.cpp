/*
 * Gives null while the game is paused, without a game manager, or when the game's state differs
 * from the screen's.
 */
#include "game/ui/StateScreenGate.h"

#include "game/flow/GameManager.h"
#include "game/ui/ScreenBaseGameState.h"

GameManager* GameForScreenButton(const ScreenBaseGameState& screen) {
    if (GameManager::isGamePause) return nullptr;
    GameManager* game = GameManager::Existing();
    return game && game->GameState() == screen.m_Screen ? game : nullptr;
}
