/*
 * Numbers the player's stats and builds their asset from two bases, the container one being given
 * both the class itself and the stat enum as template arguments; PlayerData adds no members of its
 * own.
 */
#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"
#include "game/economy/UpgradeContainer.h"
#include "game/economy/UpgradeDataAsset.h"

enum class PlayerPropertyType : std::int32_t {
    PlayerHealth = 0,
    PlayerHealthRegeneration = 1,
    PlayerShield = 2,
    PlayerShieldRegeneration = 3,
    PlayerSpeed = 4,
    PlayerMaxTargets = 5,
};
ENGINE_ENUM(PlayerPropertyType, PlayerHealth, PlayerHealthRegeneration, PlayerShield, PlayerShieldRegeneration,
            PlayerSpeed, PlayerMaxTargets)

// The player's upgradeable stats.
class PlayerData : public UpgradeDataAsset, public UpgradeContainer<PlayerData, PlayerPropertyType> {};
ENGINE_ASSET(PlayerData, propertiesToAdd, properties)
