/*
 * Starts the level when the hold of a fade ends. An arrival in a room adds one handler to the
 * shared hold event and opens the transition; the handler takes itself off and starts the level.
 * Disabling the screen removes the handlers still waiting.
 */
#include "game/ui/TransitioningScreen.h"

#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UIManager.h"

void TransitioningScreen::OnEnable() {
    LevelManager::OnPlayerReachRoom += engine::Bind(this, &TransitioningScreen::HandlePlayerReachRoom);
}

void TransitioningScreen::OnDisable() {
    LevelManager::OnPlayerReachRoom -= engine::Bind(this, &TransitioningScreen::HandlePlayerReachRoom);
    DropPendingHolds();
}

void TransitioningScreen::HandlePlayerReachRoom() {
    if (LevelManager::IsInstanceNull() || !LevelManager::Instance()->GetCurrentRoom()) return;
    TransitionScreen::OnHoldDurationComplete += engine::Bind(this, &TransitioningScreen::HandleHoldComplete);
    ++pendingHolds_;
    if (!UIManager::IsInstanceNull()) UIManager::Instance()->ShowScreen(eScreen::Transition, false);
}

void TransitioningScreen::HandleHoldComplete() {
    TransitionScreen::OnHoldDurationComplete -= engine::Bind(this, &TransitioningScreen::HandleHoldComplete);
    --pendingHolds_;
    if (GameManager::IsInstanceNull()) return;
    GameManager* game = GameManager::Instance();
    // The state may have moved on during the fade, and then no level starts.
    if (game->GameState() == GameStates::Transitioning) game->StartLevel();
}

void TransitioningScreen::DropPendingHolds() {
    // Two arrivals without a finished hold leave a count of 2, so two removals are needed.
    for (; pendingHolds_ > 0; --pendingHolds_) {
        TransitionScreen::OnHoldDurationComplete -= engine::Bind(this, &TransitioningScreen::HandleHoldComplete);
    }
}
