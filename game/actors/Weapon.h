#pragma once

#include "engine/scene/Reflect.h"
#include "game/actors/WeaponData.h"

class Weapon : public engine::DataAsset {
public:
    WeaponData weaponData;
};
ENGINE_ASSET(Weapon, weaponData)
