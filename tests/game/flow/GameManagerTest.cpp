/*
 * Checks the game's state machine: which states it announces, which object groups it shows, and in
 * what order it saves, announces and reports the start and end of a level. Simple cases build a
 * manager in code, while those that need game data, reports or a scene reload load the flow
 * fixture's scene. The fixture class records the manager's static events, and some tests add a
 * local handler that samples the store or the reports at the very moment of an event. Most group
 * behaviour needs one engine step first, because the manager starts to follow its own state in its
 * first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Publisher.h"
#include "engine/scene/Reflect.h"
#include "engine/runtime/SettingsStore.h"
#include "engine/runtime/StoredSettings.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/StoredKeys.h"
#include "game/level/LevelData.h"
#include "tests/support/StoredOnDisk.h"

namespace {

constexpr int kGameScene = 1;

engine::EngineOptions FlowContent() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/flow";
    return options;
}

// Loads the fixture's game scene and runs its first frame.
GameManager& LoadGame(engine::Engine& engine) {
    EXPECT_TRUE(engine.Find<engine::Content>()->LoadSceneNow(kGameScene));
    // Turns each content error into a test failure, so a broken fixture shows up here with its own
    // message.
    for (const auto& e : engine.Find<engine::Content>()->report().errors) ADD_FAILURE() << e.ToString();
    engine.Step();
    GameManager* manager = engine.scene().FindFirst<GameManager>();
    // The fatal assert macros can't be used in a function that returns a value, so this one only
    // records the failure.
    EXPECT_NE(manager, nullptr);
    return *manager;
}

std::vector<engine::Ref<engine::GameObject>> Group(const std::vector<engine::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

// A manager whose fields are set before it wakes, as content would set them.
GameManager& MakeManager(engine::Engine& engine, GameStates init = GameStates::Idle,
                         std::vector<engine::Ref<engine::GameObject>> paths = {},
                         std::vector<engine::Ref<engine::GameObject>> rooms = {}) {
    engine::GameObject& holder = engine.scene().CreateObject("GameManager");
    // Holds back waking until the batch closes, which happens when this function returns. By then
    // the fields below are set, and the creation announcements have been made when the caller gets
    // the manager.
    engine::Scene::Batch batch(engine.scene());
    GameManager& manager = holder.AddComponent<GameManager>();
    manager.initGameState = init;
    manager.pathSelectionObjects = std::move(paths);
    manager.roomGameplayObjects = std::move(rooms);
    return manager;
}

// Reads each object's own flag, in the order given.
std::vector<bool> Actives(const std::vector<engine::GameObject*>& objects) {
    std::vector<bool> out;
    for (const engine::GameObject* o : objects) out.push_back(o->activeSelf());
    return out;
}

void SetActives(const std::vector<engine::GameObject*>& objects, const std::vector<bool>& actives) {
    // The flags are matched by position, so there must be at least as many flags as objects.
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetActive(actives[i]);
}

engine::Json LastReport(engine::Engine& engine) {
    const auto& reports = engine.Get<engine::Publisher>().reports();
    // With no report yet the result is a null value, and a comparison with an event name then
    // fails.
    if (reports.empty()) return engine::Json();
    return engine::Json::parse(reports.back());
}

// Everything the manager announces while a test runs. The events are shared by
// every test, so each test subscribes its own handlers and takes them off again;
// an engine that ends takes them off too, so a test that makes several engines
// subscribes again with each.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Subscribe(); }
    void TearDown() override { Unsubscribe(); }

    void Subscribe() {
        // Taking the handlers off first makes a repeated call harmless. Tests that subscribe again
        // after SetUp would otherwise risk counting each event twice.
        Unsubscribe();
        GameManager::OnGameStateChange += onState;
        GameManager::OnLevelStarted += onStarted;
        GameManager::OnLevelComplete += onCompleted;
        GameManager::OnLevelFailed += onFailed;
        GameManager::OnLevelPaused += onPaused;
        GameManager::OnLevelResume += onResumed;
    }
    void Unsubscribe() {
        GameManager::OnGameStateChange -= onState;
        GameManager::OnLevelStarted -= onStarted;
        GameManager::OnLevelComplete -= onCompleted;
        GameManager::OnLevelFailed -= onFailed;
        GameManager::OnLevelPaused -= onPaused;
        GameManager::OnLevelResume -= onResumed;
    }

    std::vector<GameStates> states;
    int started = 0;
    int completed = 0;
    int failed = 0;
    int paused = 0;
    int resumed = 0;

    // Kept as members because removing a handler needs the same delegate that was added.
    engine::Delegate<void(GameStates)> onState = [this](GameStates s) { states.push_back(s); };
    engine::Delegate<void()> onStarted = [this] { ++started; };
    engine::Delegate<void()> onCompleted = [this] { ++completed; };
    engine::Delegate<void()> onFailed = [this] { ++failed; };
    engine::Delegate<void()> onPaused = [this] { ++paused; };
    engine::Delegate<void()> onResumed = [this] { ++resumed; };
};

TEST_F(GameManagerTest, CreationAnnouncesTheInitialStateEvenWhenItDidNotChange) {
    struct Case {
        GameStates init;
        std::vector<GameStates> announced;
    };
    // Idle is announced once and the other three states twice. That fits a manager that begins in
    // Idle: moving to Playing is a change and announces itself, then creation announces the
    // resulting state once more.
    const Case cases[] = {
        {GameStates::Idle, {GameStates::Idle}},
        {GameStates::PathSelection, {GameStates::PathSelection, GameStates::PathSelection}},
        {GameStates::Playing, {GameStates::Playing, GameStates::Playing}},
        {GameStates::Reward, {GameStates::Reward, GameStates::Reward}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.init));
        states.clear();
        engine::Engine engine;
        // The new engine needs the handlers in place before the manager is made, since the
        // announcements come during creation.
        Subscribe();
        // The flag is static and would carry over from an earlier game; it is raised here to show
        // that a new manager lowers it.
        GameManager::isGamePause = true;
        GameManager& manager = MakeManager(engine, k.init);
        EXPECT_EQ(states, k.announced);
        EXPECT_EQ(manager.GameState(), k.init);
        EXPECT_FALSE(GameManager::isGamePause);
    }
}

TEST_F(GameManagerTest, WritingTheCurrentStateAgainAnnouncesNothing) {
    engine::Engine engine;
    GameManager& manager = MakeManager(engine);
    engine.Step();
    // Drops the announcement made at creation, so the list holds just what the writes below cause.
    states.clear();
    manager.SetGameState(GameStates::Idle);
    EXPECT_TRUE(states.empty());
    manager.SetGameState(GameStates::Transitioning);
    manager.SetGameState(GameStates::Transitioning);
    manager.SetGameState(GameStates::Playing);
    manager.SetGameState(GameStates::Playing);
    // Four writes give two entries, because the second write of each pair changes nothing.
    EXPECT_EQ(states, (std::vector{GameStates::Transitioning, GameStates::Playing}));
    EXPECT_EQ(manager.GameState(), GameStates::Playing);
}

TEST_F(GameManagerTest, TheFirstFrameShowsPathSelectionAndOnlyThenFollowsTheState) {
    engine::Engine engine;
    engine::GameObject& path = engine.scene().CreateObject("path");
    engine::GameObject& room = engine.scene().CreateObject("room");
    // Starts the path hidden and the room shown, the reverse of what the first frame should leave.
    path.SetActive(false);
    GameManager& manager = MakeManager(engine, GameStates::Idle, Group({&path}), Group({&room}));

    // Not started yet: nothing listens to the state.
    manager.SetGameState(GameStates::PathSelection);
    EXPECT_FALSE(path.activeSelf());
    EXPECT_TRUE(room.activeSelf());

    // The first frame brings the groups in line and begins to listen, so the next state change
    // takes effect at once.
    engine.Step();
    EXPECT_TRUE(path.activeSelf());
    EXPECT_FALSE(room.activeSelf());

    manager.SetGameState(GameStates::Playing);
    EXPECT_FALSE(path.activeSelf());
    EXPECT_TRUE(room.activeSelf());
}

TEST_F(GameManagerTest, PlayingAndPathSelectionSwapTheGroupsOtherStatesLeaveThem) {
    // One on and one off: a group that was switched as a whole can't end up like this, so an
    // unchanged pattern proves that it was left alone.
    const std::vector<bool> mixed = {true, false};
    struct Case {
        GameStates state;
        std::vector<bool> paths;
        std::vector<bool> rooms;
    };
    const Case cases[] = {
        {GameStates::Playing, {false, false}, {true, true}},
        {GameStates::PathSelection, {true, true}, {false, false}},
        {GameStates::Transitioning, mixed, mixed},
        {GameStates::Paused, mixed, mixed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.state));
        engine::Engine engine;
        const std::vector<engine::GameObject*> paths = {&engine.scene().CreateObject("path A"),
                                                        &engine.scene().CreateObject("path B")};
        const std::vector<engine::GameObject*> rooms = {&engine.scene().CreateObject("room A"),
                                                        &engine.scene().CreateObject("room B")};
        GameManager& manager = MakeManager(engine, GameStates::Idle, Group(paths), Group(rooms));
        engine.Step();
        // Set after the first frame, because that frame switches both groups itself and would wipe
        // out the pattern.
        SetActives(paths, mixed);
        SetActives(rooms, mixed);

        manager.SetGameState(k.state);
        EXPECT_EQ(Actives(paths), k.paths);
        EXPECT_EQ(Actives(rooms), k.rooms);
    }
}

TEST_F(GameManagerTest, EmptyEntriesInTheGroupsAreSkipped) {
    engine::Engine engine;
    engine::GameObject& gone = engine.scene().CreateObject("gone");
    engine::GameObject& path = engine.scene().CreateObject("path");
    engine::GameObject& room = engine.scene().CreateObject("room");
    // The empty entries come before the real object in both lists, so a loop that stopped at the
    // first of them would leave the path or room unswitched.
    GameManager& manager = MakeManager(engine, GameStates::Idle, {nullptr, gone, path},
                                       {gone, nullptr, room, engine::Ref<engine::GameObject>()});
    // The manager woke with a live reference; the object goes away before the groups are first
    // switched, and its entry then compares equal to null.
    engine::Destroy(gone);
    engine.Step();
    ASSERT_EQ(manager.pathSelectionObjects[1], nullptr);
    // The state is still Idle here, so the first frame shows path selection whatever the state is.
    EXPECT_TRUE(path.activeSelf());
    EXPECT_FALSE(room.activeSelf());

    manager.SetGameState(GameStates::Playing);
    EXPECT_FALSE(path.activeSelf());
    EXPECT_TRUE(room.activeSelf());
    manager.SetGameState(GameStates::PathSelection);
    EXPECT_TRUE(path.activeSelf());
    EXPECT_FALSE(room.activeSelf());
}

TEST_F(GameManagerTest, PauseThenResumeReturnsToTheStateBefore) {
    for (const GameStates before : {GameStates::Playing, GameStates::Transitioning}) {
        SCOPED_TRACE(engine::EnumName(before));
        engine::Engine engine;
        // The previous round's engine took the handlers off when it ended.
        Subscribe();
        GameManager& manager = MakeManager(engine);
        engine.Step();
        manager.SetGameState(before);
        // Clears the entries from creation and from entering the starting state, so the counts
        // below belong to the pause and resume alone.
        states.clear();
        paused = resumed = 0;

        manager.PauseTheGame();
        EXPECT_TRUE(GameManager::isGamePause);
        EXPECT_EQ(manager.GameState(), GameStates::Paused);
        EXPECT_EQ(states, std::vector{GameStates::Paused});
        EXPECT_EQ(paused, 1);
        EXPECT_EQ(resumed, 0);

        manager.ResumeTheGame();
        EXPECT_FALSE(GameManager::isGamePause);
        EXPECT_EQ(manager.GameState(), before);
        // For Playing the full sequence is Paused, Playing: the resume writes the old state as a
        // normal change, so listeners hear of it.
        EXPECT_EQ(states, (std::vector{GameStates::Paused, before}));
        EXPECT_EQ(paused, 1);
        EXPECT_EQ(resumed, 1);
    }
}

TEST_F(GameManagerTest, ASecondPauseStillResumesToTheStateBeforeTheFirst) {
    engine::Engine engine;
    GameManager& manager = MakeManager(engine);
    engine.Step();
    manager.SetGameState(GameStates::Playing);
    manager.PauseTheGame();
    // By now the state is already Paused. Remembering it as the state to return to would leave the
    // game stuck in Paused after the resume.
    manager.PauseTheGame();  // say, a second pausing screen
    manager.ResumeTheGame();
    EXPECT_EQ(manager.GameState(), GameStates::Playing);
    EXPECT_FALSE(GameManager::isGamePause);
}

TEST_F(GameManagerTest, AStateWrittenWhilePausedIsKeptByTheResume) {
    engine::Engine engine;
    GameManager& manager = MakeManager(engine);
    engine.Step();
    manager.SetGameState(GameStates::Playing);
    manager.PauseTheGame();
    manager.SetGameState(GameStates::PathSelection);  // the room ended behind the pause
    manager.ResumeTheGame();
    // The resume puts the old state back only if the state is still Paused. Going back to Playing
    // here would lose the move to path selection, but the pause flag is lowered either way.
    EXPECT_EQ(manager.GameState(), GameStates::PathSelection);
    EXPECT_FALSE(GameManager::isGamePause);
}

TEST_F(GameManagerTest, LevelCompletedCountsTheLevelAnnouncesItThenReportsIt) {
    engine::Engine engine(FlowContent());
    GameManager& manager = LoadGame(engine);
    GameData* data = DataManager::GetGameData();
    ASSERT_NE(data, nullptr);
    // Starting from 4, the two completions below must store 5 and then 6.
    data->SetCurrentGameLevel(4);
    states.clear();

    struct Seen {
        GameStates state;
        int level;
        std::size_t reports;
    };
    std::vector<Seen> seen;
    // Samples the state, the count and the number of reports while the event is being raised,
    // which shows the order of the steps inside the call.
    const engine::Delegate<void()> look = [&] {
        seen.push_back({manager.GameState(), data->CurrentGameLevel(), engine.Get<engine::Publisher>().reports().size()});
    };
    GameManager::OnLevelComplete += look;
    // Loading the scene may already have published something, so reports are counted from here.
    const std::size_t before = engine.Get<engine::Publisher>().reports().size();
    manager.LevelCompleted();
    manager.LevelCompleted();
    // The handler refers to locals of this test and the event is static, so it must come off
    // before they go out of scope.
    GameManager::OnLevelComplete -= look;

    EXPECT_EQ(manager.GameState(), GameStates::GameComplete);
    // The second call finds the state already at GameComplete and announces no change, yet it
    // still counts a level and raises the completion event.
    EXPECT_EQ(states, std::vector{GameStates::GameComplete});
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(data->CurrentGameLevel(), 6);
    EXPECT_EQ(engine.Get<engine::SettingsStore>().GetInt(StoredKeys::CurrentGameLevel), 6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].state, GameStates::GameComplete);
    EXPECT_EQ(seen[0].level, 5);
    EXPECT_EQ(seen[0].reports, before) << "announced before the report";
    EXPECT_EQ(seen[1].level, 6);
    // The second announcement sees the first call's report but not its own.
    EXPECT_EQ(seen[1].reports, before + 1);
    ASSERT_EQ(engine.Get<engine::Publisher>().reports().size(), before + 2);
    EXPECT_EQ(LastReport(engine)["event"], "level_completed");
}

TEST_F(GameManagerTest, ACompletedLevelIsOnTheDiskBeforeItIsAnnounced) {
    const std::filesystem::path folder = testsupport::FreshFolder();
    {
        engine::EngineOptions options = FlowContent();
        options.dataDir = folder;
        engine::Engine engine(std::move(options));
        GameManager& manager = LoadGame(engine);
        const engine::SettingsStore& store = engine.Get<engine::SettingsStore>();
        // The store counts its syncs to disk, so a difference in this number shows whether a
        // forced write took place.
        const std::uint64_t before = store.syncs();
        std::uint64_t syncsWhenAnnounced = 0;
        const engine::Delegate<void()> look = [&] { syncsWhenAnnounced = store.syncs(); };
        GameManager::OnLevelComplete += look;
        manager.LevelCompleted();
        GameManager::OnLevelComplete -= look;
        // Exactly one sync has happened by the time listeners hear of the completion. They may go
        // on to reload the scene, and the level must already be kept by then.
        EXPECT_EQ(syncsWhenAnnounced, before + 1);
        // Nothing was stored in the new folder, so the count goes from its default of 1 to 2.
        EXPECT_EQ(std::get<int>(testsupport::OnDisk(folder).at(std::string(StoredKeys::CurrentGameLevel))), 2);

        manager.SetGameState(GameStates::Playing);
        // An ordinary state change must not force a sync; that cost is kept for a completed level.
        EXPECT_EQ(store.syncs(), before + 1) << "other progress keeps the cheap path";
    }
    std::filesystem::remove_all(folder);
}

TEST_F(GameManagerTest, LevelFailedAnnouncesGameOverThenReportsADeath) {
    engine::Engine engine(FlowContent());
    GameManager& manager = LoadGame(engine);
    // Leaves path selection first, so the failure is seen from the state in which a level is
    // played.
    manager.SetGameState(GameStates::Playing);
    states.clear();
    std::vector<std::size_t> reportsSeen;
    const engine::Delegate<void()> look = [&] { reportsSeen.push_back(engine.Get<engine::Publisher>().reports().size()); };
    GameManager::OnLevelFailed += look;
    const std::size_t before = engine.Get<engine::Publisher>().reports().size();
    manager.LevelFailed();
    GameManager::OnLevelFailed -= look;

    EXPECT_EQ(manager.GameState(), GameStates::GameOver);
    EXPECT_EQ(states, std::vector{GameStates::GameOver});
    EXPECT_EQ(failed, 1);
    // The handler ran once and saw no new report, so the failure is announced before it is
    // published.
    EXPECT_EQ(reportsSeen, std::vector{before});
    ASSERT_EQ(engine.Get<engine::Publisher>().reports().size(), before + 1);
    const engine::Json report = LastReport(engine);
    EXPECT_EQ(report["event"], "level_failed");
    EXPECT_EQ(report["reason"], "Death");
}

TEST_F(GameManagerTest, StartLevelPlaysAndReportsTheLevelOfThisRun) {
    // The fixture's Level1 has index 11, its Level2 22: the first run plays Level1.
    struct Case {
        int completedLevels;
        int levelIndex;
    };
    // A stored count of 1 is the first run and reports index 11. Counts of 2 and 5 both report 22,
    // so runs after the first share the second level.
    for (const Case k : {Case{1, 11}, Case{2, 22}, Case{5, 22}}) {
        SCOPED_TRACE(k.completedLevels);
        engine::Engine engine(FlowContent());
        Subscribe();
        GameManager& manager = LoadGame(engine);
        // Stored after the scene has loaded, so the level must be chosen when StartLevel is called
        // and not when the manager wakes.
        engine::StoredSettings::SetInt(StoredKeys::CurrentGameLevel, k.completedLevels);
        engine::GameObject* path = engine.scene().Find("PathSelection");
        ASSERT_NE(path, nullptr);
        // Loading announces states of its own, which are dropped here.
        states.clear();
        started = 0;
        std::vector<std::size_t> reportsSeen;
        const engine::Delegate<void()> look = [&] { reportsSeen.push_back(engine.Get<engine::Publisher>().reports().size()); };
        GameManager::OnLevelStarted += look;
        const std::size_t before = engine.Get<engine::Publisher>().reports().size();
        manager.StartLevel();
        GameManager::OnLevelStarted -= look;

        EXPECT_EQ(manager.GameState(), GameStates::Playing);
        EXPECT_EQ(states, std::vector{GameStates::Playing});
        EXPECT_EQ(started, 1);
        // Starting the level hides path selection through the state change, with no frame in
        // between.
        EXPECT_FALSE(path->activeSelf());
        EXPECT_EQ(reportsSeen, std::vector{before});
        ASSERT_EQ(engine.Get<engine::Publisher>().reports().size(), before + 1);
        const engine::Json report = LastReport(engine);
        EXPECT_EQ(report["event"], "level_started");
        EXPECT_EQ(report["level"], k.levelIndex);
    }
}

TEST_F(GameManagerTest, TheSceneFromContentStartsOnPathSelection) {
    engine::Engine engine(FlowContent());
    GameManager& manager = LoadGame(engine);
    EXPECT_EQ(manager.GameState(), GameStates::PathSelection);
    engine::GameObject* path = engine.scene().Find("PathSelection");
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->activeSelf()) << "inactive in the scene file";
    bool roomSeen = false;
    // Goes through the whole object list and checks each object of this name. The flag makes the
    // test fail if there is none, where the loop alone would pass without checking anything.
    for (const auto& object : engine.scene().objects()) {
        if (object->name() != "RoomGameplay") continue;
        roomSeen = true;
        EXPECT_FALSE(object->activeSelf()) << "active in the scene file";
    }
    EXPECT_TRUE(roomSeen);
}

TEST_F(GameManagerTest, ReloadGameWritesTheInitialStateThenReloadsTheActiveScene) {
    engine::Engine engine(FlowContent());
    GameManager& manager = LoadGame(engine);
    ASSERT_EQ(engine.Find<engine::Content>()->activeSceneIndex(), kGameScene);
    manager.SetGameState(GameStates::GameOver);
    states.clear();
    // A tracking reference that turns false when the manager is destroyed. The plain reference
    // must not be used once the scene has been replaced.
    const engine::Ref<GameManager> old = manager;

    manager.ReloadGame();
    // The old manager is still alive here: the state is written at once, but the scene is replaced
    // during the next step.
    EXPECT_EQ(manager.GameState(), GameStates::PathSelection);
    EXPECT_EQ(states, std::vector{GameStates::PathSelection});

    engine.Step();
    EXPECT_FALSE(old) << "the old scene is gone";
    EXPECT_EQ(engine.Find<engine::Content>()->activeSceneIndex(), kGameScene);
    GameManager* reloaded = engine.scene().FindFirst<GameManager>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->GameState(), GameStates::PathSelection);
    // The shared instance must point to the new manager, and the old one must not linger beside
    // it.
    EXPECT_EQ(GameManager::Instance(), reloaded);
    EXPECT_EQ(engine.scene().FindAll<GameManager>(true).size(), 1u);
}

TEST_F(GameManagerTest, MoveToNextLevelResetsTheProgressBeforeReloading) {
    engine::Engine engine(FlowContent());
    GameManager& manager = LoadGame(engine);
    engine::SettingsStore& settings = engine.Get<engine::SettingsStore>();
    // The level count and the sound switch must survive the move, while the current level and the
    // kills must not.
    settings.SetInt(StoredKeys::CurrentGameLevel, 3);
    settings.SetInt(StoredKeys::SoundOn, 0);
    settings.SetInt(StoredKeys::CurrentLevel, 4);
    settings.SetInt(StoredKeys::Kills("Walker"), 12);
    manager.SetGameState(GameStates::GameComplete);
    const engine::Ref<GameManager> old = manager;

    std::vector<std::size_t> keysSeen;
    // Counts the stored keys while the new state is being announced. Before the reset there are at
    // least the four written above.
    const engine::Delegate<void(GameStates)> look = [&](GameStates) { keysSeen.push_back(settings.values().size()); };
    GameManager::OnGameStateChange += look;
    manager.MoveToNextLevel();
    GameManager::OnGameStateChange -= look;

    // Three keys are left: the level count, sound and haptics, the last written by the reset
    // itself. A single entry also shows that the state was announced once.
    EXPECT_EQ(keysSeen, std::vector<std::size_t>{3}) << "the progress is reset when the state is written";
    EXPECT_EQ(manager.GameState(), GameStates::PathSelection);
    EXPECT_FALSE(settings.HasKey(StoredKeys::CurrentLevel));
    EXPECT_FALSE(settings.HasKey(StoredKeys::Kills("Walker")));
    EXPECT_EQ(settings.GetInt(StoredKeys::CurrentGameLevel), 3);
    EXPECT_EQ(settings.GetInt(StoredKeys::SoundOn, -1), 0);

    engine.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(engine.Find<engine::Content>()->activeSceneIndex(), kGameScene);
    EXPECT_NE(engine.scene().FindFirst<GameManager>(), nullptr);
}

TEST_F(GameManagerTest, ADestroyedManagerNoLongerListens) {
    engine::Engine engine;
    engine::GameObject& path = engine.scene().CreateObject("path");
    engine::GameObject& room = engine.scene().CreateObject("room");
    // Counted before the manager exists, so the fixture's own handler is part of the baseline.
    const std::size_t handlers = GameManager::OnGameStateChange.Count();
    GameManager& manager = MakeManager(engine, GameStates::Idle, Group({&path}), Group({&room}));
    engine.Step();
    // The manager adds one handler of its own during its first frame.
    EXPECT_EQ(GameManager::OnGameStateChange.Count(), handlers + 1);

    engine::Destroy(manager.gameObject());
    // The step lets the destruction finish, and with it the removal of the handler.
    engine.Step();
    EXPECT_EQ(GameManager::OnGameStateChange.Count(), handlers);
    // Both objects are off, so a handler left behind would give itself away by switching the room
    // on when Playing is raised.
    path.SetActive(false);
    room.SetActive(false);
    // Raised directly on the static event, which goes on existing without a manager.
    GameManager::OnGameStateChange.Raise(GameStates::PathSelection);
    GameManager::OnGameStateChange.Raise(GameStates::Playing);
    EXPECT_FALSE(path.activeSelf());
    EXPECT_FALSE(room.activeSelf());
}

}  // namespace
