/*
 * Keeps a weapon's unlocked flag in the stored settings and sums up how far its stats are
 * upgraded. The flag is no field of the struct, so the setter can be const. The completion test
 * and the progress fraction both build on one count of levels.
 */
#include "game/actors/WeaponData.h"

#include "engine/core/Enum.h"
#include "engine/runtime/StoredSettings.h"
#include "game/economy/UpgradeProperty.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

namespace {

// The key contains the enumerator's name, so renaming a weapon in eWeapon loses its saved unlock.
std::string UnlockedKey(eWeapon weapon) { return StoredKeys::WeaponUnlocked(engine::EnumName(weapon)); }

// Only a stat the list holds (the container answers others with its first one).
const UpgradeProperty* HeldStat(const WeaponUpgradeData& data, WeaponPropertyType type) {
    for (const auto& entry : data.properties) {
        if (entry.type == type) return &entry.property;
    }
    return nullptr;
}

}  // namespace

bool WeaponData::isUnlocked() const {
    // The gun's flag is written before it is read, so even a fresh save answers true.
    if (weapon == eWeapon::Gun) setIsUnlocked(true);
    return StoredSettings::GetInt(UnlockedKey(weapon), 0) == 1;
}

void WeaponData::setIsUnlocked(bool unlocked) const {
    StoredSettings::SetInt(UnlockedKey(weapon), unlocked ? 1 : 0);
}

std::pair<int, int> WeaponData::CalculateUpgradeProgress() const {
    const std::pair<bool, WeaponPropertyType> counted[] = {
        {canUpgradeDamage, WeaponPropertyType::Damage},
        {canUpgradeFireRate, WeaponPropertyType::Firerate},
        {canUpgradeRange, WeaponPropertyType::Range},
        {canUpgradePush, WeaponPropertyType::Push},
        {canUpgradePassiveDamage, WeaponPropertyType::PassiveDamage},
    };
    int achieved = 0, total = 0;
    for (const auto& [upgradeable, type] : counted) {
        if (!upgradeable) continue;
        const UpgradeProperty* p = HeldStat(weaponUpgradeData, type);
        if (!p) continue;
        // With default level 1, current 3 and maximum 5, a stat adds 2 to achieved and 4 to total,
        // a progress of 0.5.
        achieved += p->CurrentLevel() - p->defaultLevel;
        total += p->MaxLevel() - p->defaultLevel;
    }
    return {achieved, total};
}

bool WeaponData::IsProgressCompleted() const {
    const auto [achieved, total] = CalculateUpgradeProgress();
    // With nothing to upgrade this compares 0 with 0 and is true, while GetUpgradeProgress gives
    // 0.
    return achieved >= total;
}

float WeaponData::GetUpgradeProgress() const {
    const auto [achieved, total] = CalculateUpgradeProgress();
    return total < 1 ? 0.0f : static_cast<float>(achieved) / static_cast<float>(total);
}
