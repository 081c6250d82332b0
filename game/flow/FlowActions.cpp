/*
 * Turns the player's inputs into steps of the run. GameIn is the shared gate: it yields the
 * manager only in the wanted state and outside a pause, and the steps do nothing without it.
 * PressMain picks a step from the current state, and that step passes the gate again. TogglePause
 * skips the gate because it must also work while paused.
 */
#include "game/flow/FlowActions.h"

#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RoomManager.h"

namespace FlowActions {

namespace {

// The game manager, when the game is in `state` and not paused.
GameManager* GameIn(GameStates state) {
    // Tested before Instance(), which could otherwise make a manager where there is none.
    if (GameManager::IsInstanceNull() || GameManager::isGamePause) return nullptr;
    GameManager* game = GameManager::Instance();
    return game->GameState() == state ? game : nullptr;
}

LevelManager* Level() { return LevelManager::Existing(); }

}  // namespace

void StartRun() {
    if (GameManager* game = GameIn(GameStates::Idle)) game->SetGameState(GameStates::PathSelection);
}

void ChoosePath(PathSide side) {
    LevelManager* level = Level();
    if (level && GameIn(GameStates::PathSelection)) level->SelectPathOnSide(side);
}

void Go() {
    GameManager* game = GameIn(GameStates::PathSelection);
    LevelManager* level = Level();
    // A second press while the level is still moving is ignored.
    if (!game || !level || level->IsMoving()) return;
    // The state changes only if the level did progress; otherwise the player stays at path
    // selection.
    if (level->ProgressToNext()) game->SetGameState(GameStates::Transitioning);
}

// Until the weapons can clear a room, this completes it; without a room
// runtime it goes straight back to the paths.
void EndRoom() {
    GameManager* game = GameIn(GameStates::Playing);
    if (!game) return;
    if (RoomManager* rooms = RoomManager::Existing()) {
        rooms->DebugCompleteRoom();
        return;
    }
    game->SetGameState(GameStates::PathSelection);
}

void Retry() {
    if (GameManager* game = GameIn(GameStates::GameOver)) game->ReloadGame();
}

void NextLevel() {
    if (GameManager* game = GameIn(GameStates::GameComplete)) game->MoveToNextLevel();
}

void TogglePause() {
    if (GameManager::IsInstanceNull()) return;
    GameManager* game = GameManager::Instance();
    if (GameManager::isGamePause) {
        game->ResumeTheGame();
    } else {
        game->PauseTheGame();
    }
}

void PressMain() {
    if (GameManager::IsInstanceNull()) return;
    switch (GameManager::Instance()->GameState()) {
        case GameStates::Idle: StartRun(); break;
        case GameStates::PathSelection: Go(); break;
        case GameStates::Playing: EndRoom(); break;
        default: break;
    }
}

}  // namespace FlowActions
