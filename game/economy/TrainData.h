/*
 * Ties the four train stats to the shared UpgradeContainer, which answers for their levels, values
 * and costs, while the UpgradeDataAsset base holds the stat names used for authoring.
 */
#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"
#include "game/economy/UpgradeContainer.h"
#include "game/economy/UpgradeDataAsset.h"

enum class TrainPropertyType : std::int32_t {
    TrainHealth = 0,
    TrainHealthRegeneration = 1,
    TrainShield = 2,
    TrainShieldRegeneration = 3,
};
ENGINE_ENUM(TrainPropertyType, TrainHealth, TrainHealthRegeneration, TrainShield, TrainShieldRegeneration)

// The train's upgradeable stats.
class TrainData : public UpgradeDataAsset, public UpgradeContainer<TrainData, TrainPropertyType> {};
ENGINE_ASSET(TrainData, propertiesToAdd, properties)
