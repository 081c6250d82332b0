#pragma once

#include <string>

#include "engine/Reflect.h"
#include "game/level/eLevel.h"

// One level: its identity now; its chain of nodes arrives with the level graph.
class LevelData : public engine::DataAsset {
public:
    eLevel levelType = eLevel::Level1;
    std::string levelId;
    std::string levelName;
    int levelIndex = 0;
    std::string levelDescription;
    std::string biome;
};
ENGINE_ASSET(LevelData, levelType, levelId, levelName, levelIndex, levelDescription, biome)
