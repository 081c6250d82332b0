/*
 * Checks each entry of a weapon's price against the resources, taking nothing, and passes level
 * increases on to the weapon's upgrade data.
 */
#include "game/actors/Weapon.h"

#include "game/economy/ResourcesManager.h"

bool Weapon::CanUnlockWeapon() const {
    for (const RequiredResource& price : weaponData.requiredResources) {
        if (!ResourcesManager::AreResourcesAvailable(price.Type, price.Amount)) return false;
    }
    return true;
}

void Weapon::UpgradeProperty(WeaponPropertyType property) {
    weaponData.weaponUpgradeData.IncreasePropertyLevel(property);
}
