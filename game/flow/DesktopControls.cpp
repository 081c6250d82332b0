#include "game/flow/DesktopControls.h"

#include "engine/Input.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"

void DesktopControls::Update() {
    using engine::Input;
    GameManager* game = GameManager::IsInstanceNull() ? nullptr : GameManager::Instance();
    LevelManager* level = LevelManager::IsInstanceNull() ? nullptr : LevelManager::Instance();
    if (!game) return;
    if (Input::KeyPressed("P")) {
        if (GameManager::isGamePause) {
            game->ResumeTheGame();
        } else {
            game->PauseTheGame();
        }
    }
    if (GameManager::isGamePause || !level) return;
    const char* const paths[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        if (Input::KeyPressed(paths[i])) level->SelectPath(i);
    }
    if (Input::KeyPressed("Space") || Input::KeyPressed("Return")) {
        if (game->GameState() == GameStates::Idle) {
            game->SetGameState(GameStates::PathSelection);
        } else if (!level->IsMoving()) {
            level->ProgressToNext();
        }
    }
}
