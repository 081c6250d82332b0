#pragma once

#include "engine/scene/Reflect.h"

// The eight kinds of placed trap, in the order the registry walks them.
enum class TrapType {
    SpikeTrap = 0,
    SlowTrap = 1,
    Turret = 2,
    ArrowShooter = 3,
    GrenadeLauncher = 4,
    FlameThrower = 5,
    EletricTrap = 6,
    MachineGun = 7,
};
ENGINE_ENUM(TrapType, SpikeTrap, SlowTrap, Turret, ArrowShooter, GrenadeLauncher, FlameThrower, EletricTrap,
            MachineGun)
