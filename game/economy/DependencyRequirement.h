#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Reflect.h"

// Another property's level that must be reached before an upgrade.
struct DependencyRequirement {
    std::string dependencyID;
    std::int32_t requiredLevel = 0;

    // A property never saved counts as level 0, whatever level it starts at.
    bool IsSatisfied() const;
};
ENGINE_RECORD(DependencyRequirement, dependencyID, requiredLevel)
