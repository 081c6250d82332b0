/*
 * Keeps the player's place in the level as node, path and room indices, and turns each step into a
 * change of those indices followed by a routine that moves the player. UpdateProgressInfo derives
 * the start, room and end flags, the texts and the room list from them, so it has to run after an
 * index changes and before code that reads the flags. moveRoutine_ holds the current move; Arrived
 * ends a move, and AfterArrival may take the next step. pathManager_ belongs to the current node,
 * so FindCurrentPathManager looks it up again when the node changes.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/ComponentExtensions.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathManager.h"

namespace {

using engine::Vec3;

// Compares the squared length, so a vector shorter than about 1e-5 counts as zero. The teleport
// and travel code reads such a position as unset, which means a point placed exactly at the world
// origin can't be a destination.
bool IsZero(Vec3 v) { return glm::dot(v, v) < 1e-10f; }

bool IsSingleRoomNode(NodeType type) { return type == NodeType::JoinedRoom || type == NodeType::BossRoom; }

int RoomCountOf(const PathData* path) { return path ? static_cast<int>(path->rooms.size()) : 0; }

}  // namespace

// ---- creation and first frame ------------------------------------------------

LevelData* LevelManager::LevelForSavedProgress() {
    const GameData* data = DataManager::GetGameData();
    // 0, 1 or no saved data pick Level1, and 2 or more pick Level2. The cast turns a negative
    // number into a very large one, so that picks Level2 as well.
    const bool firstLevel = !data || static_cast<unsigned>(data->CurrentGameLevel()) < 2;
    return DataManager::GetLevel(firstLevel ? eLevel::Level1 : eLevel::Level2);
}

void LevelManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    currentLevel = LevelForSavedProgress();
}

void LevelManager::Start() {
    Singleton::Start();
    SetSmoke(false);
    if (currentLevel) InitializeLevel();
    // FindCurrentPathManager may already have bound this handler, so it is removed before it is
    // added; bound twice, it would run twice for one selection.
    if (PathManager* manager = pathManager_.get()) {
        manager->OnPathSelected -= engine::Bind(this, &LevelManager::HandlePathSelected);
        manager->OnPathSelected += engine::Bind(this, &LevelManager::HandlePathSelected);
    }
    GameManager::OnGameStateChange += engine::Bind(this, &LevelManager::HandleGameStateChange);
}

void LevelManager::OnDestroy() {
    Singleton::OnDestroy();
    if (PathManager* manager = pathManager_.get()) {
        manager->OnPathSelected -= engine::Bind(this, &LevelManager::HandlePathSelected);
    }
    // This event is static and outlives the object, so a binding left on it would call into a
    // destroyed manager.
    GameManager::OnGameStateChange -= engine::Bind(this, &LevelManager::HandleGameStateChange);
}

void LevelManager::SetLevel(LevelData* level) {
    currentLevel = level;
    InitializeLevel();
}

void LevelManager::InitializeLevel() {
    if (!currentLevel) return;
    progress.Reset();
    levelLeft_ = false;
    if (LevelSpawner* spawner = levelSpawner.get()) {
        spawner->SetLevelData(currentLevel.get());
        spawner->SpawnLevel();
        // The lookup waits a frame after spawning. By then RestoreSavedRoom below has set the node
        // index, so it finds the path manager of the restored node and not that of the first one.
        StartRoutine(FindPathManagerNextFrame());
    } else {
        FindCurrentPathManager();
    }
    RestoreSavedRoom();
    UpdateProgressInfo();
}

engine::Routine LevelManager::FindPathManagerNextFrame() {
    co_await engine::NextFrame();
    FindCurrentPathManager();
    UpdateProgressInfo();
}

// The first room, in level order, whose stored flag says the player stands there.
void LevelManager::RestoreSavedRoom() {
    // Relies on InitializeLevel having returned early when there is no level; the pointer isn't
    // checked again here.
    const LevelData* level = currentLevel.get();
    bool found = false;
    // The found flag stands in all three loop conditions, so the first match ends the whole search
    // and its indices stay untouched.
    for (std::size_t n = 0; n < level->nodes.size() && !found; ++n) {
        const LevelNode& node = level->nodes[n];
        if (node.nodeType == NodeType::PathChoice) {
            for (std::size_t p = 0; p < node.pathOptions.size() && !found; ++p) {
                const PathData* option = node.pathOptions[p].get();
                if (!option) continue;
                for (std::size_t r = 0; r < option->rooms.size() && !found; ++r) {
                    const RoomData* room = option->rooms[r].get();
                    if (!room || !room->isCurrentRoom()) continue;
                    progress.currentNodeIndex = static_cast<int>(n);
                    progress.selectedPathIndex = static_cast<int>(p);
                    progress.currentRoomIndex = static_cast<int>(r);
                    found = true;
                }
            }
        } else if (const RoomData* room = node.joinedRoom.get(); room && room->isCurrentRoom()) {
            progress.currentNodeIndex = static_cast<int>(n);
            // A single-room node has no path to choose, hence -1, and its one room has index 0,
            // matching how UpdateProgressInfo reads the index.
            progress.selectedPathIndex = -1;
            progress.currentRoomIndex = 0;
            found = true;
        }
    }
    if (!found) return;
    UpdateProgressInfo();
    if (playerObject) StartRoutine(TeleportToSavedRoom());
}

// Puts the player straight into the restored room instead of walking there. Without a path manager
// or a set room position it falls back to MoveToStartPoint, which sets the room index to -2 and so
// gives up the restored room.
engine::Routine LevelManager::TeleportToSavedRoom() {
    co_await engine::WaitForSeconds(0.1f);
    FindCurrentPathManager();
    // RestoreSavedRoom wrote the path index directly, so the path manager still has to be told. If
    // it reports the same index back, HandlePathSelected ignores it.
    if (PathManager* manager = pathManager_.get(); manager && progress.selectedPathIndex >= 0) {
        manager->SelectPath(progress.selectedPathIndex);
    }
    co_await engine::NextFrame();
    if (!pathManager_) {
        MoveToStartPoint();
        co_return;
    }
    const RoomData* room = GetCurrentRoom();
    const Vec3 position = room ? room->GetRoomPosition() : Vec3{0.0f};
    if (IsZero(position)) {
        MoveToStartPoint();
        co_return;
    }
    engine::GameObject* player = playerObject.get();
    if (!player) co_return;
    player->transform().SetPosition(position);
    const LevelNode* node = GetCurrentNode();
    // Uses the same spacing as TravelToCurrentRoom: index 1 on a path of three rooms gives t = 2 /
    // 4 = 0.5.
    const int rooms = SelectedRoomCount();
    const float t =
        node && node->nodeType == NodeType::PathChoice ? float(progress.currentRoomIndex + 1) / float(rooms + 1) : 0.5f;
    FacePathAt(t);
    OnPlayerReachRoom.Raise();
}

void LevelManager::FindCurrentPathManager() {
    // Detach before the reference is dropped; otherwise the manager of a node already left could
    // still change the path index of the current one.
    if (PathManager* old = pathManager_.get())
        old->OnPathSelected -= engine::Bind(this, &LevelManager::HandlePathSelected);
    pathManager_ = nullptr;
    nodeConfigurator_ = nullptr;
    LevelSpawner* spawner = levelSpawner.get();
    engine::GameObject* node = spawner ? spawner->GetNodeByIndex(progress.currentNodeIndex) : nullptr;
    NodeConfigurator* configurator = node ? node->GetComponent<NodeConfigurator>() : nullptr;
    // A missing spawner, node or configurator leaves both references null, and the travel methods
    // then return without moving the player.
    if (!configurator) return;
    nodeConfigurator_ = configurator;
    pathManager_ = configurator->pathManager.get();
    if (PathManager* manager = pathManager_.get()) {
        manager->OnPathSelected -= engine::Bind(this, &LevelManager::HandlePathSelected);
        manager->OnPathSelected += engine::Bind(this, &LevelManager::HandlePathSelected);
    }
}

void LevelManager::ForceUpdatePathManager() {
    FindCurrentPathManager();
    UpdateProgressInfo();
}

void LevelManager::HandlePathSelected(int index) {
    // Stops an echo of the present choice from raising OnPathSelected again.
    if (index == progress.selectedPathIndex) return;
    progress.selectedPathIndex = index;
    UpdateProgressInfo();
    OnPathSelected.Raise(index);
}

// A resume that returns to path selection is no new arrival there: the player
// carries on with whatever they were doing before the pause.
void LevelManager::HandleGameStateChange(GameStates state) {
    const bool resumed = lastState_ == GameStates::Paused;
    lastState_ = state;
    // A player who already stands in a room is left there; only one with no current room is sent
    // to the start point.
    if (state == GameStates::PathSelection && !resumed && !GetCurrentRoom()) MoveToStartPoint();
}

// ---- queries -------------------------------------------------------------------

engine::Vec3 LevelManager::GetPlayerPosition() const {
    const engine::GameObject* player = playerObject.get();
    // Without a player this returns the origin, which callers can't tell from a player standing
    // there.
    return player ? player->transform().position() : Vec3{0.0f};
}

const LevelNode* LevelManager::GetCurrentNode() const {
    const LevelData* level = currentLevel.get();
    if (!level || progress.currentNodeIndex < 0 || progress.currentNodeIndex >= static_cast<int>(level->nodes.size())) {
        return nullptr;
    }
    return &level->nodes[static_cast<std::size_t>(progress.currentNodeIndex)];
}

// Null for single-room nodes and while no valid option is chosen, so callers use it to test for a
// chosen path as well.
PathData* LevelManager::GetCurrentPath() const {
    const LevelNode* node = GetCurrentNode();
    if (!node || node->nodeType != NodeType::PathChoice) return nullptr;
    const int index = progress.selectedPathIndex;
    if (index < 0 || index >= static_cast<int>(node->pathOptions.size())) return nullptr;
    return node->pathOptions[static_cast<std::size_t>(index)].get();
}

RoomData* LevelManager::GetCurrentRoom() const {
    const LevelNode* node = GetCurrentNode();
    if (!node) return nullptr;
    if (node->nodeType == NodeType::PathChoice) {
        const PathData* path = GetCurrentPath();
        const int index = progress.currentRoomIndex;
        if (!path || index < 0 || index >= RoomCountOf(path)) return nullptr;
        return path->rooms[static_cast<std::size_t>(index)].get();
    }
    // Unlike the path branch, which checks the index itself, this depends on a flag that is
    // current only after UpdateProgressInfo has run.
    return progress.isInRoom ? node->joinedRoom.get() : nullptr;
}

engine::PathCurve* LevelManager::GetCurrentPathCurve() const {
    const PathManager* manager = pathManager_.get();
    if (!manager) return nullptr;
    // Until a path is selected, the center path serves as the curve for direction and movement.
    if (engine::PathCurve* selected = manager->GetSelectedPath()) return selected;
    return manager->GetCenterPath();
}

PathManager* LevelManager::GetCurrentPathManager() const { return pathManager_.get(); }

int LevelManager::SelectedRoomCount() const { return RoomCountOf(GetCurrentPath()); }

bool LevelManager::CanSelectPath() const {
    const LevelNode* node = GetCurrentNode();
    return node && node->nodeType == NodeType::PathChoice && !HasPathSelected();
}

// At the start point of a path choice during a run, asking brings up path selection.
bool LevelManager::CanProgressToNext() {
    // UpdateProgressInfo calls this method, so merely refreshing the record at the start point of
    // a path choice can switch the game to PathSelection. The answer there is whether a path has
    // been chosen.
    const LevelNode* node = GetCurrentNode();
    if (!node) return false;
    if (IsSingleRoomNode(node->nodeType)) return true;
    if (!progress.isAtStartPoint) return true;
    GameManager* game = GameManager::Existing();
    // Not while paused: the resume would keep it, even for a pause taken before the run.
    if (game && game->GameState() != GameStates::Idle && game->GameState() != GameStates::Paused)
        game->SetGameState(GameStates::PathSelection);
    return HasPathSelected();
}

bool LevelManager::IsLevelCompleted() const {
    const LevelData* level = currentLevel.get();
    return level && !level->nodes.empty() && progress.currentNodeIndex == static_cast<int>(level->nodes.size()) - 1 &&
           progress.isAtEndPoint;
}

int LevelManager::PathOnSide(PathSide side) const {
    const LevelNode* node = GetCurrentNode();
    if (!node || node->nodeType != NodeType::PathChoice || !progress.isAtStartPoint || levelLeft_) return -1;
    return PathOptionOnSide(side, static_cast<int>(node->pathOptions.size()));
}

// ---- choices and steps ---------------------------------------------------------------

bool LevelManager::SelectPath(int index) {
    const LevelNode* node = GetCurrentNode();
    if (index < 0 || !node || index >= static_cast<int>(node->pathOptions.size())) return false;
    progress.selectedPathIndex = index;
    FindCurrentPathManager();
    if (PathManager* manager = pathManager_.get()) {
        // The handler is detached while the path manager applies the choice, so nothing it reports
        // meanwhile can rewrite the index, and the event below is raised from here once.
        manager->OnPathSelected -= engine::Bind(this, &LevelManager::HandlePathSelected);
        manager->SelectPath(index);
        manager->OnPathSelected += engine::Bind(this, &LevelManager::HandlePathSelected);
    }
    UpdateProgressInfo();
    OnPathSelected.Raise(index);
    return true;
}

bool LevelManager::SelectPathOnSide(PathSide side) {
    const int index = PathOnSide(side);
    return index >= 0 && SelectPath(index);
}

void LevelManager::SelectLeftPath() {
    const LevelNode* node = GetCurrentNode();
    PathManager* manager = pathManager_.get();
    // Left is option 0 and right is the last option, so a side needs at least two options to
    // differ: with three, right is index 2, but with one both would be index 0.
    if (!manager || !node || !manager->HasLeftPath() || node->pathOptions.size() <= 1) return;
    SelectPath(0);
    manager->SelectLeftPath();
}

void LevelManager::SelectCenterPath() {
    const LevelNode* node = GetCurrentNode();
    PathManager* manager = pathManager_.get();
    if (!manager || !node || !manager->HasCenterPath() || node->pathOptions.empty()) return;
    SelectPath(0);
    manager->SelectCenterPath();
}

void LevelManager::SelectRightPath() {
    const LevelNode* node = GetCurrentNode();
    PathManager* manager = pathManager_.get();
    if (!manager || !node || !manager->HasRightPath() || node->pathOptions.size() <= 1) return;
    SelectPath(static_cast<int>(node->pathOptions.size()) - 1);
    manager->SelectRightPath();
}

bool LevelManager::ProgressToNext() {
    const LevelNode* node = GetCurrentNode();
    // Once the last node has been left, steps are refused until InitializeLevel or ResetProgress
    // clears levelLeft_.
    if (!node || levelLeft_) return false;
    if (node->nodeType == NodeType::PathChoice) return ProgressInPathChoice();
    if (IsSingleRoomNode(node->nodeType)) return ProgressInSingleRoom();
    return false;
}

// On a path with two rooms the room index runs -2, 0, 1, 2; the 2 equals the room count and means
// the end point, and the step after it leaves the node. A path without rooms goes from -2 to 0,
// which is already its end point. ProgressToNext has checked that the node exists.
bool LevelManager::ProgressInPathChoice() {
    const LevelNode* node = GetCurrentNode();
    const int selected = progress.selectedPathIndex;
    if (selected < 0 || selected >= static_cast<int>(node->pathOptions.size())) return false;
    const int rooms = SelectedRoomCount();
    int next = 0;
    if (progress.isAtStartPoint) {
        next = 0;
    } else if (progress.isInRoom) {
        next = progress.currentRoomIndex + 1;
    } else if (progress.isAtEndPoint) {
        ProgressToNextNode();
        return true;
    } else {
        return false;
    }
    progress.currentRoomIndex = next;
    // Has to come before the travel call, since TravelToCurrentRoom needs the current room and the
    // arrival code reads the flags set here.
    UpdateProgressInfo();
    if (next < rooms) {
        TravelToCurrentRoom();
    } else {
        OnEndPointReached.Raise();
        TravelToEndPoint();
    }
    // True says that progress has moved on, even if the travel call found no usable target and
    // left the player in place.
    return true;
}

bool LevelManager::ProgressInSingleRoom() {
    // The index runs -2, 0, 1 here, for start, room and end. Each branch returns, because
    // UpdateProgressInfo changes the flags and a later test would otherwise match in the same
    // call.
    if (progress.isAtStartPoint) {
        progress.currentRoomIndex = 0;
        UpdateProgressInfo();
        TravelToCurrentRoom();
        return true;
    }
    if (progress.isInRoom) {
        progress.currentRoomIndex = 1;
        UpdateProgressInfo();
        OnEndPointReached.Raise();
        TravelToEndPoint();
        return true;
    }
    if (progress.isAtEndPoint) {
        ProgressToNextNode();
        return true;
    }
    return false;
}

// Leaving the last node completes the level, once: later steps find nothing to do.
bool LevelManager::ProgressToNextNode() {
    if (levelLeft_) return false;
    const LevelData* level = currentLevel.get();
    // With three nodes last is 2: leaving node 1 moves to node 2, and leaving node 2 completes the
    // level. Without a level last is -1, so an index of 0 or more also takes the completion
    // branch.
    const int last = level ? static_cast<int>(level->nodes.size()) - 1 : -1;
    if (progress.currentNodeIndex >= last) {
        levelLeft_ = true;
        progress.levelCompleted = true;
        if (GameManager* game = GameManager::Instance()) game->LevelCompleted();
        return true;
    }
    ++progress.currentNodeIndex;
    progress.selectedPathIndex = -1;
    progress.currentRoomIndex = -2;
    // The lookup follows the index change and precedes the travel call, because TravelToStartPoint
    // takes its target from pathManager_ and would otherwise head for the old node's start.
    FindCurrentPathManager();
    UpdateProgressInfo();
    if (playerObject) TravelToStartPoint();
    OnNodeChanged.Raise(progress.currentNodeIndex);
    if (const LevelNode* node = GetCurrentNode()) OnNodeTypeChanged.Raise(node->nodeType);
    return true;
}

void LevelManager::CompleteCurrentRoom() {
    if (autoMoveToNextRoom) ProgressToNext();
}

void LevelManager::ResetProgress() {
    progress.Reset();
    // Lets ProgressToNext work again after a level that had been completed.
    levelLeft_ = false;
    UpdateProgressInfo();
    if (playerObject) TravelToStartPoint();
}

void LevelManager::MoveToStartPoint() {
    progress.currentRoomIndex = -2;
    UpdateProgressInfo();
    TravelToStartPoint();
}

void LevelManager::MoveToEndPoint() {
    const LevelNode* node = GetCurrentNode();
    if (node && IsSingleRoomNode(node->nodeType)) {
        progress.currentRoomIndex = 1;
    } else if (GetCurrentPath()) {
        // An index equal to the room count stands for the end point: 3 on a path with rooms 0 to
        // 2.
        progress.currentRoomIndex = SelectedRoomCount();
    }
    UpdateProgressInfo();
    TravelToEndPoint();
}

// ---- the progress record ---------------------------------------------------------------

void LevelManager::UpdateProgressInfo() {
    const LevelData* level = currentLevel.get();
    // With no valid node only the four fields below are set; the position flags, texts and room
    // list keep their former values.
    if (!level || level->nodes.empty() || progress.currentNodeIndex < 0 ||
        progress.currentNodeIndex >= static_cast<int>(level->nodes.size())) {
        progress.currentNodeName = "Invalid";
        progress.currentNodeType = NodeType::PathChoice;
        progress.canProgress = false;
        progress.levelCompleted = false;
        return;
    }
    const LevelNode& node = *GetCurrentNode();
    progress.currentNodeName = node.nodeName;
    progress.currentNodeType = node.nodeType;

    // -2 is the start point in every node type. On a path of three rooms, 0 to 2 are rooms and 3
    // is the end; in a single-room node 0 is the room and 1 the end. Without a chosen path only
    // the start point can be recognised.
    const int index = progress.currentRoomIndex;
    progress.isAtStartPoint = index == -2;
    if (IsSingleRoomNode(node.nodeType)) {
        progress.isAtEndPoint = index == 1;
        progress.isInRoom = index == 0;
    } else if (GetCurrentPath()) {
        const int rooms = SelectedRoomCount();
        progress.isAtEndPoint = index == rooms;
        progress.isInRoom = index >= 0 && index < rooms;
    } else {
        progress.isAtEndPoint = false;
        progress.isInRoom = false;
    }
    // The flags above must be settled first: the texts, CanProgressToNext and IsLevelCompleted all
    // read them.
    UpdateDisplayTexts(node);
    UpdatePathList(node);
    progress.canProgress = CanProgressToNext();
    progress.levelCompleted = IsLevelCompleted();
}

void LevelManager::UpdateDisplayTexts(const LevelNode& node) {
    auto set = [this](std::string path, std::string room, std::string description) {
        progress.currentPathName = std::move(path);
        progress.currentRoomName = std::move(room);
        progress.currentPositionDescription = std::move(description);
    };
    if (IsSingleRoomNode(node.nodeType)) {
        if (progress.isAtStartPoint) return set("Single Path", "Start Point", "At node start point");
        if (progress.isAtEndPoint) return set("Single Path", "End Point", "At node end point");
        if (progress.isInRoom && node.joinedRoom) {
            return set("Single Path", node.joinedRoom->roomName, "In " + engine::EnumName(node.nodeType) + " room");
        }
        // Reached when the node has no joined room, or when the index matches neither start, room
        // nor end.
        return set("Single Path", "No Room Assigned", "No room data available");
    }
    const PathData* path = GetCurrentPath();
    if (!path) {
        if (progress.isAtStartPoint)
            return set("No Path Selected", "Start Point", "At node start point - select a path");
        return set("No Path Selected", "", "Waiting for path selection");
    }
    if (progress.isAtStartPoint) return set(path->pathName, "Start Point", "At node start point");
    if (progress.isAtEndPoint) return set(path->pathName, "End Point", "At node end point");
    if (progress.isInRoom) {
        const RoomData* room = GetCurrentRoom();
        // Shown counting from one, so index 1 on a path of three rooms reads "In room 2 of 3".
        return set(
            path->pathName, room ? room->roomName : std::string(),
            "In room " + std::to_string(progress.currentRoomIndex + 1) + " of " + std::to_string(SelectedRoomCount()));
    }
    set(path->pathName, "Path Selected", "Path selected, ready to move");
}

void LevelManager::UpdatePathList(const LevelNode& node) {
    currentPathRooms.clear();
    auto line = [this](int index, const std::string& name) {
        std::string text = "[" + std::to_string(index) + "] " + name;
        if (index == progress.currentRoomIndex) text += " <- CURRENT";
        currentPathRooms.push_back(std::move(text));
    };
    line(-2, "Start Point");
    if (node.nodeType == NodeType::PathChoice) {
        const PathData* path = GetCurrentPath();
        if (!path) return;
        for (std::size_t i = 0; i < path->rooms.size(); ++i) {
            // A null room gets no line but keeps its number, so the shown indices still match
            // currentRoomIndex: a gap at 1 among three rooms lists 0, 2 and then 3 for the end
            // point.
            if (const RoomData* room = path->rooms[i].get()) line(static_cast<int>(i), room->roomName);
        }
        line(RoomCountOf(path), "End Point");
    } else if (node.joinedRoom) {
        line(0, node.joinedRoom->roomName);
        line(1, "End Point");
    }
}

// ---- travel ----------------------------------------------------------------------------------

void LevelManager::SetSmoke(bool playing) {
    engine::ParticleSystem* smoke = smokeFx.get();
    // Does nothing when the effect is already in the wanted state, so a move that follows directly
    // on another doesn't restart it.
    if (!smoke || smoke->isPlaying() == playing) return;
    if (playing) {
        smoke->Play();
    } else {
        smoke->Stop();
    }
}

// The travel methods call this before checking their target, so even a request that can't start a
// move cancels the one under way.
void LevelManager::StopMove() {
    StopRoutine(moveRoutine_);
    isMoving = false;
}

void LevelManager::TravelToStartPoint() {
    StopMove();
    const PathManager* manager = pathManager_.get();
    if (!playerObject || !manager || IsZero(manager->StartPoint())) return;
    moveRoutine_ = StartRoutine(TravelStraight(manager->StartPoint(), [this] {
        OnStartPointReached.Raise();
        const LevelNode* node = GetCurrentNode();
        // A single-room node offers no choice to wait for, so reaching its start point leads on to
        // the room. A direct call to ProgressToNext in this completion would start the room move
        // inside Arrived, which afterwards overwrites moveRoutine_ with AfterArrival.
        if (node && IsSingleRoomNode(node->nodeType)) {
            ComponentExtensions::Invoke(
                *this, [this] { ProgressToNext(); }, 0.0f);
        }
    }));
}

void LevelManager::TravelToEndPoint() {
    StopMove();
    const PathManager* manager = pathManager_.get();
    if (!playerObject || !manager || IsZero(manager->EndPoint())) return;
    moveRoutine_ = StartRoutine(TravelStraight(manager->EndPoint(), [this] { OnEndPointReached.Raise(); }));
}

void LevelManager::TravelToCurrentRoom() {
    StopMove();
    const RoomData* room = GetCurrentRoom();
    const LevelNode* node = GetCurrentNode();
    if (!playerObject || !pathManager_ || !room || !node) return;
    const Vec3 target = room->GetRoomPosition();
    if (IsZero(target)) return;
    float targetT = 0.0f;
    if (node->nodeType == NodeType::PathChoice) {
        // Rooms are taken as evenly spaced between the path's ends, with 0 and 1 left to the start
        // and end points: three rooms lie at 0.25, 0.5 and 0.75.
        targetT = float(progress.currentRoomIndex + 1) / float(SelectedRoomCount() + 1);
    } else if (IsSingleRoomNode(node->nodeType)) {
        targetT = 0.5f;
    }
    moveRoutine_ = StartRoutine(TravelAlongPath(target, targetT, [this] {
        // Progress can change during the walk, so the flag and the index are read on arrival and
        // not captured at departure.
        if (progress.isInRoom) OnRoomEntered.Raise(progress.currentRoomIndex);
    }));
}

Vec3 LevelManager::PathDirectionAt(float t) const {
    const engine::PathCurve* curve = GetCurrentPathCurve();
    if (!curve || curve->path().empty()) return engine::kForward;
    // Takes the direction from two points 0.01 either side of t, clamped to the curve: at t = 0 it
    // compares 0 with 0.01. Points that coincide give a zero vector, because normalizing their
    // difference would divide by zero.
    const Vec3 step =
        curve->PointAtTime(std::clamp(t + 0.01f, 0.0f, 1.0f)) - curve->PointAtTime(std::clamp(t - 0.01f, 0.0f, 1.0f));
    return glm::length(step) > 1e-5f ? glm::normalize(step) : Vec3{0.0f};
}

void LevelManager::FacePathAt(float t) {
    engine::GameObject* player = playerObject.get();
    const Vec3 direction = PathDirectionAt(t);
    // The direction is either a unit vector or zero, so this test skips just the zero case and
    // keeps the present rotation.
    if (player && glm::length(direction) > 0.1f) player->transform().SetRotation(engine::LookRotation(direction));
}

engine::Routine LevelManager::TravelAlongPath(Vec3 target, float targetT, std::function<void()> completion) {
    isMoving = true;
    SetSmoke(true);
    const engine::PathCurve* curve = GetCurrentPathCurve();
    // Without a usable curve the player walks straight to the room, and TravelStraight then
    // handles the arrival.
    if (!curve || curve->path().empty()) {
        co_await TravelStraight(target, std::move(completion));
        co_return;
    }
    engine::Transform& player = playerObject->transform();
    // The walk starts at the curve point nearest the player, so it also works from between two
    // rooms, and backwards when targetT is the smaller value.
    const float startT = curve->ClosestTimeTo(player.position());
    // Distance along the curve divided by speed: from t = 0 to 0.25 on a curve of length 40 at
    // speed 5 takes 0.25 * 40 / 5 = 2 seconds.
    const float journey = std::abs(targetT - startT) * curve->length() / moveSpeed;
    float elapsed = 0.0f;
    Vec3 previous = player.position();
    // A journey of zero skips the loop, which also keeps the division by journey below from
    // dividing by zero.
    while (elapsed < journey) {
        co_await engine::NextFrame();
        if (GameManager::isGamePause) continue;  // a pause holds the player where they are
        // Both are fetched again after each wait, because the player or the curve may have gone in
        // the meantime.
        engine::GameObject* object = playerObject.get();
        const engine::PathCurve* path = GetCurrentPathCurve();
        if (!object || !path) break;
        const float dt = engine::Time::Delta();
        elapsed += dt;
        const float f = std::clamp(elapsed / journey, 0.0f, 1.0f);
        const Vec3 position = path->PointAtTime(startT + (targetT - startT) * f);
        object->transform().SetPosition(position);
        const Vec3 step = position - previous;
        const float stepLength = glm::length(step);
        const Vec3 heading = stepLength < 1e-5f ? Vec3{0.0f} : step / stepLength;
        // Very short steps give no dependable heading, so the player keeps the present rotation
        // for that frame.
        if (glm::length(heading) > 0.1f && stepLength > 0.01f) {
            const engine::Quat facing = engine::LookRotation(heading);
            // Turns by a share of the remaining angle each frame: at 60 frames per second about
            // 0.083 of it, which rounds off bends in the path.
            object->transform().SetRotation(engine::Slerp(object->transform().rotation(), facing, dt * 5.0f));
        }
        previous = position;
    }
    // The room's own position needn't lie on the curve, so the player is set exactly on it at the
    // end.
    if (engine::GameObject* object = playerObject.get()) object->transform().SetPosition(target);
    FacePathAt(targetT);
    Arrived(completion, true);
}

engine::Routine LevelManager::TravelStraight(Vec3 target, std::function<void()> completion) {
    isMoving = true;
    SetSmoke(true);
    engine::GameObject* object = playerObject.get();
    if (!object) {
        Arrived(nullptr, false);
        co_return;
    }
    const Vec3 start = object->transform().position();
    const float distance = glm::length(target - start);
    // Too close for a meaningful direction, so it snaps into place before the normalize below. The
    // completion still runs, but with announce false AfterArrival doesn't.
    if (distance < 0.01f) {
        object->transform().SetPosition(target);
        Arrived(completion, false);
        co_return;
    }
    const Vec3 direction = glm::normalize(target - start);
    const engine::Quat targetRotation = engine::LookRotation(direction);
    const engine::Quat startRotation = object->transform().rotation();
    const float journey = distance / moveSpeed;
    float elapsed = 0.0f;
    while (elapsed < journey) {
        co_await engine::NextFrame();
        if (GameManager::isGamePause) continue;
        object = playerObject.get();
        if (!object) {
            // With the player gone, the move ends without completion or announcement; only the
            // moving flag and the smoke are cleared.
            Arrived(nullptr, false);
            co_return;
        }
        elapsed += engine::Time::Delta();
        const float f = std::clamp(elapsed / journey, 0.0f, 1.0f);
        object->transform().SetPosition(start + (target - start) * f);
        // The turn takes the first half of the walk: at f = 0.25 it is half done, from f = 0.5 it
        // is complete. The min keeps the factor within the 0 to 1 that glm::lerp expects for
        // quaternions, and normalizing restores the unit length that lerp loses.
        object->transform().SetRotation(
            glm::normalize(glm::lerp(startRotation, targetRotation, std::min(2.0f * f, 1.0f))));
    }
    object->transform().SetPositionAndRotation(target, targetRotation);
    Arrived(completion, true);
}

void LevelManager::Arrived(const std::function<void()>& completion, bool announce) {
    // Cleared before the completion runs, since the completion may begin a new move that sets both
    // again.
    isMoving = false;
    SetSmoke(false);
    if (completion) completion();
    // The rest, with its one-frame wait, is the move routine now, so a new move cancels it.
    if (announce) moveRoutine_ = StartRoutine(AfterArrival());
}

// After arriving: a room reached is announced; at the end point (or when
// moving on by itself) the next step follows one frame later.
engine::Routine LevelManager::AfterArrival() {
    if (!progress.isAtStartPoint && !progress.isAtEndPoint) OnPlayerReachRoom.Raise();
    // CanProgressToNext is asked only when moving on by itself is enabled, which matters because
    // the question can bring up path selection.
    if ((autoMoveToNextRoom && CanProgressToNext()) || progress.isAtEndPoint) {
        co_await engine::NextFrame();
        while (GameManager::isGamePause) co_await engine::NextFrame();  // a pause holds the next step
        // Checked again because progress or the setting may have changed during the wait.
        if (progress.isAtEndPoint || autoMoveToNextRoom) ProgressToNext();
    }
}
