#pragma once

#include <string>

#include "engine/scene/Reflect.h"
#include "game/actors/eWeapon.h"

// What one weapon is. Its combat values arrive with the weapons themselves.
struct WeaponData {
    eWeapon weapon = eWeapon::Gun;
    std::string weaponName;
    std::string weaponLocationKey;
};
ENGINE_RECORD(WeaponData, weapon, weaponName, weaponLocationKey)
