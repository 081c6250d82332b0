#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// Whether a perk can be taken once in a run or several times.
enum class PerkUsageType : std::int32_t { OneTime = 0, Multiple = 1 };
ENGINE_ENUM(PerkUsageType, OneTime, Multiple)
