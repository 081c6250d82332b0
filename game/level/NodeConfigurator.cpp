/*
 * Lays out a node from its record. ConfigureNode branches on the node type, passes path and room
 * counts to the PathManager, has it build the curves, and then places room objects at points
 * sampled from them. Both the record and the path manager must be set, or nothing happens. The
 * objects made are tracked in rooms_, which is emptied before each new placing, so configuring
 * again replaces rooms instead of adding to them.
 */
#include "game/level/NodeConfigurator.h"

#include <algorithm>

#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/PathCurve.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/ContentFile.h"
#include "game/level/PathData.h"
#include "game/level/PathManager.h"
#include "game/level/RoomController.h"
#include "game/level/RoomData.h"

// Serves nodes that already hold a record; without one, the node waits for SetNodeData followed by
// ConfigureNode.
void NodeConfigurator::Start() {
    if (nodeData && pathManager) ConfigureNode();
}

// Updates the record and the shown counts only; the scene changes when ConfigureNode runs.
void NodeConfigurator::SetNodeData(const LevelNode& node) {
    nodeData = node;
    RefreshDisplay();
}

void NodeConfigurator::ConfigureNode() {
    if (!nodeData || !pathManager) return;
    switch (nodeData->nodeType) {
        case NodeType::PathChoice: ConfigurePathChoice(); break;
        case NodeType::JoinedRoom:
        case NodeType::BossRoom: ConfigureSingleRoom(); break;
    }
    RefreshDisplay();
}

// Three options go to center, left and right, two to left and right, and one to center. This must
// match the order of GetActivePaths, because PlacePathRooms pairs options with active paths by
// index. Options past the third get no path.
void NodeConfigurator::ConfigurePathChoice() {
    const auto& options = nodeData->pathOptions;
    if (options.empty()) return;
    PathManager& paths = *pathManager;
    if (options.size() >= 3) {
        paths.SetNumberOfPaths(PathManager::PathCount::ThreePaths);
        // The paths are fetched after SetNumberOfPaths, which creates the missing ones; before it
        // they could be null.
        GiveRoomCount(options[0], paths.GetCenterPath());
        GiveRoomCount(options[1], paths.GetLeftPath());
        GiveRoomCount(options[2], paths.GetRightPath());
    } else if (options.size() == 2) {
        paths.SetNumberOfPaths(PathManager::PathCount::TwoPaths);
        paths.SetTwoPathMode(PathManager::TwoPathMode::LeftAndRight);
        GiveRoomCount(options[0], paths.GetLeftPath());
        GiveRoomCount(options[1], paths.GetRightPath());
    } else {
        paths.SetNumberOfPaths(PathManager::PathCount::OnePath);
        GiveRoomCount(options[0], paths.GetCenterPath());
    }
    paths.SetUseIndividualRoomCounts(true);
    // Builds the curves with the counts in place, and before any room is placed, since rooms take
    // their positions from them.
    paths.CreateAndApplyAllPaths();
    if (instantiateRoomTemplates) PlacePathRooms();
}

// The path's object name decides which count is set, so a path named without Center, Left or Right
// gets none. An empty option leaves the earlier count as it was.
void NodeConfigurator::GiveRoomCount(const engine::Ref<PathData>& option, engine::PathCurve* path) {
    if (!option || !path) return;
    const int count = static_cast<int>(option->rooms.size());
    const std::string name = PathManager::GetPathDisplayName(path);
    if (name == "Center") {
        pathManager->SetCenterPathRooms(count);
    } else if (name == "Left") {
        pathManager->SetLeftPathRooms(count);
    } else if (name == "Right") {
        pathManager->SetRightPathRooms(count);
    }
}

void NodeConfigurator::ConfigureSingleRoom() {
    // Leaves before touching the paths, which is what keeps the template's settings for an end
    // node without a room.
    if (!nodeData->joinedRoom) return;
    PathManager& paths = *pathManager;
    paths.SetNumberOfPaths(PathManager::PathCount::OnePath);
    paths.SetUseIndividualRoomCounts(true);
    paths.SetCenterPathRooms(1);
    paths.CreateAndApplyAllPaths();
    if (instantiateRoomTemplates) PlaceSingleRoom();
}

void NodeConfigurator::PlacePathRooms() {
    ClearRooms();
    PlaceStartEndRooms();
    const auto active = pathManager->GetActivePaths();
    const auto& options = nodeData->pathOptions;
    // The shorter list sets the limit, so surplus options or paths are passed over.
    const std::size_t count = std::min(active.size(), options.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::PathCurve* path = active[i];
        PathData* option = options[i].get();
        if (!path || !option) continue;
        const std::string pathName = PathManager::GetPathDisplayName(path);
        const std::size_t entries = option->rooms.size();
        for (std::size_t j = 0; j < entries; ++j) {
            RoomData* room = option->rooms[j].get();
            if (!room) continue;
            // Spreads rooms evenly and clear of both ends: 3 entries give 0.25, 0.5 and 0.75. An
            // empty entry still takes its share, so the other rooms do not move.
            const float t = static_cast<float>(j + 1) / static_cast<float>(entries + 1);
            CreateRoom(*room, path->PointAtTime(t), pathName, static_cast<int>(j));
        }
    }
}

void NodeConfigurator::PlaceSingleRoom() {
    ClearRooms();
    RoomData* room = nodeData->joinedRoom.get();
    if (!room) return;
    PlaceStartEndRooms();
    engine::PathCurve* center = pathManager->GetCenterPath();
    // An empty curve has no point to sample; otherwise the room goes halfway along it.
    if (center && !center->path().empty()) CreateRoom(*room, center->PointAtTime(0.5f), "Center", 0);
}

// One pair serves the whole node however many paths are active, named "Shared_Start_Room" and
// "Shared_End_Room".
void NodeConfigurator::PlaceStartEndRooms() {
    if (!instantiateStartEndRooms || !pathManager) return;
    CreateEmptyRoom(pathManager->StartPoint(), "Shared", "Start");
    CreateEmptyRoom(pathManager->EndPoint(), "Shared", "End");
}

void NodeConfigurator::CreateRoom(RoomData& room, engine::Vec3 position, const std::string& pathName, int index) {
    // Must come first, because the rotation below is read from the template's file.
    if (!roomTemplate) return;
    // Placed at the point of the path, turned as the template is.
    const engine::Quat rotation = roomTemplate.file()->roots.front().rotation;
    engine::GameObject* object = engine::Instantiate(roomTemplate, position, rotation, &RoomParent());
    if (!object) return;
    // The first room of the left path, with room name "Crypt", becomes "Left_Room_0_Crypt".
    object->SetName(pathName + "_Room_" + std::to_string(index) + "_" + room.roomName);
    RoomController* controller = object->GetComponent<RoomController>();
    if (!controller) controller = &object->AddComponent<RoomController>();
    controller->SetRoomData(&room);
    rooms_.emplace_back(object);
}

// Works without a template too: a bare object then marks the spot.
void NodeConfigurator::CreateEmptyRoom(engine::Vec3 position, const std::string& pathName, const std::string& kind) {
    const std::string name = pathName + "_" + kind + "_Room";
    engine::GameObject* object = nullptr;
    if (emptyRoomTemplate) {
        object = engine::Instantiate(emptyRoomTemplate, position, engine::IdentityQuat(), &RoomParent());
    } else {
        object = &gameObject().scene().CreateObject(name, &RoomParent());
        object->transform().SetPosition(position);
    }
    if (!object) return;
    // An instance made from the template needs the name set here; the bare object already has it.
    object->SetName(name);
    RoomController* controller = object->GetComponent<RoomController>();
    if (!controller) controller = &object->AddComponent<RoomController>();
    // A start or end room has no room asset behind it.
    controller->SetRoomData(nullptr);
    rooms_.emplace_back(object);
}

engine::Transform& NodeConfigurator::RoomParent() {
    if (engine::GameObject* parent = roomParent.get()) return parent->transform();
    return transform();
}

void NodeConfigurator::ClearRooms() {
    for (const auto& room : rooms_) {
        if (engine::GameObject* object = room.get()) engine::Destroy(*object);
    }
    rooms_.clear();
}

std::vector<engine::GameObject*> NodeConfigurator::RoomObjects() const {
    std::vector<engine::GameObject*> objects;
    for (const auto& room : rooms_) {
        // Objects marked for destruction can still resolve, so they are filtered out as well.
        if (engine::GameObject* object = room.get(); object && !object->destroyPending()) objects.push_back(object);
    }
    return objects;
}

// Counts what the record asks for, not what stands in the scene: options of 3 and 2 rooms show 2
// paths and 5 rooms. Empty options count as paths but add no rooms, and a joined or boss node
// shows 1 and 1 even with no room set.
void NodeConfigurator::RefreshDisplay() {
    currentNodeType = GetNodeType();
    pathCount = 0;
    roomCount = 0;
    if (!nodeData) return;
    if (nodeData->nodeType == NodeType::PathChoice) {
        pathCount = static_cast<int>(nodeData->pathOptions.size());
        for (const auto& option : nodeData->pathOptions) {
            if (option) roomCount += static_cast<int>(option->rooms.size());
        }
    } else {
        pathCount = 1;
        roomCount = 1;
    }
}
