#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/level/LevelNode.h"

// Put on every spawned node object: the node's record, and copies of its id, name and type to show.
class LevelNodeReference : public engine::Component {
public:
    LevelNode nodeData;
    std::string nodeId;
    std::string nodeName;
    NodeType nodeType = NodeType::PathChoice;

    void SetNodeData(const LevelNode& node);
    const LevelNode& GetNodeData() const { return nodeData; }
};
ENGINE_COMPONENT(LevelNodeReference, nodeData, nodeId, nodeName, nodeType)
