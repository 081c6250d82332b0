#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/level/LevelData.h"

// Builds a level asset into scene objects: one node object per node in a row
// along +Z, and an end-of-level node behind the last one.
class LevelSpawner : public engine::Component {
public:
    engine::AssetRef<LevelData> levelData;
    engine::TemplateRef pathNodeTemplate;
    engine::TemplateRef joinedRoomNodeTemplate;
    engine::TemplateRef bossRoomNodeTemplate;  // the joined-room template when empty
    engine::TemplateRef endLevelNodeTemplate;
    bool addEndLevelNode = true;
    std::string endLevelNodeName = "Level_Complete";
    float endNodeExtraSpacing = 20.0f;
    float nodeSpacing = 50.0f;
    engine::Vec3 startPosition{0.0f};
    engine::Ref<engine::GameObject> nodeParent;
    bool createNodeParent = true;
    std::string nodeParentName = "Level Nodes";

    // Shown in listings.
    int totalNodes = 0;
    int totalNodesWithEnd = 0;

    void SetLevelData(LevelData* level);
    LevelData* GetLevelData() const { return levelData.get(); }
    void SpawnLevel();
    void RespawnLevel();
    std::vector<engine::GameObject*> GetSpawnedNodes() const;
    engine::GameObject* GetEndLevelNode() const { return endLevelNode_.get(); }
    engine::GameObject* GetNodeByIndex(int index) const;
    // The first spawned node whose name holds `text`.
    engine::GameObject* GetNodeByName(std::string_view text) const;
    bool IsEndLevelNodeEnabled() const { return addEndLevelNode; }
    void SetEndLevelNodeEnabled(bool enabled);

    // "{0:00}_{1}_{2}": index with at least two digits, node name, node type.
    static std::string NodeObjectName(int index, const std::string& nodeName, NodeType type);

private:
    void ClearSpawnedNodes();
    void SpawnEndNode(const LevelData& level, engine::Transform& parent);
    void BuildNavigation();
    engine::Transform& NodeParent();
    void ConfigureSpawnedNode(engine::GameObject& node, const LevelNode& record);
    void ConfigureEndNode(engine::GameObject& node);
    void RefreshTotals();

    std::vector<engine::Ref<engine::GameObject>> spawnedNodes_;
    engine::Ref<engine::GameObject> endLevelNode_;
};
ENGINE_COMPONENT(LevelSpawner, levelData, pathNodeTemplate, joinedRoomNodeTemplate, bossRoomNodeTemplate,
                 endLevelNodeTemplate, addEndLevelNode, endLevelNodeName, endNodeExtraSpacing, nodeSpacing,
                 startPosition, nodeParent, createNodeParent, nodeParentName, totalNodes, totalNodesWithEnd)
