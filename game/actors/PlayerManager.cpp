/*
 * Passes events on to the player's controller and states, holding no state beyond the two
 * references it looks up on awake. Pause and resume come from GameManager, death and revival from
 * PlayerStates, and room changes from RoomManager. Several handlers write the controller's
 * canMove, so the last event to arrive decides whether the player moves.
 */
#include "game/actors/PlayerManager.h"

#include "engine/scene/GameObject.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/flow/GameManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"

void PlayerManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    controller_ = GetComponent<PlayerController>();
    states_ = GetComponent<PlayerStates>();
}

void PlayerManager::OnEnable() {
    Singleton::OnEnable();
    // An instance marked destroyed does not take the pause and resume events.
    if (!m_IsDestroyed) {
        GameManager::OnLevelPaused += engine::Bind(this, &PlayerManager::OnGamePause);
        GameManager::OnLevelResume += engine::Bind(this, &PlayerManager::OnGameResume);
    }
    PlayerStates::OnPlayerDeath += engine::Bind(this, &PlayerManager::OnPlayerDeath);
    PlayerStates::OnPlayerRevive += engine::Bind(this, &PlayerManager::OnPlayerRevive);
    RoomManager::OnRoomEnter += engine::Bind(this, &PlayerManager::OnRoomEnter);
    RoomManager::OnRoomStarted += engine::Bind(this, &PlayerManager::OnRoomStarted);
    RoomManager::OnRoomCompleted += engine::Bind(this, &PlayerManager::OnRoomCompleted);
}

// Mirrors OnEnable binding by binding. The events are not owned by this object, so one left bound
// would go on calling a disabled manager.
void PlayerManager::OnDisable() {
    GameManager::OnLevelPaused -= engine::Bind(this, &PlayerManager::OnGamePause);
    GameManager::OnLevelResume -= engine::Bind(this, &PlayerManager::OnGameResume);
    PlayerStates::OnPlayerDeath -= engine::Bind(this, &PlayerManager::OnPlayerDeath);
    PlayerStates::OnPlayerRevive -= engine::Bind(this, &PlayerManager::OnPlayerRevive);
    RoomManager::OnRoomEnter -= engine::Bind(this, &PlayerManager::OnRoomEnter);
    RoomManager::OnRoomStarted -= engine::Bind(this, &PlayerManager::OnRoomStarted);
    RoomManager::OnRoomCompleted -= engine::Bind(this, &PlayerManager::OnRoomCompleted);
    Singleton::OnDisable();
}

// Freezing the controller stops movement, and passive mode makes TakeDamage and CanTarget refuse
// for as long as the pause lasts.
void PlayerManager::OnGamePause() {
    if (PlayerController* controller = controller_.get()) controller->OnGamePause();
    if (PlayerStates* states = states_.get()) states->ActivatePassiveMode();
}

void PlayerManager::OnGameResume() {
    PlayerStates* states = states_.get();
    if (PlayerController* controller = controller_.get()) {
        // Has to run before the death check, because it sets canMove to true whatever the player's
        // state.
        controller->OnGameResume();
        // A dead player stays down until its revival.
        if (states && states->isDead) controller->canMove = false;
    }
    if (states) states->ActivateActiveMode();
}

void PlayerManager::OnPlayerDeath() {
    if (PlayerController* controller = controller_.get()) controller->OnPlayerDeath();
}

void PlayerManager::OnPlayerRevive() {
    if (PlayerController* controller = controller_.get()) controller->OnPlayerRevive();
}

void PlayerManager::OnRoomEnter(RoomData*) {
    PlayerController* controller = controller_.get();
    if (!controller) return;
    // Undoes the stop made by OnRoomCompleted, which otherwise lasts until a resume or revival.
    controller->canMove = true;
    controller->TeleportPlayerToRespawnPos();
    // A pause that ended while the room was put away ended for the player too.
    if (!GameManager::isGamePause) OnGameResume();
}

void PlayerManager::OnRoomStarted(RoomData*) {}

// The player stands still from here until the next room is entered.
void PlayerManager::OnRoomCompleted(RoomData*) {
    if (PlayerController* controller = controller_.get()) controller->StopAllMovement();
}
