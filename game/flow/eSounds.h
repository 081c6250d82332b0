/*
 * Numbers the sound effects and lists their names for the engine's reflection. The list is written
 * out by hand, so a new sound goes into both the enumeration and ENGINE_ENUM. SoundManager keys
 * its table by these values and fills an empty name list from them.
 */
#pragma once

#include "engine/scene/Reflect.h"

// The game's named sound effects.
enum class eSounds {
    LeftStep = 0,
    RightStep = 1,
    Collectible1 = 2,
    Collectible2 = 3,
    Shoot = 4,
    UnlockBit = 5,
    WinSound = 6,
    Unlock = 7,
    LeftHit = 8,
    RightHit = 9,
    Buy = 10,
    Collectible3 = 11,
    Upgrade = 12,
    UnlockZone = 13,
    MenuOpen = 14,
    MenuClick = 15,
    Destructable = 16,
    PlayerHit = 17,
    Explosion = 18,
    ExplosiveTrigger = 19,
    Flamethrower = 20,
};
ENGINE_ENUM(eSounds, LeftStep, RightStep, Collectible1, Collectible2, Shoot, UnlockBit, WinSound, Unlock, LeftHit,
            RightHit, Buy, Collectible3, Upgrade, UnlockZone, MenuOpen, MenuClick, Destructable, PlayerHit, Explosion,
            ExplosiveTrigger, Flamethrower)
