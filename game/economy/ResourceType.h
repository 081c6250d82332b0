#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// The run's currencies. Value names tie a type to its description.
enum class ResourceType : std::int32_t { Coins = 0, Gems = 1, XP = 2 };
ENGINE_ENUM(ResourceType, Coins, Gems, XP)
