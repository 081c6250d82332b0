#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/economy/ResourceType.h"

// Levels at which an upgrade also asks for extra resources.
enum class RequirementType : std::int32_t { SpecificLevel = 0, LevelRange = 1, LevelAfter = 2, LevelModulo = 3 };
ENGINE_ENUM(RequirementType, SpecificLevel, LevelRange, LevelAfter, LevelModulo)

// Both ends included.
struct LevelRange {
    std::int32_t From = 0;
    std::int32_t To = 0;
};
ENGINE_RECORD(LevelRange, From, To)

struct SpecialLevelsResourcesNeeded {
    ResourceType ressourceType = ResourceType::Coins;
    float ressourceAmount = 0.0f;
    bool scaleWithLevel = false;  // Set to true if this amount should scale with level
    float scaleFactor = 0.0f;

    float GetScaledAmount(int level) const;
};
ENGINE_RECORD(SpecialLevelsResourcesNeeded, ressourceType, ressourceAmount, scaleWithLevel, scaleFactor)

struct SpecialLevelRequirement {
    ::RequirementType RequirementType = ::RequirementType::SpecificLevel;
    std::vector<std::int32_t> SpecificLevels;
    std::vector<LevelRange> LevelRanges;
    std::int32_t LevelAfter = 0;
    std::int32_t ModuloValue = 0;
    std::vector<SpecialLevelsResourcesNeeded> resourcesNeeded;

    bool IsSpecificLevel() const { return RequirementType == ::RequirementType::SpecificLevel; }
    bool IsLevelRange() const { return RequirementType == ::RequirementType::LevelRange; }
    bool CanShowResources() const;
    // Whether this requirement applies to a property standing at `level`.
    bool Matches(int level) const;
};
ENGINE_RECORD(SpecialLevelRequirement, RequirementType, SpecificLevels, LevelRanges, LevelAfter, ModuloValue,
              resourcesNeeded)
