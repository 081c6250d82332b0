/*
 * Gives each curve a fixed number and repeats the names in the same order in the ENGINE_ENUM line,
 * so a new curve has to be entered in both places.
 */
#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// The built-in curves a Custom formula picks from.
enum class FormulaTypeCustom : std::int32_t {
    MoveSpeed = 0,
    CathingSpeed = 1,
    Cargo = 2,
    CatchingRadius = 3,
    HP = 4,
    CacthingTentacle = 5,
    GroupAttack = 6,
    Energy = 7,
    Durability = 8,
    CriticalChance = 9,
    ResourceGathering = 10,
    Farm_Chip_1_Income = 11,
    Farm_Chip_1_Capacity = 12,
};
ENGINE_ENUM(FormulaTypeCustom, MoveSpeed, CathingSpeed, Cargo, CatchingRadius, HP, CacthingTentacle, GroupAttack,
            Energy, Durability, CriticalChance, ResourceGathering, Farm_Chip_1_Income, Farm_Chip_1_Capacity)
