/*
 * Forwards stat requests, numbered as WeaponPropertyType values, to the weapon asset's own upgrade
 * data; without a weapon it returns null or does nothing.
 */
#include "game/actors/WeaponUpgradeableAdapter.h"

UpgradeProperty* WeaponUpgradeableAdapter::GetProperty(int propertyType) {
    Weapon* weapon = weapon_.get();
    return weapon ? weapon->weaponData.weaponUpgradeData.GetProperty(static_cast<WeaponPropertyType>(propertyType))
                  : nullptr;
}

void WeaponUpgradeableAdapter::IncreasePropertyLevel(int propertyType) {
    if (Weapon* weapon = weapon_.get())
        weapon->weaponData.weaponUpgradeData.IncreasePropertyLevel(static_cast<WeaponPropertyType>(propertyType));
}
