/*
 * Turns a level asset into a row of scene objects. SpawnLevel checks its inputs, clears the
 * earlier row, places and configures an object for each node, adds the optional end node and then
 * builds the navigation mesh. A node object receives its record through its NodeConfigurator, or
 * has its PathManager set directly when it has no configurator. spawnedNodes_ keeps the row in
 * spawn order with the end node last, and the lookups read from it.
 */
#include "game/level/LevelSpawner.h"

#include <algorithm>
#include <cstdio>

#include "engine/nav/NavMeshSurface.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelNodeReference.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathManager.h"

namespace {

// Added to the local position, so it counts in the parent's space.
constexpr float kNodeRaise = 0.2f;

// Pads short numbers but never cuts long ones: 7 gives "07" and 123 gives "123".
std::string TwoDigits(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return digits;
}

// Placed at `position` under `parent`, then lifted a little off the ground.
engine::GameObject* PlaceNode(const engine::TemplateRef& tmpl, engine::Vec3 position, engine::Transform& parent) {
    engine::GameObject* node = engine::Instantiate(tmpl, position, engine::IdentityQuat(), &parent);
    if (!node) return nullptr;
    engine::Transform& placed = node->transform();
    placed.SetLocalPosition(placed.localPosition() + engine::kUp * kNodeRaise);
    return node;
}

}  // namespace

// Index 3, name "Crypt" and type BossRoom give "03_Crypt_BossRoom".
std::string LevelSpawner::NodeObjectName(int index, const std::string& nodeName, NodeType type) {
    return TwoDigits(index) + "_" + nodeName + "_" + engine::EnumName(type);
}

// Objects already in the scene stay as they are until the next spawn.
void LevelSpawner::SetLevelData(LevelData* level) {
    levelData = level;
    RefreshTotals();
}

void LevelSpawner::SetEndLevelNodeEnabled(bool enabled) {
    addEndLevelNode = enabled;
    RefreshTotals();
}

// A level of 5 nodes gives 5 and, with the end node on, 6; no level gives 0 and 1.
void LevelSpawner::RefreshTotals() {
    const LevelData* level = levelData.get();
    totalNodes = level ? static_cast<int>(level->nodes.size()) : 0;
    totalNodesWithEnd = totalNodes + (addEndLevelNode ? 1 : 0);
}

// The checks come before the clearing, so a call that fails them leaves the present row standing.
void LevelSpawner::SpawnLevel() {
    const LevelData* level = levelData.get();
    if (!level || level->nodes.empty()) return;
    if (!pathNodeTemplate || !joinedRoomNodeTemplate) return;
    if (addEndLevelNode && !endLevelNodeTemplate) return;
    RefreshTotals();

    ClearSpawnedNodes();
    engine::Transform& parent = NodeParent();

    engine::Vec3 position = startPosition;
    for (std::size_t i = 0; i < level->nodes.size(); ++i) {
        const LevelNode& record = level->nodes[i];
        const engine::TemplateRef* tmpl = nullptr;
        switch (record.nodeType) {
            case NodeType::PathChoice: tmpl = &pathNodeTemplate; break;
            case NodeType::JoinedRoom: tmpl = &joinedRoomNodeTemplate; break;
            case NodeType::BossRoom:
                tmpl = bossRoomNodeTemplate ? &bossRoomNodeTemplate : &joinedRoomNodeTemplate;
                break;
        }
        if (!tmpl || !*tmpl) continue;
        engine::GameObject* node = PlaceNode(*tmpl, position, parent);
        // A node that could not be made leaves no gap in the row, since position moves on only
        // after a success. Names keep the index in the level, so they can then run ahead of the
        // index in spawnedNodes_.
        if (!node) continue;
        node->SetName(NodeObjectName(static_cast<int>(i), record.nodeName, record.nodeType));
        ConfigureSpawnedNode(*node, record);
        spawnedNodes_.emplace_back(node);
        // With a spacing of 50 and a start at z 0, nodes are placed at z 0, 50, 100.
        position += engine::kForward * nodeSpacing;
    }

    if (addEndLevelNode && endLevelNodeTemplate) SpawnEndNode(*level, parent);
    // Comes last so that the end node is part of the mesh too.
    BuildNavigation();
}

// Measured from the last spawned node, or from startPosition if there is none: a last node at z
// 100 with spacings 50 and 20 puts the end at z 170.
void LevelSpawner::SpawnEndNode(const LevelData& level, engine::Transform& parent) {
    engine::Vec3 endPosition = startPosition;
    if (!spawnedNodes_.empty()) {
        if (const engine::GameObject* last = spawnedNodes_.back().get()) endPosition = last->transform().position();
    }
    endPosition += engine::kForward * (nodeSpacing + endNodeExtraSpacing);
    engine::GameObject* end = PlaceNode(endLevelNodeTemplate, endPosition, parent);
    if (!end) return;
    // Numbered by the level's node count, so a level of 5 nodes gets "05_Level_Complete_EndLevel"
    // with the default name.
    end->SetName(TwoDigits(static_cast<int>(level.nodes.size())) + "_" + endLevelNodeName + "_EndLevel");
    ConfigureEndNode(*end);
    endLevelNode_ = end;
    spawnedNodes_.emplace_back(end);
}

// The level's ground and the train, as they now stand, become the navigation mesh.
void LevelSpawner::BuildNavigation() {
    if (engine::NavMeshSurface* surface = GetComponent<engine::NavMeshSurface>()) surface->Build();
}

// Clears before SpawnLevel makes its checks, so here a missing level or template leaves the row
// empty.
void LevelSpawner::RespawnLevel() {
    ClearSpawnedNodes();
    SpawnLevel();
}

void LevelSpawner::ClearSpawnedNodes() {
    for (const auto& node : spawnedNodes_) {
        if (engine::GameObject* object = node.get()) engine::Destroy(*object);
    }
    spawnedNodes_.clear();
    endLevelNode_.reset();
}

// Tries the assigned parent, then an object of that name in the scene, then a new child of the
// spawner. The result is kept in nodeParent for later calls; with creation off and no parent set,
// the spawner itself serves.
engine::Transform& LevelSpawner::NodeParent() {
    if (!nodeParent && createNodeParent) {
        engine::Scene& scene = gameObject().scene();
        engine::GameObject* found = scene.Find(nodeParentName);
        nodeParent = found ? found : &scene.CreateObject(nodeParentName, &transform());
    }
    if (engine::GameObject* parent = nodeParent.get()) return parent->transform();
    return transform();
}

// The configurator takes precedence; the direct PathManager branch lays out paths but hands over
// no room data.
void LevelSpawner::ConfigureSpawnedNode(engine::GameObject& node, const LevelNode& record) {
    if (NodeConfigurator* configurator = node.GetComponent<NodeConfigurator>()) {
        configurator->SetNodeData(record);
        configurator->ConfigureNode();
    } else if (PathManager* paths = node.GetComponent<PathManager>()) {
        if (record.nodeType == NodeType::PathChoice) {
            const int options = static_cast<int>(record.pathOptions.size());
            // Three is the most paths a PathManager lays out, so 5 options still give 3.
            paths->SetNumberOfPaths(static_cast<PathManager::PathCount>(std::min(options, 3)));
            if (options == 2) paths->SetTwoPathMode(PathManager::TwoPathMode::LeftAndRight);
        } else {
            paths->SetNumberOfPaths(PathManager::PathCount::OnePath);
        }
        paths->CreateAndApplyAllPaths();
    }
    LevelNodeReference* reference = node.GetComponent<LevelNodeReference>();
    if (!reference) reference = &node.AddComponent<LevelNodeReference>();
    reference->SetNodeData(record);
}

void LevelSpawner::ConfigureEndNode(engine::GameObject& node) {
    if (NodeConfigurator* configurator = node.GetComponent<NodeConfigurator>()) {
        // A joined node without a room: the configurator leaves the template's path settings alone.
        configurator->SetNodeData(LevelNode("", endLevelNodeName, NodeType::JoinedRoom));
        configurator->ConfigureNode();
    } else if (PathManager* paths = node.GetComponent<PathManager>()) {
        // Gives the end node one center path with a single room point, set before the curves are
        // built.
        paths->SetNumberOfPaths(PathManager::PathCount::OnePath);
        paths->SetUseIndividualRoomCounts(true);
        paths->SetCenterPathRooms(1);
        paths->CreateAndApplyAllPaths();
    }
}

// Entries can be null; they are kept so that positions match GetNodeByIndex.
std::vector<engine::GameObject*> LevelSpawner::GetSpawnedNodes() const {
    std::vector<engine::GameObject*> nodes;
    nodes.reserve(spawnedNodes_.size());
    for (const auto& node : spawnedNodes_) nodes.push_back(node.get());
    return nodes;
}

engine::GameObject* LevelSpawner::GetNodeByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(spawnedNodes_.size())) return nullptr;
    return spawnedNodes_[static_cast<std::size_t>(index)].get();
}

// The match is case-sensitive and may fall anywhere in the name; an empty text matches the first
// object that still exists.
engine::GameObject* LevelSpawner::GetNodeByName(std::string_view text) const {
    for (const auto& node : spawnedNodes_) {
        engine::GameObject* object = node.get();
        if (object && object->name().find(text) != std::string::npos) return object;
    }
    return nullptr;
}
