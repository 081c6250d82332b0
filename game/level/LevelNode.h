#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/level/NodeType.h"
#include "game/level/PathData.h"
#include "game/level/RoomData.h"

// One step of a level: a choice between paths, or a single (joined or boss) room.
struct LevelNode {
    std::string nodeId;  // part of the names of the node's scene objects
    std::string nodeName;
    NodeType nodeType = NodeType::PathChoice;
    std::vector<engine::AssetRef<PathData>> pathOptions;
    engine::AssetRef<RoomData> joinedRoom;

    LevelNode() = default;
    LevelNode(std::string id, std::string name, NodeType type)
        : nodeId(std::move(id)), nodeName(std::move(name)), nodeType(type) {}
};
ENGINE_RECORD(LevelNode, nodeId, nodeName, nodeType, pathOptions, joinedRoom)
