#pragma once

#include <string>
#include <vector>

#include "engine/scene/Reflect.h"

// Base of the player's and the train's upgrade data assets.
class UpgradeDataAsset : public engine::DataAsset {
public:
    // Authoring: the stats the container should hold, by name.
    std::vector<std::string> propertiesToAdd;
};
