#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// Whom a perk works on.
enum class PerkTargetType : std::int32_t { Player = 0, Train = 1 };
ENGINE_ENUM(PerkTargetType, Player, Train)
