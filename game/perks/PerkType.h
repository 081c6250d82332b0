#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// Every perk of the game. A catalogue entry belongs to the perk whose value
// name equals its `name`, and the stored keys of the perk are built from it.
enum class PerkType : std::int32_t {
    BetterShoes = 0,
    BetterGun = 1,
    PlayerLife = 2,
    PlayerArmor = 3,
    WeaponDamage = 4,
    WeaponRange = 5,
    WeaponFireRate = 6,
    WeaponPush = 7,
    PiercingBullet = 8,
    SuperShooter = 9,
    FastLearner = 10,
    FireBullet = 11,
    BouncingBullet = 12,
    LastBullet = 13,
    SlowDownBullet = 14,
    StrongHand = 15,
    MultipleTarget = 16,
    ExplosiveBullet = 17,
    FirstBullet = 18,
    FastRepair = 19,
    TrainLife = 20,
    TrainArmor = 21,
    SlowTrap = 22,
    HealthKit = 23,
    TurretTrap = 24,
    FireArrowTrap = 25,
    BetterTraps = 26,
    SpikeTrap = 27,
    GrenadeLauncherTrap = 28,
    StrongSteel = 29,
    FlamethrowerTrap = 30,
    ElectricTrap = 31,
    MachineGunTrap = 32,
    Revive = 33,
};
ENGINE_ENUM(PerkType, BetterShoes, BetterGun, PlayerLife, PlayerArmor, WeaponDamage, WeaponRange, WeaponFireRate,
            WeaponPush, PiercingBullet, SuperShooter, FastLearner, FireBullet, BouncingBullet, LastBullet,
            SlowDownBullet, StrongHand, MultipleTarget, ExplosiveBullet, FirstBullet, FastRepair, TrainLife, TrainArmor,
            SlowTrap, HealthKit, TurretTrap, FireArrowTrap, BetterTraps, SpikeTrap, GrenadeLauncherTrap, StrongSteel,
            FlamethrowerTrap, ElectricTrap, MachineGunTrap, Revive)
