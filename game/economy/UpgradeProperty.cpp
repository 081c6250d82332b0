/*
 * Reads and writes a stat's level, maximum, last upgrade time and unlocked flag in the stored
 * settings, and computes value and cost from them and the authored parameters. Every stored access
 * goes through keys(), so two properties with the same uniqueID share one state. TryUpgrade relies
 * on CanBeUpgraded for its conditions, then stores the new level and the start of the cooldown.
 */
#include "game/economy/UpgradeProperty.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/runtime/StoredSettings.h"
#include "engine/runtime/Time.h"
#include "game/economy/FormulaCalculator.h"
#include "game/economy/UITools.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

namespace {

float Now() { return static_cast<float>(engine::Time::RealElapsed()); }

}  // namespace

const UpgradeProperty::Keys& UpgradeProperty::keys() const {
    // Comparing ids rebuilds the keys after the id is reset or replaced. The second test covers
    // the first call on a property without an id, where both ids are empty and would pass for a
    // match.
    if (keys_.forId != uniqueID || keys_.currentLevel.empty()) {
        keys_.forId = uniqueID;
        keys_.currentLevel = StoredKeys::UpgradeCurrentLevel(uniqueID);
        keys_.maxLevel = StoredKeys::UpgradeMaxLevel(uniqueID);
        keys_.lastUpgradeTime = StoredKeys::UpgradeLastTime(uniqueID);
        keys_.unlocked = StoredKeys::UpgradeUnlocked(uniqueID);
    }
    return keys_;
}

// The default answers only until a level has been stored, so editing defaultLevel later does not
// move a saved stat.
int UpgradeProperty::CurrentLevel() const { return StoredSettings::GetInt(keys().currentLevel, defaultLevel); }
void UpgradeProperty::SetCurrentLevel(int level) { StoredSettings::SetInt(keys().currentLevel, level); }
int UpgradeProperty::MaxLevel() const { return StoredSettings::GetInt(keys().maxLevel, defaultMaxLevel); }
void UpgradeProperty::SetMaxLevel(int level) { StoredSettings::SetInt(keys().maxLevel, level); }
float UpgradeProperty::LastUpgradeTime() const { return StoredSettings::GetFloat(keys().lastUpgradeTime, 0.0f); }
void UpgradeProperty::SetLastUpgradeTime(float seconds) { StoredSettings::SetFloat(keys().lastUpgradeTime, seconds); }
bool UpgradeProperty::IsUnlocked() const { return StoredSettings::GetInt(keys().unlocked, 0) == 1; }
void UpgradeProperty::SetIsUnlocked(bool unlocked) { StoredSettings::SetInt(keys().unlocked, unlocked ? 1 : 0); }

float UpgradeProperty::CooldownRemaining() const {
    // With an upgrade at 100 seconds and a cooldown of 30, 20 remain at 110, and from 130 on the
    // answer is 0.
    return std::max(0.0f, LastUpgradeTime() + cooldownTimeInSeconds - Now());
}

float UpgradeProperty::GetValueAtLevel(int level) const {
    return FormulaCalculator::CalculateValue(valueFormulaType, valueFormulaTypeCustom, level, MaxLevel(), initialValue,
                                             valueMultiplier, valueAdditioner, X3, X2, X1, A, defaultLevel,
                                             marketLevel, logBase, midpoint, steepness, maxValue,
                                             &valuesListByMarketLevel);
}

int UpgradeProperty::CostTier() const {
    // The bound keeps the number within what an int can hold, since converting a larger float is
    // undefined. A market level of 2.9 gives 2, and -2.9 gives -2.
    if (!std::isfinite(marketLevel) || !(std::abs(marketLevel) < 2.0e9f)) return 0;
    return static_cast<int>(std::trunc(marketLevel));
}

float UpgradeProperty::GetCostAtLevel(int level) const {
    return FormulaCalculator::CalculateCost(costFormulaType, costFormulaTypeCustom, level, MaxLevel(),
                                            nonLinearCostMultiplier, firstLevelsCosts, initialCost, costMultiplier,
                                            costAdditioner, cX3, cX2, cX1, cA, defaultLevel, CostTier(), costLogBase,
                                            costMidpoint, costSteepness, costMaxValue, &costsListByMarketLevel);
}

bool UpgradeProperty::CanBeUpgraded() const {
    // The level may already be above the maximum, because IncreasePropertyLevel does not check it,
    // so equality alone would not do.
    if (CurrentLevel() >= MaxLevel()) return false;
    if (hasCooldown && CooldownRemaining() > 0.0f) return false;
    if (hasDependencies) {
        // An empty list of requirements counts as met.
        return std::all_of(requiredUpgrades.begin(), requiredUpgrades.end(),
                           [](const DependencyRequirement& d) { return d.IsSatisfied(); });
    }
    return true;
}

// Neither the price, LevelRequired nor the unlocked flag is looked at here; a caller that cares
// about them has to check them first.
bool UpgradeProperty::TryUpgrade() {
    if (!CanBeUpgraded()) return false;
    StoredSettings::Batch together;
    SetCurrentLevel(CurrentLevel() + 1);
    if (hasCooldown) SetLastUpgradeTime(Now());
    return true;
}

std::string UpgradeProperty::GetFormattedValue(std::string_view format) const {
    // `format` applies from 1000 up, where a suffix is added; smaller values use F0.
    return UITools::ConvertValue(currentValue(), format, "F0");
}

std::vector<std::vector<float>> UpgradeProperty::ConvertToNestedList(const std::vector<ValueField>& valueFields) {
    std::vector<std::vector<float>> rows;
    rows.reserve(valueFields.size());
    for (const ValueField& field : valueFields) rows.push_back(field.value);
    return rows;
}

void UpgradeProperty::GenerateUniqueId() {
    // An existing id is kept, because the saved level hangs on it.
    if (!uniqueID.empty()) return;
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Each digit takes four random bits; the groups make 32 digits and four hyphens.
    for (int group : {8, 4, 4, 4, 12}) {
        if (!id.empty()) id += '-';
        for (int i = 0; i < group; ++i) id += kHex[generator() & 15u];
    }
    uniqueID = id;
}
