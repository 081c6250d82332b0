#pragma once

#include "engine/scene/Reflect.h"
#include "game/actors/WeaponData.h"

class Weapon : public engine::DataAsset {
public:
    WeaponData weaponData;

    // Every resource of the price is there (an empty price is always met).
    bool CanUnlockWeapon() const;
    // One level more on that stat.
    void UpgradeProperty(WeaponPropertyType property);
};
ENGINE_ASSET(Weapon, weaponData)
