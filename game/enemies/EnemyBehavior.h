/*
 * Names the ways an enemy can act; the value an enemy holds picks the handler run by
 * RunBehaviourHandler.
 */
#pragma once

#include "engine/scene/Reflect.h"

enum class EnemyBehavior {
    Normal = 0,
    Running = 1,
    Melee = 2,
    Shooting = 3,
    ThrowingProjectile = 4,
    Exploding = 5,
    Summoner = 6,
    Leaper = 7,
    Screamer = 8,
    Brute = 9,
    AcidSpitter = 10,
    Boss = 11,
};
ENGINE_ENUM(EnemyBehavior, Normal, Running, Melee, Shooting, ThrowingProjectile, Exploding, Summoner, Leaper, Screamer,
            Brute, AcidSpitter, Boss)
