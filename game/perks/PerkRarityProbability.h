#pragma once

#include "engine/scene/Reflect.h"
#include "game/perks/PerkRarity.h"

// One row of the perk choice's rarity table: the rarity's weight out of 100.
struct PerkRarityProbability {
    PerkRarity rarity = PerkRarity::Common;
    float probability = 0.0f;
};
ENGINE_RECORD(PerkRarityProbability, rarity, probability)
