#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

// The player's health, shield, loaded stats, death and revival.
// (Interface first; the rest follows.)
class PlayerStates : public Singleton<PlayerStates> {
public:
    static inline engine::StaticEvent<> OnPlayerDeath{[] {}};

    bool isDead = false;

    void Die();
};
ENGINE_COMPONENT(PlayerStates)
