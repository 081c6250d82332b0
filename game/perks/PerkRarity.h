#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// How rare a perk's card is in the perk choice.
enum class PerkRarity : std::int32_t { Common = 0, Fine = 1, Rare = 2, Epic = 3, Legendary = 4 };
ENGINE_ENUM(PerkRarity, Common, Fine, Rare, Epic, Legendary)
