#pragma once

#include "engine/scene/Reflect.h"

// Which stat to reload from its source after a change.
enum class eStat {
    Damage = 0,
    Health = 1,
    Shield = 2,
    Speed = 3,
    Radius = 4,
    ResourcesGain = 5,
    XP = 6,
    Heal = 7,
    MultipleTargets = 8,
    None = 9,
};
ENGINE_ENUM(eStat, Damage, Health, Shield, Speed, Radius, ResourcesGain, XP, Heal, MultipleTargets, None)
