#pragma once

#include "engine/scene/Reflect.h"

// The twelve kinds of zombie. Their names are part of stored keys and of catalogue entries.
enum class EnemyVariant {
    Zombie_Basic = 0,
    Zombie_Melee = 1,
    Zombie_Runner = 2,
    Zombie_Shooter = 3,
    Zombie_Thrower = 4,
    Zombie_Explode = 5,
    Zombie_Summoner = 6,
    Zombie_Leaper = 7,
    Zombie_Screamer = 8,
    Zombie_Brute = 9,
    Zombie_Acid = 10,
    Boss = 11,
};
ENGINE_ENUM(EnemyVariant, Zombie_Basic, Zombie_Melee, Zombie_Runner, Zombie_Shooter, Zombie_Thrower, Zombie_Explode,
            Zombie_Summoner, Zombie_Leaper, Zombie_Screamer, Zombie_Brute, Zombie_Acid, Boss)
