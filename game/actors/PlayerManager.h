#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

class PlayerController;
class PlayerStates;
class RoomData;

// Wires the game's pause, the rooms and the player's death and revival to the
// player's states and movement on the same object.
class PlayerManager : public Singleton<PlayerManager> {
public:
    void OnGamePause();
    void OnGameResume();
    void OnPlayerDeath();
    void OnPlayerRevive();
    void OnRoomEnter(RoomData* room);
    void OnRoomStarted(RoomData* room);
    void OnRoomCompleted(RoomData* room);

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<PlayerController> controller_;
    engine::Ref<PlayerStates> states_;
};
ENGINE_COMPONENT(PlayerManager)
