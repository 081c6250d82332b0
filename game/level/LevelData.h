#pragma once

#include <string>
#include <vector>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/camera/EnvironmentPreset.h"
#include "game/level/LevelNode.h"
#include "game/level/eLevel.h"

// One level: its identity and its chain of nodes, first node first.
class LevelData : public engine::DataAsset {
public:
    eLevel levelType = eLevel::Level1;  // what DataManager::GetLevel finds it by
    std::string levelId;
    std::string levelName;
    int levelIndex = 0;  // reported to the publisher at level start
    std::string levelDescription;
    std::string biome;
    engine::Picture levelIcon;
    std::vector<LevelNode> nodes;
    std::vector<engine::AssetRef<EnvironmentPreset>> environmentPresets;  // the looks it may take
};
ENGINE_ASSET(LevelData, levelType, levelId, levelName, levelIndex, levelDescription, biome, levelIcon, nodes,
             environmentPresets)
