#pragma once

#include <string>
#include <vector>

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/level/RoomData.h"

// A row of rooms the player can choose at a path-choice node.
class PathData : public engine::DataAsset {
public:
    std::string pathId;
    std::string pathName;
    std::string pathDescription;
    float pathDifficulty = 1.0f;
    engine::Picture pathIcon;
    std::vector<engine::AssetRef<RoomData>> rooms;

    // At least one room, and no empty entry.
    bool ValidatePath() const;
};
ENGINE_ASSET(PathData, pathId, pathName, pathDescription, pathDifficulty, pathIcon, rooms)
