#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/economy/SpecialLevelRequirement.h"

class UpgradeProperty;

// Next-level values and costs, totals and extra requirements of one property.
class DataFunctions {
public:
    static bool IsPropertyMaxLevel(const UpgradeProperty& property);
    // The next level's value (cost) to the nearest whole number, ties to even.
    static float NextPropertyLevel(const UpgradeProperty& property);
    static std::string NextPropertyLevelRounded(const UpgradeProperty& property, std::string_view dec);
    static float NextPropertyLevelRoundedFloat(const UpgradeProperty& property, std::string_view dec);
    static float NextPropertyCost(const UpgradeProperty& property);
    static std::string NextPropertyCostRounded(const UpgradeProperty& property, std::string_view dec);
    // How far the current value is toward the next one: value now / value next; 1 at the top.
    static float GetPercentToNextLevel(const UpgradeProperty& property);
    static float CalculateMultipleLevels(const UpgradeProperty& property, int levels);
    static float CalculateTotalCostToLevel(const UpgradeProperty& property, int targetLevel);
    static int CalculateMaxLevelForBudget(const UpgradeProperty& property, float budget);
    // Extra resources asked at the property's current level (the level before the next upgrade).
    static bool DoesLevelRequireSpecialResources(const UpgradeProperty& property);
    static std::vector<SpecialLevelsResourcesNeeded> GetResourcesNeededForLevel(const UpgradeProperty& property);
};
