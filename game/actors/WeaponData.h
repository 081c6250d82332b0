#pragma once

#include <string>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/actors/eWeapon.h"
#include "game/economy/RequiredResource.h"
#include "game/economy/WeaponUpgradeData.h"

// What one weapon is. Its shooting values arrive with the weapons themselves.
struct WeaponData {
    eWeapon weapon = eWeapon::Gun;
    std::string weaponName;
    std::string weaponLocationKey;
    WeaponUpgradeData weaponUpgradeData;  // Damage, Firerate, Range, Push, PassiveDamage
    std::vector<RequiredResource> requiredResources;  // the price of unlocking it
};
ENGINE_RECORD(WeaponData, weapon, weaponName, weaponLocationKey, weaponUpgradeData, requiredResources)
