/*
 * Answers questions about one property's upgrades from its level and its value and cost formulas,
 * without changing it. A level's cost is what is paid to reach it, so the next upgrade is priced
 * at the current level plus one. The next-level getters do not stop at the maximum level; callers
 * test for it first where that matters.
 */
#include "game/economy/DataFunctions.h"

#include <algorithm>
#include <cmath>

#include "game/economy/NumericFormat.h"
#include "game/economy/UpgradeProperty.h"

namespace {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
float NearestTiesToEven(float x) { return static_cast<float>(std::nearbyint(static_cast<double>(x))); }

}  // namespace

bool DataFunctions::IsPropertyMaxLevel(const UpgradeProperty& property) {
    return property.CurrentLevel() >= property.MaxLevel();
}

float DataFunctions::NextPropertyLevel(const UpgradeProperty& property) {
    return NearestTiesToEven(property.GetValueAtLevel(property.CurrentLevel() + 1));
}

std::string DataFunctions::NextPropertyLevelRounded(const UpgradeProperty& property, std::string_view dec) {
    return NumericFormat::Format(property.GetValueAtLevel(property.CurrentLevel() + 1), dec);
}

float DataFunctions::NextPropertyLevelRoundedFloat(const UpgradeProperty& property, std::string_view) {
    return property.GetValueAtLevel(property.CurrentLevel() + 1);
}

float DataFunctions::NextPropertyCost(const UpgradeProperty& property) {
    return NearestTiesToEven(property.GetCostAtLevel(property.CurrentLevel() + 1));
}

std::string DataFunctions::NextPropertyCostRounded(const UpgradeProperty& property, std::string_view dec) {
    return NumericFormat::Format(property.GetCostAtLevel(property.CurrentLevel() + 1), dec);
}

float DataFunctions::GetPercentToNextLevel(const UpgradeProperty& property) {
    const int level = property.CurrentLevel();
    if (level >= property.MaxLevel()) return 1.0f;
    const float now = property.GetValueAtLevel(level);
    const float next = property.GetValueAtLevel(level + 1);
    // A value that stays flat or falls has no progress to show, so it counts as complete.
    // Otherwise 10 now and 12 next give about 0.83.
    if (next - now <= 0.0f) return 1.0f;
    return now / next;
}

float DataFunctions::CalculateMultipleLevels(const UpgradeProperty& property, int levels) {
    // At level 8 of 10, asking for 5 more levels reads the value at level 10.
    return property.GetValueAtLevel(std::min(property.CurrentLevel() + levels, property.MaxLevel()));
}

float DataFunctions::CalculateTotalCostToLevel(const UpgradeProperty& property, int targetLevel) {
    float total = 0.0f;
    // The current level is already paid for, so going from 3 to 5 adds the costs of 4 and 5. A
    // target at or below the current level costs 0.
    for (int level = property.CurrentLevel() + 1; level <= targetLevel; ++level) total += property.GetCostAtLevel(level);
    return total;
}

int DataFunctions::CalculateMaxLevelForBudget(const UpgradeProperty& property, float budget) {
    int level = property.CurrentLevel();
    const int maxLevel = property.MaxLevel();
    // Buys levels in order while the budget lasts; a cost equal to what is left is still paid.
    // With 100 to spend and costs of 30, 40 and 50, two levels are bought and the 30 left over
    // ends the loop.
    while (level < maxLevel) {
        const float cost = property.GetCostAtLevel(level + 1);
        if (cost > budget) break;
        budget -= cost;
        ++level;
    }
    return level;
}

bool DataFunctions::DoesLevelRequireSpecialResources(const UpgradeProperty& property) {
    const int level = property.CurrentLevel();
    return std::any_of(property.specialLevels.begin(), property.specialLevels.end(),
                       [level](const SpecialLevelRequirement& r) { return r.Matches(level); });
}

std::vector<SpecialLevelsResourcesNeeded> DataFunctions::GetResourcesNeededForLevel(const UpgradeProperty& property) {
    std::vector<SpecialLevelsResourcesNeeded> needed;
    const int level = property.CurrentLevel();
    for (const SpecialLevelRequirement& requirement : property.specialLevels) {
        if (!requirement.Matches(level)) continue;
        // The item is taken by value, so scaling its amount leaves the requirement's stored amount
        // untouched. Items from several matching requirements are listed one after another, not
        // merged.
        for (SpecialLevelsResourcesNeeded item : requirement.resourcesNeeded) {
            if (item.scaleWithLevel) item.ressourceAmount = item.GetScaledAmount(level);
            needed.push_back(item);
        }
    }
    return needed;
}
