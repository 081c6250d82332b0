#include "game/flow/FlowActions.h"

#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"

namespace FlowActions {

namespace {

GameManager* Game() { return GameManager::IsInstanceNull() ? nullptr : GameManager::Instance(); }
LevelManager* Level() { return LevelManager::IsInstanceNull() ? nullptr : LevelManager::Instance(); }

}  // namespace

void Continue() {
    GameManager* game = Game();
    LevelManager* level = Level();
    if (!game || GameManager::isGamePause) return;
    if (game->GameState() == GameStates::Idle) {
        game->SetGameState(GameStates::PathSelection);
    } else if (level && !level->IsMoving()) {
        level->ProgressToNext();
    }
}

void ChoosePath(int index) {
    LevelManager* level = Level();
    if (level && !GameManager::isGamePause) level->SelectPath(index);
}

void TogglePause() {
    GameManager* game = Game();
    if (!game) return;
    if (GameManager::isGamePause) {
        game->ResumeTheGame();
    } else {
        game->PauseTheGame();
    }
}

void Retry() {
    if (GameManager* game = Game()) game->ReloadGame();
}

void NextLevel() {
    if (GameManager* game = Game()) game->MoveToNextLevel();
}

}  // namespace FlowActions
