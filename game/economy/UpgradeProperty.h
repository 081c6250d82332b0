#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/economy/DependencyRequirement.h"
#include "game/economy/FormulaType.h"
#include "game/economy/FormulaTypeCustom.h"
#include "game/economy/ResourceType.h"
#include "game/economy/SpecialLevelRequirement.h"
#include "game/economy/ValueField.h"

// One tunable stat with a level: its value and the cost of its levels come
// from the formulas, fed with the parameters below. The level lives in the
// stored settings under keys made from uniqueID and is read on every access,
// so every reader sees a change at once.
class UpgradeProperty {
public:
    std::string Title;
    std::string LocalizationKey;
    std::string uniqueID;  // a GUID text; changing it loses the saved level
    engine::Sprite icon;
    std::int32_t defaultLevel = 1;
    std::int32_t defaultMaxLevel = 10;
    bool doesRequiredLevel = false;
    std::int32_t LevelRequired = 1;
    float marketLevel = 0.0f;
    bool hasCooldown = false;
    float cooldownTimeInSeconds = 0.0f;

    FormulaType valueFormulaType = FormulaType::ValueAdditioner;
    float initialValue = 0.0f;
    float valueAdditioner = 0.0f;
    float valueMultiplier = 0.0f;
    float logBase = 10.0f;
    float midpoint = 50.0f;
    float steepness = 0.1f;
    float maxValue = 100.0f;
    float X3 = 0.0f;
    float X2 = 0.0f;
    float X1 = 0.0f;
    float A = 0.0f;
    FormulaTypeCustom valueFormulaTypeCustom = FormulaTypeCustom::MoveSpeed;
    std::vector<ValueField> valuesListByMarketLevel;

    FormulaType costFormulaType = FormulaType::ValueAdditioner;
    float initialCost = 0.0f;
    float costMultiplier = 0.0f;
    bool nonLinearCostMultiplier = false;
    std::vector<std::int32_t> firstLevelsCosts;
    float costAdditioner = 0.0f;
    float costLogBase = 10.0f;
    float costMidpoint = 50.0f;
    float costSteepness = 0.1f;
    float costMaxValue = 1000.0f;
    float cX3 = 0.0f;
    float cX2 = 0.0f;
    float cX1 = 0.0f;
    float cA = 0.0f;
    FormulaTypeCustom costFormulaTypeCustom = FormulaTypeCustom::MoveSpeed;
    std::vector<ValueField> costsListByMarketLevel;

    ResourceType resourceTypeNeeded = ResourceType::Coins;
    std::vector<SpecialLevelRequirement> specialLevels;
    bool hasDependencies = false;
    std::vector<DependencyRequirement> requiredUpgrades;

    // Stored state; reading never writes.
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    int MaxLevel() const;
    void SetMaxLevel(int level);
    float LastUpgradeTime() const;  // seconds of the real-time clock since start
    void SetLastUpgradeTime(float seconds);
    bool IsUnlocked() const;
    void SetIsUnlocked(bool unlocked);

    float CooldownRemaining() const;
    bool CanUpgrade() const { return CooldownRemaining() <= 0.0f; }

    float currentValue() const { return GetValueAtLevel(CurrentLevel()); }
    float GetValueAtLevel(int level) const;
    // The cost evaluated at the current level; the next upgrade's is NextPropertyCost.
    float upgradeCost() const { return GetCostAtLevel(CurrentLevel()); }
    float GetCostAtLevel(int level) const;
    // The market level as the cost formulas take it: a whole number, cut toward zero.
    int CostTier() const;

    // Below the maximum, out of cooldown and with every dependency met.
    bool CanBeUpgraded() const;
    bool TryUpgrade();

    std::string GetFormattedValue(std::string_view format) const;

    static std::vector<std::vector<float>> ConvertToNestedList(const std::vector<ValueField>& valueFields);
    void GenerateUniqueId();
    void ResetUniqueId() { uniqueID.clear(); }

private:
    struct Keys {
        std::string forId;
        std::string currentLevel;
        std::string maxLevel;
        std::string lastUpgradeTime;
        std::string unlocked;
    };
    // Built once per id, so reading a level allocates nothing.
    const Keys& keys() const;
    mutable Keys keys_;
};
ENGINE_RECORD(UpgradeProperty, Title, LocalizationKey, uniqueID, icon, defaultLevel, defaultMaxLevel, doesRequiredLevel,
              LevelRequired, marketLevel, hasCooldown, cooldownTimeInSeconds, valueFormulaType, initialValue,
              valueAdditioner, valueMultiplier, logBase, midpoint, steepness, maxValue, X3, X2, X1, A,
              valueFormulaTypeCustom, valuesListByMarketLevel, costFormulaType, initialCost, costMultiplier,
              nonLinearCostMultiplier, firstLevelsCosts, costAdditioner, costLogBase, costMidpoint, costSteepness,
              costMaxValue, cX3, cX2, cX1, cA, costFormulaTypeCustom, costsListByMarketLevel, resourceTypeNeeded,
              specialLevels, hasDependencies, requiredUpgrades)
