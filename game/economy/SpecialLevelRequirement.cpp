/*
 * Tells whether a level meets a requirement and how much extra resource it costs.
 */
#include "game/economy/SpecialLevelRequirement.h"

#include <algorithm>

float SpecialLevelsResourcesNeeded::GetScaledAmount(int level) const {
    if (!scaleWithLevel) return ressourceAmount;
    // Level 1 pays the plain amount: 100 with factor 0.5 costs 200 at level 3.
    return ressourceAmount * (scaleFactor * static_cast<float>(level - 1) + 1.0f);
}

bool SpecialLevelRequirement::CanShowResources() const {
    return !SpecificLevels.empty() || !LevelRanges.empty() || LevelAfter > 0 || ModuloValue > 0;
}

bool SpecialLevelRequirement::Matches(int level) const {
    switch (RequirementType) {
        case ::RequirementType::SpecificLevel:
            return std::find(SpecificLevels.begin(), SpecificLevels.end(), level) != SpecificLevels.end();
        case ::RequirementType::LevelRange:
            return std::any_of(LevelRanges.begin(), LevelRanges.end(),
                               [level](const LevelRange& r) { return r.From <= level && level <= r.To; });
        case ::RequirementType::LevelAfter:
            // Strictly after: 5 first matches level 6.
            return LevelAfter < level;
        case ::RequirementType::LevelModulo:
            // Testing ModuloValue first avoids a division by zero.
            return ModuloValue > 0 && level % ModuloValue == 0;
    }
    return false;
}
