#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/level/LevelNode.h"

namespace engine {
class PathCurve;
}
class PathManager;
class RoomData;

// On every node template: reads the node's record, tells the path builder how
// many paths and rooms to lay out, and places one room object per room asset
// along the path curves.
class NodeConfigurator : public engine::Component {
public:
    std::optional<LevelNode> nodeData;  // none until the spawner sets it
    engine::Ref<PathManager> pathManager;
    bool instantiateRoomTemplates = true;
    engine::TemplateRef roomTemplate;
    engine::Ref<engine::GameObject> roomParent;  // the node itself when empty
    bool instantiateStartEndRooms = true;
    engine::TemplateRef emptyRoomTemplate;

    // Shown in listings.
    NodeType currentNodeType = NodeType::PathChoice;
    int pathCount = 0;
    int roomCount = 0;

    void SetNodeData(const LevelNode& node);
    const std::optional<LevelNode>& GetNodeData() const { return nodeData; }
    NodeType GetNodeType() const { return nodeData ? nodeData->nodeType : NodeType::PathChoice; }
    void ConfigureNode();
    void ClearRooms();
    // The room objects it made, in the order made.
    std::vector<engine::GameObject*> RoomObjects() const;

protected:
    void Start() override;

private:
    void ConfigurePathChoice();
    void ConfigureSingleRoom();
    void GiveRoomCount(const engine::Ref<PathData>& option, engine::PathCurve* path);
    void PlacePathRooms();
    void PlaceSingleRoom();
    void PlaceStartEndRooms();
    void CreateRoom(RoomData& room, engine::Vec3 position, const std::string& pathName, int index);
    void CreateEmptyRoom(engine::Vec3 position, const std::string& pathName, const std::string& kind);
    engine::Transform& RoomParent();
    void RefreshDisplay();

    std::vector<engine::Ref<engine::GameObject>> rooms_;
};
ENGINE_COMPONENT(NodeConfigurator, nodeData, pathManager, instantiateRoomTemplates, roomTemplate, roomParent,
                 instantiateStartEndRooms, emptyRoomTemplate, currentNodeType, pathCount, roomCount)
