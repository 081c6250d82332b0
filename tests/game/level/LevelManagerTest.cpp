/*
 * Plays through a small level with a real engine and checks how LevelManager walks the player from
 * node to node. The fixture loads the level data, hands it to the static DataManager and builds
 * the scene; each test then gives orders such as SelectPath and ProgressToNext and runs frames
 * until the move is over. Walking takes many frames, so a result may be read only after enough
 * steps. Arrivals and completions are counted through static events, which outlive a test and must
 * be unhooked in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Publisher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/Transform.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSpawner.h"
#include "game/level/PathManager.h"

namespace {

using engine::Vec3;

// A small level: a fork of a two-room and a one-room path, a joined room, a boss room.
class LevelRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/levelrun";
        // The engine comes first because the content, and with it both levels, is reached through
        // it.
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        run1 = content->Load<LevelData>("data/levels/Run1.json");
        run2 = content->Load<LevelData>("data/levels/Run2.json");
        ASSERT_NE(run1, nullptr);
        ASSERT_NE(run2, nullptr);
        // Only the game data and the list of levels are filled in; the tests here do without the
        // rest. The order of the list matters, as the stored level number picks from it.
        DataManager::Initialize(content->Load<GameData>("data/GameData.json"), nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, {}, {run1, run2});
        // The events are static, so these bindings would outlast the fixture if TearDown did not
        // remove them.
        GameManager::OnLevelComplete += engine::Bind(this, &LevelRun::CountCompletion);
        LevelManager::OnPlayerReachRoom += engine::Bind(this, &LevelRun::CountArrival);
    }
    // Unbinds first, while the fixture is whole, then ends the engine. The levels given to
    // DataManager came from that engine's content, so its pointers are replaced with nulls for the
    // next test.
    void TearDown() override {
        GameManager::OnLevelComplete -= engine::Bind(this, &LevelRun::CountCompletion);
        LevelManager::OnPlayerReachRoom -= engine::Bind(this, &LevelRun::CountArrival);
        engine_.reset();
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    // The level's objects and the manager, made together as a scene would make them.
    LevelManager& Build() {
        engine::Scene& scene = engine_->scene();
        // Stays open until the function returns, by which time the spawner's templates and the
        // manager's fields are all set.
        engine::Scene::Batch batch(scene);
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        auto& spawner = scene.CreateObject("Level").AddComponent<LevelSpawner>();
        // One template for each kind of node, and one for the end of the level.
        spawner.pathNodeTemplate = content->LoadTemplate("templates/level/PathNode.json");
        spawner.joinedRoomNodeTemplate = content->LoadTemplate("templates/level/JoinedRoomNode.json");
        spawner.bossRoomNodeTemplate = content->LoadTemplate("templates/level/BossRoomNode.json");
        spawner.endLevelNodeTemplate = content->LoadTemplate("templates/level/EndLevelNode.json");
        player = &scene.CreateObject("Player");
        auto& manager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        manager.levelSpawner = &spawner;
        manager.playerObject = player;
        // A fixed speed, so that the frame limits in the tests do not depend on the default one.
        manager.moveSpeed = 10.0f;
        return manager;
    }

    // Runs frames until the player stops moving (or a limit).
    void Settle(LevelManager& manager, int limit = 2000) {
        // One frame first, so that movement which starts during a frame is noticed, and one after
        // the stop for work done in the frame that follows an arrival. If the player never arrives
        // the loop gives up at the limit, and the test fails at its next check instead of hanging.
        engine_->Step();
        for (int i = 0; i < limit && manager.IsMoving(); ++i) engine_->Step();
        engine_->Step();
    }

    void CountCompletion() { ++completions; }
    void CountArrival() { ++arrivals; }

    // Owns everything the pointers below lead to; they are of no use once it is reset.
    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    LevelData* run1 = nullptr;
    LevelData* run2 = nullptr;
    engine::GameObject* player = nullptr;
    int completions = 0;
    int arrivals = 0;
};

TEST_F(LevelRun, TheLevelComesFromTheCountOfCompletedLevels) {
    // The number counts from 1: 1 gives the first level and 2 the second. 5 lies beyond the list
    // of two and stays with the last one.
    for (const int completed : {1, 2, 5}) {
        SCOPED_TRACE(completed);
        engine::StoredSettings::SetInt("CurrentGameLevel", completed);
        engine::GameObject& holder = engine_->scene().CreateObject("Probe");
        auto& manager = holder.AddComponent<LevelManager>();
        EXPECT_EQ(manager.GetCurrentLevel(), completed < 2 ? run1 : run2);
        engine::Destroy(holder);
        engine_->Step();
    }
}

TEST_F(LevelRun, AtTheStartNothingMovesUntilAPathIsChosen) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    ASSERT_NE(manager.GetCurrentPathManager(), nullptr);
    EXPECT_EQ(manager.GetProgress().currentNodeName, "Fork");
    EXPECT_EQ(manager.GetProgress().currentPositionDescription, "At node start point - select a path");
    EXPECT_TRUE(manager.CanSelectPath());
    const Vec3 before = player->transform().position();
    // Without a chosen path there is no next stop, so the call is refused and changes nothing.
    EXPECT_FALSE(manager.ProgressToNext());
    Settle(manager);
    EXPECT_EQ(player->transform().position(), before);
    // The valid choices are 0 and 1, so 2 is the first number past the end.
    EXPECT_FALSE(manager.SelectPath(2)) << "the fork has two options";
    EXPECT_FALSE(manager.SelectPath(-1));
}

TEST_F(LevelRun, APathOfTwoRoomsLeadsThroughBothAndOnToTheNextNode) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    manager.MoveToStartPoint();
    Settle(manager);
    const PathManager* paths = manager.GetCurrentPathManager();
    ASSERT_NE(paths, nullptr);
    EXPECT_LT(glm::distance(player->transform().position(), paths->StartPoint()), 1e-3f);

    ASSERT_TRUE(manager.SelectPath(0));
    const engine::PathCurve* curve = manager.GetCurrentPathCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve, paths->GetLeftPath()) << "option 0 of two lies on the left path";
    // Each call to ProgressToNext leads to one stop only; the second room needs a call of its own.
    for (const int room : {0, 1}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(manager.ProgressToNext());
        Settle(manager);
        EXPECT_EQ(manager.GetCurrentRoomIndex(), room);
        EXPECT_TRUE(manager.IsInRoom());
        // Two rooms divide the curve into thirds: room 0 lies at 1/3 and room 1 at 2/3, which
        // leaves both ends free for the start and end points.
        const float t = float(room + 1) / 3.0f;
        EXPECT_LT(glm::distance(player->transform().position(), manager.GetCurrentRoom()->GetRoomPosition()), 1e-3f);
        EXPECT_NEAR(curve->ClosestTimeTo(player->transform().position()), t, 0.01f);
        EXPECT_EQ(arrivals, room + 1);
    }
    // The text counts rooms from 1, while the index of this room is 1 counted from 0.
    EXPECT_EQ(manager.GetProgress().currentPositionDescription, "In room 2 of 2");
    ASSERT_TRUE(manager.ProgressToNext());
    // The index after the last room, here 2, stands for the end point. The record changes as soon
    // as the walk is ordered: no frame has run since the call, yet IsAtEndPoint already says true.
    EXPECT_EQ(manager.GetCurrentRoomIndex(), 2);
    EXPECT_TRUE(manager.IsAtEndPoint());
    // One frame after the end point is reached the next node begins.
    for (int i = 0; i < 2000 && manager.GetCurrentNodeIndex() == 0; ++i) engine_->Step();
    EXPECT_EQ(manager.GetCurrentNodeIndex(), 1);
    // A new node starts from the reset values: at its start point, with no path chosen.
    EXPECT_EQ(manager.GetCurrentRoomIndex(), -2);
    EXPECT_EQ(manager.GetSelectedPathIndex(), -1);
    EXPECT_EQ(arrivals, 2) << "the end point is no room";
}

TEST_F(LevelRun, JoinedRoomsAreWalkedIntoByThemselvesAndTheLastNodeCompletesTheLevelOnce) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    // Option 1 is the one-room path, the shorter way to the next node.
    ASSERT_TRUE(manager.SelectPath(1));
    ASSERT_TRUE(manager.ProgressToNext());
    Settle(manager);
    ASSERT_TRUE(manager.ProgressToNext());  // to the end point, then on to the joined room's node
    // Waits for a room and not for a standstill, since several moves follow each other here: to
    // the end point, on to the next node and into its room.
    for (int i = 0; i < 3000 && !manager.IsInRoom(); ++i) engine_->Step();
    Settle(manager);
    EXPECT_EQ(manager.GetCurrentNodeIndex(), 1);
    EXPECT_TRUE(manager.IsInRoom()) << "a joined room's start point leads into its room by itself";
    EXPECT_EQ(manager.GetProgress().currentPositionDescription, "In JoinedRoom room");
    // A joined node has no path to pick a room from; its room comes from the node itself.
    EXPECT_EQ(manager.GetCurrentRoom(), manager.GetCurrentNode()->joinedRoom.get());

    ASSERT_TRUE(manager.ProgressToNext());  // leaves the depot, on to the boss node
    // Both conditions are needed, because being in a room could also mean the depot that is just
    // being left.
    for (int i = 0; i < 3000 && !(manager.GetCurrentNodeIndex() == 2 && manager.IsInRoom()); ++i) engine_->Step();
    Settle(manager);
    ASSERT_TRUE(manager.IsInRoom());
    ASSERT_TRUE(manager.ProgressToNext());
    for (int i = 0; i < 3000 && completions == 0; ++i) engine_->Step();
    EXPECT_EQ(completions, 1);
    // The index stays on the last node and does not run past the end of the list.
    EXPECT_EQ(manager.GetCurrentNodeIndex(), 2);
    EXPECT_TRUE(manager.IsLevelComplete());
    EXPECT_EQ(GameManager::Instance()->GameState(), GameStates::GameComplete);
    // With nothing stored the number reads as 1, so finishing the first level makes it 2.
    EXPECT_EQ(engine::StoredSettings::GetInt("CurrentGameLevel", 1), 2);
    // Enough further frames to show a completion that is raised again on each one.
    for (int i = 0; i < 120; ++i) engine_->Step();
    EXPECT_EQ(completions, 1) << "the level completes once";

    // Once the last node is left, further steps find nothing to do.
    EXPECT_FALSE(manager.ProgressToNext());
    // Asking again must not raise the event or the stored number a second time, which would skip a
    // level.
    EXPECT_FALSE(manager.ProgressToNextNode());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::StoredSettings::GetInt("CurrentGameLevel", 1), 2);
}

TEST_F(LevelRun, TheSavedRoomIsRestoredWithThePlayerStandingInIt) {
    // Must happen before Build, because the manager looks for the room marked as current when it
    // starts. The flag is found through the room's id.
    content->Load<RoomData>("data/rooms/Bridge.json")->setIsCurrentRoom(true);
    LevelManager& manager = Build();
    engine_->Step();
    EXPECT_EQ(manager.GetCurrentNodeIndex(), 0);
    // The restored record is complete after one frame: Bridge is the first room, index 0, on the
    // fork's second path, index 1.
    EXPECT_EQ(manager.GetSelectedPathIndex(), 1);
    EXPECT_EQ(manager.GetCurrentRoomIndex(), 0);
    EXPECT_TRUE(manager.IsInRoom());
    // The player already counts as being in the room, but the arrival is reported only after a
    // short delay, so listeners must not expect it in the first frame.
    EXPECT_EQ(arrivals, 0);
    // 0.1 seconds, then one more frame.
    for (int i = 0; i < 10; ++i) engine_->Step();
    EXPECT_EQ(arrivals, 1);
    const RoomData* bridge = manager.GetCurrentRoom();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->roomName, "Bridge");
    EXPECT_LT(glm::distance(player->transform().position(), bridge->GetRoomPosition()), 1e-4f);
    const engine::PathCurve* curve = manager.GetCurrentPathCurve();
    ASSERT_EQ(curve, manager.GetCurrentPathManager()->GetRightPath());
    // The only room of this path lies halfway along the curve, at 1/2. A dot product above 0.99
    // means the player faces along the curve there to within about 8 degrees.
    EXPECT_GT(glm::dot(player->transform().forward(), curve->DirectionAtTime(0.5f)), 0.99f);
    // Runs on well past the delay to show that the arrival is reported once.
    for (int i = 0; i < 30; ++i) engine_->Step();
    EXPECT_EQ(arrivals, 1);
}

TEST_F(LevelRun, AMoveToWhereThePlayerAlreadyStandsEndsAtOnceWithoutARoomEvent) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    const PathManager* paths = manager.GetCurrentPathManager();
    ASSERT_NE(paths, nullptr);
    // Puts the player 0.005 beside the end point, close enough for the manager to treat the move
    // as already done.
    player->transform().SetPosition(paths->EndPoint() + Vec3{0.005f, 0.0f, 0.0f});
    ASSERT_TRUE(manager.SelectPath(1));
    manager.MoveToEndPoint();
    EXPECT_FALSE(manager.IsMoving());
    // The small gap is closed all the same: the player ends exactly on the point.
    EXPECT_LT(glm::distance(player->transform().position(), paths->EndPoint()), 1e-6f);
    for (int i = 0; i < 5; ++i) engine_->Step();
    EXPECT_EQ(arrivals, 0);
    // Going on to the next node belongs to the end of a real walk. A caller who orders a move of
    // no length must not wait for it.
    EXPECT_EQ(manager.GetCurrentNodeIndex(), 0) << "no progress after a move that did not travel";
}

TEST_F(LevelRun, ThePathListMarksWhereThePlayerIs) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    // Before a choice the list has only the start point, since the rooms depend on the path.
    EXPECT_EQ(manager.currentPathRooms, (std::vector<std::string>{"[-2] Start Point <- CURRENT"}));
    ASSERT_TRUE(manager.SelectPath(0));
    // The numbers in brackets are the room indices used in the record: -2 for the start, 0 and 1
    // for the rooms, and 2, the count of rooms, for the end.
    EXPECT_EQ(manager.currentPathRooms,
              (std::vector<std::string>{"[-2] Start Point <- CURRENT", "[0] Yard", "[1] Shed", "[2] End Point"}));
    EXPECT_EQ(manager.GetProgress().currentPathName, "Long Way");
    // The name is filled in for the start point too, so a name that is not empty does not prove
    // that the player is in a room.
    EXPECT_EQ(manager.GetProgress().currentRoomName, "Start Point");
}

TEST_F(LevelRun, PausingOnTheWayToTheEndPointHoldsThePlayerAndResumingCarriesOn) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    GameManager& game = *GameManager::Instance();
    // The state in which a path is chosen and walked; the pause below has to return to it.
    game.SetGameState(GameStates::PathSelection);
    Settle(manager);
    ASSERT_TRUE(manager.SelectPath(1));  // the one-room bridge
    ASSERT_TRUE(manager.ProgressToNext());
    Settle(manager);
    ASSERT_TRUE(manager.IsInRoom());
    game.SetGameState(GameStates::Playing);
    game.SetGameState(GameStates::PathSelection);  // the room is done

    ASSERT_TRUE(manager.ProgressToNext());  // towards the end point
    // A few frames only, so that the player is under way and has not arrived; the next check makes
    // sure of it.
    for (int i = 0; i < 5; ++i) engine_->Step();
    ASSERT_TRUE(manager.IsMoving());
    game.PauseTheGame();
    const Vec3 held = player->transform().position();
    for (int i = 0; i < 30; ++i) engine_->Step();
    // Compared exactly, as even a tiny drift during the 30 frames would mean the move was still
    // running.
    EXPECT_EQ(player->transform().position(), held) << "a pause holds the player";

    game.ResumeTheGame();
    // Resuming enters PathSelection once more on the same node. That must not be taken for the
    // beginning of a node, or the walk to the end point would be lost.
    EXPECT_EQ(game.GameState(), GameStates::PathSelection);
    EXPECT_TRUE(manager.IsAtEndPoint()) << "the resume does not send the player back to the node's start";
    for (int i = 0; i < 3000 && manager.GetCurrentNodeIndex() == 0; ++i) engine_->Step();
    EXPECT_EQ(manager.GetCurrentNodeIndex(), 1) << "the player went on to the next node";
}

TEST_F(LevelRun, EachSideChoosesThePathShownThereAndOnlyAtTheStartPoint) {
    LevelManager& manager = Build();
    engine_->Step();
    engine_->Step();
    // The fork has two paths: left and right, none in the centre.
    EXPECT_FALSE(manager.SelectPathOnSide(PathSide::Centre));
    EXPECT_EQ(manager.GetSelectedPathIndex(), -1);
    // At the start point a choice can still be changed: right gives option 1, and left then
    // replaces it with option 0.
    EXPECT_TRUE(manager.SelectPathOnSide(PathSide::Right));
    EXPECT_EQ(manager.GetSelectedPathIndex(), 1);
    EXPECT_TRUE(manager.SelectPathOnSide(PathSide::Left));
    EXPECT_EQ(manager.GetSelectedPathIndex(), 0);

    ASSERT_TRUE(manager.ProgressToNext());
    Settle(manager);
    ASSERT_TRUE(manager.IsInRoom());
    // Away from the start point no side offers a path, so -1 comes back for all three and a choice
    // is refused.
    for (const PathSide side : {PathSide::Left, PathSide::Centre, PathSide::Right}) {
        EXPECT_EQ(manager.PathOnSide(side), -1);
        EXPECT_FALSE(manager.SelectPathOnSide(side));
    }
    EXPECT_EQ(manager.GetSelectedPathIndex(), 0) << "the record stays on the path walked";
    EXPECT_EQ(manager.GetProgress().currentRoomName, "Yard");
}

TEST_F(LevelRun, TheLevelStartReportNamesTheLevelBeingPlayed) {
    LevelManager& manager = Build();  // no completed level: Run1 (index 1) is chosen
    engine_->Step();
    // Replaces the level picked at the start. The stored number still points to Run1, so a report
    // that used it would say 1; the expected 2 can only come from the level set here.
    manager.SetLevel(run2);
    GameManager::Instance()->StartLevel();
    const auto& reports = engine_->Get<engine::Publisher>().reports();
    ASSERT_FALSE(reports.empty());
    // Reports are kept as JSON text in the order they were sent, so the last one belongs to the
    // StartLevel call above.
    const engine::Json report = engine::Json::parse(reports.back());
    EXPECT_EQ(report["event"], "level_started");
    EXPECT_EQ(report["level"], 2);
}

}  // namespace
