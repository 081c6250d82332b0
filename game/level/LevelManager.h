#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/PathCurve.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"
#include "game/flow/GameStates.h"
#include "game/level/LevelData.h"
#include "game/level/LevelProgress.h"
#include "game/level/LevelSpawner.h"
#include "game/level/PathSide.h"

class NodeConfigurator;
class PathManager;

// Where the player stands in the level: which node, which of its paths, and
// whether at the node's start point, in a room of the path or at its end
// point. Picks the level from the saved progress, has it built, restores the
// saved room, takes path choices and moves the player along, one step at a
// time, until the last node is left and the level is complete.
class LevelManager : public Singleton<LevelManager> {
public:
    engine::AssetRef<LevelData> currentLevel;
    engine::Ref<LevelSpawner> levelSpawner;
    LevelProgress progress;
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::ParticleSystem> smokeFx;
    float moveSpeed = 5.0f;  // units per second
    bool autoMoveToNextRoom = false;
    std::vector<std::string> currentPathRooms;  // "[index] name" lines of the current path
    bool isMoving = false;

    engine::Event<int> OnPathSelected;
    engine::Event<int> OnNodeChanged;
    engine::Event<int> OnRoomEntered;
    engine::Event<> OnStartPointReached;
    engine::Event<> OnEndPointReached;
    engine::Event<NodeType> OnNodeTypeChanged;
    engine::Event<> OnLevelCompleted;  // nothing raises it
    // The player has arrived in a room.
    static inline engine::StaticEvent<> OnPlayerReachRoom;

    // The level a run plays, from the saved count of completed levels: the
    // first run plays Level1, every run after a completed level Level2.
    static LevelData* LevelForSavedProgress();

    LevelData* GetCurrentLevel() const { return currentLevel.get(); }
    const LevelProgress& GetProgress() const { return progress; }
    bool IsMoving() const { return isMoving; }
    engine::Vec3 GetPlayerPosition() const;
    int GetCurrentNodeIndex() const { return progress.currentNodeIndex; }
    int GetSelectedPathIndex() const { return progress.selectedPathIndex; }
    int GetCurrentRoomIndex() const { return progress.currentRoomIndex; }
    bool HasPathSelected() const { return progress.selectedPathIndex >= 0; }
    bool IsInRoom() const { return progress.isInRoom; }
    bool IsAtStartPoint() const { return progress.isAtStartPoint; }
    bool IsAtEndPoint() const { return progress.isAtEndPoint; }
    bool IsLevelComplete() const { return progress.levelCompleted; }

    const LevelNode* GetCurrentNode() const;
    PathData* GetCurrentPath() const;
    RoomData* GetCurrentRoom() const;
    engine::PathCurve* GetCurrentPathCurve() const;
    PathManager* GetCurrentPathManager() const;

    bool CanSelectPath() const;
    // The path option shown on that side while the player waits at the start
    // point of a path choice; -1 when there is none to choose there.
    int PathOnSide(PathSide side) const;
    // May bring up path selection (see the .cpp).
    bool CanProgressToNext();
    bool IsLevelCompleted() const;

    bool SelectPath(int index);
    bool SelectPathOnSide(PathSide side);
    void SelectLeftPath();
    void SelectCenterPath();
    void SelectRightPath();
    bool ProgressToNext();
    bool ProgressToNextNode();
    void SetLevel(LevelData* level);
    void ResetProgress();
    void MoveToStartPoint();
    void MoveToEndPoint();
    void CompleteCurrentRoom();
    void ForceUpdatePathManager();
    void UpdateProgressInfo();

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeLevel();
    void RestoreSavedRoom();
    void FindCurrentPathManager();
    void HandlePathSelected(int index);
    void HandleGameStateChange(GameStates state);
    bool ProgressInPathChoice();
    bool ProgressInSingleRoom();
    int SelectedRoomCount() const;
    void UpdateDisplayTexts(const LevelNode& node);
    void UpdatePathList(const LevelNode& node);

    // Travel.
    void StopMove();
    void TravelToStartPoint();
    void TravelToEndPoint();
    void TravelToCurrentRoom();
    engine::Vec3 PathDirectionAt(float t) const;
    void FacePathAt(float t);
    engine::Routine TravelAlongPath(engine::Vec3 target, float targetT, std::function<void()> completion);
    engine::Routine TravelStraight(engine::Vec3 target, std::function<void()> completion);
    void Arrived(const std::function<void()>& completion, bool announce);
    engine::Routine AfterArrival();
    engine::Routine FindPathManagerNextFrame();
    engine::Routine TeleportToSavedRoom();
    void SetSmoke(bool playing);

    engine::Ref<PathManager> pathManager_;
    engine::Ref<NodeConfigurator> nodeConfigurator_;
    engine::RoutineHandle moveRoutine_;
    bool levelLeft_ = false;  // the last node has been left: the level is done
    GameStates lastState_ = GameStates::Idle;
};
ENGINE_COMPONENT(LevelManager, currentLevel, levelSpawner, playerObject, smokeFx, moveSpeed, autoMoveToNextRoom)
