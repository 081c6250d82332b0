#pragma once

#include "engine/scene/Reflect.h"
#include "game/actors/Weapon.h"
#include "game/economy/IUpgradeable.h"

// A weapon's upgrade data seen as an upgradeable thing; every stat it has is a damage stat.
class WeaponUpgradeableAdapter : public IUpgradeable {
public:
    explicit WeaponUpgradeableAdapter(engine::AssetRef<Weapon> weapon) : weapon_(weapon) {}

    UpgradeProperty* GetProperty(int propertyType) override;
    void IncreasePropertyLevel(int propertyType) override;
    eStat GetStatType(int) override { return eStat::Damage; }

private:
    engine::AssetRef<Weapon> weapon_;
};
