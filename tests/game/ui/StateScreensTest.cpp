/*
 * Plays through the screens tied to game states on top of a small level, checking what they show,
 * what their buttons do and when the path screen sets off without a click. StateScreenRig builds
 * the engine, run data, managers and screens; tests then write game states or raise button clicks,
 * step frames and look at the level and the screens. States announced by GameManager land in the
 * rig's written list, which tests clear just before the step they care about. GameManager and
 * DataManager hold static state that outlives a rig, so its destructor puts that back. One test
 * builds its own engine instead, to load the screens from a template file.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraManager.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSpawner.h"
#include "game/ui/FailScreen.h"
#include "game/ui/HomeScreen.h"
#include "game/ui/PathSelectionButton.h"
#include "game/ui/PathSelectionScreen.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinScreen.h"

namespace {

struct StateScreenOptions {
    bool spawnLevel = true;                        // the level's objects, so that the train travels
    std::optional<int> pathCount;                  // options of the first node, when not the fixture's two
    std::optional<PathSide> sideWithoutComponent;  // that path button object lacks its component
    // Adds a CameraManager with one virtual camera for the map and one for travelling; without it
    // the rig's two camera pointers stay null.
    bool withCamera = false;
    bool savedInTheFirstRoom = false;  // the run starts on the map, in the first room of the two-room path
};

// The state screens of a run on one canvas, over the small level of the
// levelrun fixture (a fork of a two-room and a one-room path first), with the
// managers they talk to. It starts in Idle, with the level built.
struct StateScreenRig {
    // Owns the scene and content that the raw pointers below point into, so none of them may be
    // used once it is reset.
    std::unique_ptr<engine::Engine> engine;
    engine::Content* content = nullptr;
    GameManager* game = nullptr;
    LevelManager* level = nullptr;
    HomeScreen* home = nullptr;
    PathSelectionScreen* paths = nullptr;
    ScreenBaseGameState* travel = nullptr;
    ScreenBaseGameState* playing = nullptr;
    FailScreen* fail = nullptr;
    WinScreen* win = nullptr;
    RewardScreen* reward = nullptr;
    engine::Button* homePlay = nullptr;
    engine::Button* pathPlay = nullptr;
    engine::Button* retry = nullptr;
    engine::Button* next = nullptr;
    std::array<engine::GameObject*, 3> pathObjects{};  // Left, Centre, Right
    engine::GameObject* banner = nullptr;
    engine::VirtualCamera* pathCamera = nullptr;
    engine::VirtualCamera* travelCamera = nullptr;
    // States in the order they were announced, repeats included, since the last clear. Comparing
    // the whole list therefore also catches a state written twice.
    std::vector<GameStates> written;

    // The order matters: the run data is edited and the saved room stored before DataManager and
    // the level can read them, and the listener is in place before the scene exists. States
    // announced during start-up are thrown away at the end, so a test begins with an empty list.
    explicit StateScreenRig(const StateScreenOptions& options = {}) {
        engine::EngineOptions engineOptions;
        engineOptions.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/levelrun";
        engine = std::make_unique<engine::Engine>(std::move(engineOptions));
        content = engine->Find<engine::Content>();
        LevelData* run1 = content->Load<LevelData>("data/levels/Run1.json");
        // Replaces the first node's options in the loaded run itself, before the level is built
        // from it. The files repeat after three: a count of 4 gives Long, Short, Only, Long, and 0
        // leaves the node without paths.
        if (options.pathCount) {
            static constexpr const char* kPathFiles[] = {"data/paths/Long.json", "data/paths/Short.json",
                                                         "data/paths/Only.json"};
            std::vector<engine::AssetRef<PathData>>& options0 = run1->nodes[0].pathOptions;
            options0.clear();
            for (int i = 0; i < *options.pathCount; ++i) options0.push_back(content->Load<PathData>(kPathFiles[i % 3]));
        }
        if (options.savedInTheFirstRoom) engine::StoredSettings::SetInt(StoredKeys::RoomIsCurrent("run_yard"), 1);
        DataManager::Initialize(content->Load<GameData>("data/GameData.json"), nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, {}, {run1, content->Load<LevelData>("data/levels/Run2.json")});
        GameManager::OnGameStateChange += engine::Bind(this, &StateScreenRig::Record);
        {
            // The inner block closes the batch before the first step, when Populate has already
            // filled in the references between components.
            engine::Scene::Batch batch(engine->scene());
            Populate(options);
        }
        Frames(3);  // the level is built and its paths are found
        written.clear();
    }

    // The event and the pause flag are static, so a handler bound to this rig would dangle and a
    // pause would leak into the next test. Unsubscribing comes first, so teardown records nothing.
    // The data is cleared only after the engine is gone, which leaves it registered while the
    // scene is destroyed.
    ~StateScreenRig() {
        GameManager::OnGameStateChange -= engine::Bind(this, &StateScreenRig::Record);
        GameManager::isGamePause = false;
        engine.reset();
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {});
    }

    void Populate(const StateScreenOptions& options) {
        engine::Scene& scene = engine->scene();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        // A run saved in a room begins on the map instead of in Idle, so the path screen opens
        // during start-up.
        if (options.savedInTheFirstRoom) game->initGameState = GameStates::PathSelection;
        engine::GameObject& player = scene.CreateObject("Player");
        level = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        level->playerObject = &player;
        level->moveSpeed = 10.0f;
        // Without a spawner there is no track to travel, which is enough for tests that only look
        // at the button layout.
        if (options.spawnLevel) {
            auto& spawner = scene.CreateObject("Level").AddComponent<LevelSpawner>();
            spawner.pathNodeTemplate = content->LoadTemplate("templates/level/PathNode.json");
            spawner.joinedRoomNodeTemplate = content->LoadTemplate("templates/level/JoinedRoomNode.json");
            spawner.bossRoomNodeTemplate = content->LoadTemplate("templates/level/BossRoomNode.json");
            spawner.endLevelNodeTemplate = content->LoadTemplate("templates/level/EndLevelNode.json");
            level->levelSpawner = &spawner;
        }
        if (options.withCamera) AddCameras(scene);

        engine::GameObject& canvas = scene.CreateObject("Screens Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The canvas starts hidden; the ScreenManager activates it when one of its screens opens.
        canvas.SetActive(false);
        home = &MakeScreen<HomeScreen>(canvas, GameStates::Idle);
        homePlay = &MakeButton(home->gameObject(), "Play");
        home->_playButton = homePlay;

        paths = &MakeScreen<PathSelectionScreen>(canvas, GameStates::PathSelection);
        pathPlay = &MakeButton(paths->gameObject(), "Play");
        paths->_playButton = pathPlay;
        banner = &scene.CreateObject("Select A Path", &paths->transform());
        paths->SelectAPath = banner;
        for (const PathSide side : {PathSide::Left, PathSide::Centre, PathSide::Right}) {
            engine::GameObject& object = MakeButton(paths->gameObject(), engine::EnumName(side)).gameObject();
            // An empty optional differs from every side, so by default all three objects get the
            // component. The side named in the options still gets its object and Button, just not
            // the PathSelectionButton.
            if (options.sideWithoutComponent != side) object.AddComponent<PathSelectionButton>();
            pathObjects[static_cast<std::size_t>(side)] = &object;
        }
        paths->LeftSelectionButton = pathObjects[0];
        paths->CenterSelectionButton = pathObjects[1];
        paths->RightSelectionButton = pathObjects[2];

        travel = &MakeScreen<ScreenBaseGameState>(canvas, GameStates::Transitioning);
        playing = &MakeScreen<ScreenBaseGameState>(canvas, GameStates::Playing);
        fail = &MakeScreen<FailScreen>(canvas, GameStates::GameOver);
        retry = &MakeButton(fail->gameObject(), "Retry");
        fail->m_RetryButton = retry;
        win = &MakeScreen<WinScreen>(canvas, GameStates::GameComplete);
        next = &MakeButton(win->gameObject(), "Next");
        win->m_NextLevel = next;
        reward = &MakeScreen<RewardScreen>(canvas, GameStates::Reward);

        auto& screens = scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
        // One group: a single canvas with its seven state screens. The manager is created after
        // them, so the list can be filled with live pointers.
        screens.canvasScreenGroupsGameSate = {{&canvas, {home, paths, travel, playing, fail, win, reward}}};
        scene.CreateObject("UIManager").AddComponent<UIManager>();
    }

    // Ties the map camera to PathSelection and the travel camera to Transitioning. Tests tell
    // which one is in charge by its priority, 1 for the active camera and 0 for the other.
    void AddCameras(engine::Scene& scene) {
        engine::GameObject& main = scene.CreateObject("Main Camera");
        auto& camera = main.AddComponent<engine::Camera>();
        main.AddComponent<engine::CameraBrain>();
        pathCamera = &scene.CreateObject("Map Camera").AddComponent<engine::VirtualCamera>();
        travelCamera = &scene.CreateObject("Travel Camera").AddComponent<engine::VirtualCamera>();
        auto& cameras = scene.CreateObject("CameraManager").AddComponent<CameraManager>();
        cameras.m_Camera = &camera;
        CameraGameConfig onMap;
        onMap.m_GameState = GameStates::PathSelection;
        onMap.m_VirtualCamera = pathCamera;
        CameraGameConfig onTheWay;
        onTheWay.m_GameState = GameStates::Transitioning;
        onTheWay.m_VirtualCamera = travelCamera;
        cameras.CamerasGameState = {onMap, onTheWay};
    }

    // Screens start inactive, without pausing and without effects, so that closing is immediate
    // and the recorded states come only from the flow under test. A test that needs a screen to
    // linger turns on m_Fading and the Animation close effect itself.
    template <class Screen>
    Screen& MakeScreen(engine::GameObject& canvas, GameStates state) {
        engine::GameObject& object = engine->scene().CreateObject(engine::EnumName(state), &canvas.transform());
        object.AddComponent<engine::UiRect>();
        object.AddComponent<engine::CanvasGroup>();
        Screen& screen = object.AddComponent<Screen>();
        screen.m_Screen = state;
        screen.m_pauseGame = false;
        screen.m_OpenEffects = screen.m_CloseEffects = ScreenEffectOptions::None;
        object.SetActive(false);
        return screen;
    }

    engine::Button& MakeButton(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = engine->scene().CreateObject(name, &parent.transform());
        object.AddComponent<engine::UiRect>();
        return object.AddComponent<engine::Button>();
    }

    void Record(GameStates state) { written.push_back(state); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Step();
    }
    void Seconds(double seconds) {
        // The tiny allowance stops rounding in the summed frame times from costing one more step
        // when the clock lands a hair below the target.
        const double until = engine->time().time + seconds - 1e-9;
        while (engine->time().time < until) engine->Step();
    }
    // Frames until the train stands still (or a limit).
    void Settle(int limit = 2000) {
        // Steps once before asking IsMoving, so a move that begins in that frame is not mistaken
        // for a standstill. The limit keeps a train that never stops from hanging the test.
        Frames(1);
        for (int i = 0; i < limit && level->IsMoving(); ++i) Frames(1);
        Frames(1);
    }

    // Relies on Left, Centre and Right having the values 0, 1 and 2, the order in which the array
    // is filled.
    engine::GameObject& PathObject(PathSide side) const { return *pathObjects[static_cast<std::size_t>(side)]; }
    // Raises the click event directly rather than through pointer input, so the handlers are
    // reached even when the button is hidden. What refuses the click must then be the screen's own
    // checks.
    void ClickPath(PathSide side) { PathObject(side).GetComponent<engine::Button>()->onClick.Raise(); }

    // On the map at the fork, the train at its start point.
    void OpenPathsAtTheFork() {
        game->SetGameState(GameStates::PathSelection);
        // Entering the map sends the train rolling to the fork's start point, and Play is refused
        // until it has arrived.
        Settle();
        written.clear();
    }
    // Back on the map after the first room of the two-room path.
    void OpenPathsMidPath() {
        OpenPathsAtTheFork();
        ClickPath(PathSide::Left);  // option 0 of two: the two-room path
        pathPlay->onClick.Raise();
        Settle();
        game->StartLevel();
        Frames(1);
        // Play closed the map by writing Transitioning. Opening it again now, with room 0 current,
        // is what makes the screen set off by itself.
        game->SetGameState(GameStates::PathSelection);
        // The screen's own delay is already one frame old when the helper returns, so timing
        // checks after it leave a margin.
        Frames(1);
        written.clear();
    }
};

// No path has a negative index, so one integer can state both whether a button shows and which
// path it carries.
constexpr int kPathButtonHidden = -1;

TEST(PathSelectionScreen, ShowsAButtonForEachPathOnItsSide) {
    struct Case {
        int paths;
        std::optional<PathSide> withoutComponent;
        std::array<int, 3> shown;  // path of the Left, Centre, Right button; kPathButtonHidden when hidden
    };
    // Three paths put path 0 in the centre, 1 on the left and 2 on the right; two use the outer
    // buttons and one uses the centre. With four, the buttons take paths 0, 1 and 2 from left to
    // right and the fourth gets none. A side without its component stays hidden, and its path does
    // not move to another button.
    const Case cases[] = {
        {3, {}, {1, 0, 2}},
        {2, {}, {0, kPathButtonHidden, 1}},
        {1, {}, {kPathButtonHidden, 0, kPathButtonHidden}},
        {0, {}, {kPathButtonHidden, kPathButtonHidden, kPathButtonHidden}},
        {4, {}, {0, 1, 2}},
        {3, PathSide::Centre, {1, kPathButtonHidden, 2}},
        {2, PathSide::Right, {0, kPathButtonHidden, kPathButtonHidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paths << " paths, without a component on "
                                        << (c.withoutComponent ? engine::EnumName(*c.withoutComponent) : "none"));
        StateScreenOptions options;
        options.spawnLevel = false;
        options.pathCount = c.paths;
        options.sideWithoutComponent = c.withoutComponent;
        StateScreenRig rig(options);
        // Shown before the opening: it must hide what does not belong.
        for (engine::GameObject* object : rig.pathObjects) object->SetActive(true);
        rig.game->SetGameState(GameStates::PathSelection);
        ASSERT_TRUE(rig.paths->IsOpen());
        for (const PathSide side : {PathSide::Left, PathSide::Centre, PathSide::Right}) {
            SCOPED_TRACE(engine::EnumName(side));
            const int expected = c.shown[static_cast<std::size_t>(side)];
            EXPECT_EQ(rig.PathObject(side).activeSelf(), expected != kPathButtonHidden);
            // A hidden button's index is not checked: its object may be the one without the
            // component, where there is nothing to ask.
            if (expected != kPathButtonHidden) {
                EXPECT_EQ(rig.PathObject(side).GetComponent<PathSelectionButton>()->GetPathIndex(), expected);
            }
        }
    }
}

TEST(PathSelectionScreen, ThePlayButtonShowsOnceAPathIsChosenAndTheBannerUntilARoomIsCurrent) {
    StateScreenRig rig;
    // Both objects are first put in the opposite of the expected state, so the checks pass only if
    // opening the screen really sets them.
    rig.pathPlay->gameObject().SetActive(true);
    rig.banner->SetActive(false);
    rig.OpenPathsAtTheFork();
    EXPECT_FALSE(rig.pathPlay->gameObject().activeSelf()) << "no path chosen yet";
    EXPECT_TRUE(rig.banner->activeSelf());

    rig.level->SelectPath(1);  // chosen elsewhere than on the screen: the event alone refreshes it
    EXPECT_TRUE(rig.pathPlay->gameObject().activeSelf());
    EXPECT_TRUE(rig.banner->activeSelf());

    // The rig is reused: the fork is opened again and Left replaces the earlier choice of path 1
    // before the train leaves.
    rig.OpenPathsMidPath();
    ASSERT_NE(rig.level->GetCurrentRoom(), nullptr);
    EXPECT_FALSE(rig.pathPlay->gameObject().activeSelf()) << "a room is current";
    EXPECT_FALSE(rig.banner->activeSelf());
    for (engine::GameObject* object : rig.pathObjects) EXPECT_FALSE(object->activeSelf()) << object->name();
}

TEST(PathSelectionScreen, APathButtonSelectsItsPathAndPlaySetsOffOnce) {
    StateScreenRig rig;
    rig.OpenPathsAtTheFork();
    // With two options the right button carries path 1 and the left one path 0. The second click
    // replaces the first choice, and neither writes a game state.
    rig.ClickPath(PathSide::Right);
    EXPECT_EQ(rig.level->GetSelectedPathIndex(), 1);
    rig.ClickPath(PathSide::Left);
    EXPECT_EQ(rig.level->GetSelectedPathIndex(), 0);
    EXPECT_TRUE(rig.written.empty());

    rig.pathPlay->onClick.Raise();
    EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning});
    EXPECT_TRUE(rig.level->IsMoving());
    rig.Settle();
    EXPECT_EQ(rig.level->GetCurrentRoomIndex(), 0);
    // Still a single entry after the arrival, so the train set off once and reaching the room
    // wrote no further state.
    EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning});
}

TEST(PathSelectionScreen, ButtonsDoNothingWhilePausedMovingOrClosing) {
    StateScreenRig rig;
    // It stays on screen a moment after its state ends.
    rig.paths->m_Fading = true;
    // MakeScreen turned the effects off, so both settings are needed for the object to stay active
    // after its state has ended.
    rig.paths->m_CloseEffects = ScreenEffectOptions::Animation;
    rig.game->SetGameState(GameStates::PathSelection);
    rig.Frames(1);
    ASSERT_TRUE(rig.level->IsMoving()) << "the train rolls to the fork's start point";
    // The choice of path 1 is accepted even while the train rolls, and later checks expect it to
    // be still in force. It is Play that must be refused here.
    rig.ClickPath(PathSide::Right);
    rig.pathPlay->onClick.Raise();
    rig.Frames(1);
    // The index stays at -2 until the train leaves the fork; a departure would lead it to room 0.
    EXPECT_EQ(rig.level->GetCurrentRoomIndex(), -2) << "set off while still on the way";
    rig.Settle();
    rig.written.clear();

    rig.game->PauseTheGame();
    // Left would change the choice to path 0, so an index still at 1 shows that the click was
    // ignored.
    rig.ClickPath(PathSide::Left);
    rig.pathPlay->onClick.Raise();
    EXPECT_EQ(rig.level->GetSelectedPathIndex(), 1) << "chose a path while paused";
    EXPECT_EQ(rig.level->GetCurrentRoomIndex(), -2) << "set off while paused";
    rig.game->ResumeTheGame();
    // Pausing and resuming announce states of their own, which must not mix with the departure
    // checked next.
    rig.written.clear();

    rig.pathPlay->onClick.Raise();
    ASSERT_EQ(rig.written, std::vector{GameStates::Transitioning});
    ASSERT_TRUE(rig.paths->gameObject().activeSelf()) << "still fading out";
    rig.ClickPath(PathSide::Left);
    EXPECT_EQ(rig.level->GetSelectedPathIndex(), 1) << "a closing screen changed the path under way";
}

// Follows the screen's own timeline, measured from its opening: the camera switches after 0.1 s
// and the train sets off after 2 s. It runs with and without a CameraManager, because the
// departure must not depend on one.
TEST(PathSelectionScreen, OpenedMidPathItSetsOffByItself) {
    for (const bool withCamera : {false, true}) {
        SCOPED_TRACE(withCamera ? "with a camera manager" : "without a camera manager");
        StateScreenOptions options;
        options.withCamera = withCamera;
        StateScreenRig rig(options);
        rig.OpenPathsMidPath();
        ASSERT_TRUE(rig.paths->IsOpen());
        ASSERT_EQ(rig.level->GetCurrentRoomIndex(), 0);
        if (withCamera) {
            rig.Frames(1);
            EXPECT_EQ(rig.pathCamera->priority, 1);
            EXPECT_EQ(rig.travelCamera->priority, 0) << "the switch came before 0.1 s";
            rig.Seconds(0.1);
            EXPECT_EQ(rig.travelCamera->priority, 1) << "the travel camera takes over after 0.1 s";
            EXPECT_EQ(rig.pathCamera->priority, 0);
        }
        // Without cameras this makes 1.8 s plus the helper's frame; with them, 1.9 s plus two
        // frames. Both stay below 2 s, and the next 0.2 s carries both past it.
        rig.Seconds(1.8);
        EXPECT_TRUE(rig.written.empty()) << "set off before 2 s";
        rig.Seconds(0.2);
        EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning});
        rig.Settle();
        EXPECT_EQ(rig.level->GetCurrentRoomIndex(), 1) << "one step on, to the path's second room";
        // Longer than the 2 s delay, so a second start left pending would show up as another
        // entry.
        rig.Seconds(2.5);
        EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning});
    }
}

TEST(PathSelectionScreen, HeldAtTwoSecondsItSetsOffOnceTheHoldEnds) {
    StateScreenRig rig;
    rig.OpenPathsMidPath();
    // A hold that writes no state, so nothing opens the screen again after it.
    GameManager::isGamePause = true;
    // Goes past the 2 s mark while held, so the start falls due at a moment when it cannot run.
    rig.Seconds(2.5);
    EXPECT_TRUE(rig.written.empty()) << "nothing sets off while the game is held";
    GameManager::isGamePause = false;
    // Two frames are far too short for a new 2 s wait, so this passes only if the overdue start
    // was kept and not begun again.
    rig.Frames(2);
    EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning}) << "it sets off as soon as it can, not never";
}

// Here the map is the initial state, so the path screen opens while the scene starts and not
// through a later state change. It must still find the saved room current and start its delay.
TEST(PathSelectionScreen, ARunStartingInASavedRoomSetsOffByItself) {
    StateScreenOptions options;
    options.savedInTheFirstRoom = true;
    StateScreenRig rig(options);
    ASSERT_TRUE(rig.paths->IsOpen()) << "the run starts on the map";
    ASSERT_NE(rig.level->GetCurrentRoom(), nullptr);
    EXPECT_FALSE(rig.pathPlay->gameObject().activeSelf());
    EXPECT_FALSE(rig.banner->activeSelf());
    rig.Seconds(1.5);
    EXPECT_TRUE(rig.written.empty());
    rig.Seconds(1.0);
    EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning});
    rig.Settle();
    EXPECT_EQ(rig.level->GetCurrentRoomIndex(), 1);
}

TEST(PathSelectionScreen, ClosedBeforeTwoSecondsItStartsNothing) {
    StateScreenOptions options;
    options.withCamera = true;
    StateScreenRig rig(options);
    // Still on screen for a while after it closes.
    rig.paths->m_Fading = true;
    rig.paths->m_CloseEffects = ScreenEffectOptions::Animation;
    rig.OpenPathsMidPath();
    // Leaves the map one frame after it opened, while both the 0.1 s camera switch and the 2 s
    // departure are still pending.
    rig.game->SetGameState(GameStates::Playing);
    rig.written.clear();
    // Outlasts both delays, so either one would have fired if closing had not cancelled it.
    rig.Seconds(3.0);
    EXPECT_TRUE(rig.written.empty());
    EXPECT_EQ(rig.level->GetCurrentRoomIndex(), 0);
    EXPECT_EQ(rig.travelCamera->priority, 0) << "the camera switched for a closed screen";

    // Reopened twice in a row (a resume reopens it): it still sets off once.
    rig.game->SetGameState(GameStates::PathSelection);
    rig.Seconds(1.0);
    rig.game->PauseTheGame();
    rig.game->ResumeTheGame();
    rig.written.clear();
    // Now 2.5 s have passed since the first opening but only 1.5 s since the resume, so only a
    // leftover first delay could have fired. Another 0.6 s brings the second opening to 2.1 s, and
    // exactly one departure is expected.
    rig.Seconds(1.5);
    EXPECT_TRUE(rig.written.empty()) << "the first opening's start ran after a reopening";
    rig.Seconds(0.6);
    EXPECT_EQ(rig.written, std::vector{GameStates::Transitioning});
}

TEST(PathSelectionScreen, TheDumpShowsWhatTheScreenShows) {
    StateScreenRig rig;
    EXPECT_TRUE(engine::Automation::Dump()["ui"]["paths"].is_null()) << "no path selection screen open";
    rig.OpenPathsAtTheFork();
    rig.ClickPath(PathSide::Right);
    // A dump is a snapshot, so it is taken after the click and again once the map has been
    // reopened further on.
    const engine::Json shown = engine::Automation::Dump()["ui"]["paths"];
    EXPECT_EQ(shown["Left"], engine::Json({{"shown", true}, {"path", 0}}));
    // A hidden button reports null for its path instead of an index it may still hold.
    EXPECT_EQ(shown["Centre"], engine::Json({{"shown", false}, {"path", nullptr}}));
    EXPECT_EQ(shown["Right"], engine::Json({{"shown", true}, {"path", 1}}));
    EXPECT_EQ(shown["play"], true);
    EXPECT_EQ(shown["banner"], true);

    rig.OpenPathsMidPath();
    const engine::Json midPath = engine::Automation::Dump()["ui"]["paths"];
    EXPECT_EQ(midPath["Left"]["shown"], false);
    EXPECT_EQ(midPath["play"], false);
    EXPECT_EQ(midPath["banner"], false);
}

// The screens as a content file sets them up, the inherited fields included.
TEST(StateScreensFromContent, TakeTheirFieldsFromTheFile) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "railguard-state-screens-content";
    // A failed ASSERT leaves the test before the clean-up at its end, so files from an earlier run
    // may still be here.
    fs::remove_all(root);
    fs::create_directories(root / "templates");
    // A project without scenes, so the objects checked below come only from the instantiated
    // template.
    std::ofstream(root / "project.json") << R"({ "scenes": [] })";
    // Values starting with "#" name an object by its id within the same template, and may point to
    // children written further down. Depending on the field's type, the reference ends up as the
    // object itself, as with the banner, or as its component, as with the buttons.
    std::ofstream(root / "templates/Screens.json") << R"({ "root": { "name": "Screens", "children": [
      { "name": "Home", "components": [{ "type": "CanvasGroup" },
          { "type": "HomeScreen", "fields": { "m_Screen": "Idle", "m_pauseGame": false, "_playButton": "#home-play" } }],
        "children": [{ "name": "Play", "id": "home-play", "components": [{ "type": "UiRect" }, { "type": "Button" }] }] },
      { "name": "Paths", "components": [{ "type": "CanvasGroup" },
          { "type": "PathSelectionScreen", "fields": { "m_Screen": "PathSelection", "m_Fading": true,
              "_playButton": "#paths-play", "SelectAPath": "#banner", "LeftSelectionButton": "#left",
              "CenterSelectionButton": "#centre", "RightSelectionButton": "#right" } }],
        "children": [
          { "name": "Play", "id": "paths-play", "components": [{ "type": "UiRect" }, { "type": "Button" }] },
          { "name": "Banner", "id": "banner" },
          { "name": "Left", "id": "left", "components": [{ "type": "UiRect" }, { "type": "Button" },
              { "type": "PathSelectionButton", "fields": { "pathIndex": 5 } }] },
          { "name": "Centre", "id": "centre" },
          { "name": "Right", "id": "right" }] },
      { "name": "Fail", "components": [{ "type": "CanvasGroup" },
          { "type": "FailScreen", "fields": { "m_Screen": "GameOver", "m_RetryButton": "#retry" } }],
        "children": [{ "name": "Retry", "id": "retry", "components": [{ "type": "UiRect" }, { "type": "Button" }] }] },
      { "name": "Win", "components": [{ "type": "CanvasGroup" },
          { "type": "WinScreen", "fields": { "m_Screen": "GameComplete", "m_NextLevel": "#next" } }],
        "children": [{ "name": "Next", "id": "next", "components": [{ "type": "UiRect" }, { "type": "Button" }] }] },
      { "name": "Reward", "components": [{ "type": "CanvasGroup" },
          { "type": "RewardScreen", "fields": { "m_Screen": "Reward", "m_pauseGame": false } }] }
    ] } })";

    engine::EngineOptions options;
    options.assetsRoot = root;
    engine::Engine engine(std::move(options));
    engine::Content* content = engine.Find<engine::Content>();
    engine::GameObject* made = content->Instantiate(content->LoadTemplate("templates/Screens.json"));
    ASSERT_NE(made, nullptr);
    // Finds a direct child of the template's root by name; the names passed must match those in
    // the text above.
    const auto child = [&](const char* name) -> engine::GameObject& {
        return made->transform().Find(name)->gameObject();
    };
    const auto inner = [&](const char* screen, const char* name) -> engine::GameObject& {
        return child(screen).transform().Find(name)->gameObject();
    };
    const auto buttonOf = [&](const char* screen, const char* name) {
        return inner(screen, name).GetComponent<engine::Button>();
    };

    const auto* home = child("Home").GetComponent<HomeScreen>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->m_Screen, GameStates::Idle);
    EXPECT_FALSE(home->m_pauseGame);
    // Compares addresses: the field must point to the button inside this very instance, not merely
    // to some button.
    EXPECT_EQ(home->_playButton.get(), buttonOf("Home", "Play"));

    const auto* paths = child("Paths").GetComponent<PathSelectionScreen>();
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->m_Screen, GameStates::PathSelection);
    EXPECT_TRUE(paths->m_Fading);
    EXPECT_EQ(paths->_playButton.get(), buttonOf("Paths", "Play"));
    EXPECT_EQ(paths->SelectAPath.get(), &inner("Paths", "Banner"));
    ASSERT_NE(paths->LeftSelectionButton.get(), nullptr);
    // The screen has not been opened, so no path has been handed out and the 5 can only come from
    // the file.
    EXPECT_EQ(paths->LeftSelectionButton->GetComponent<PathSelectionButton>()->GetPathIndex(), 5);
    EXPECT_EQ(paths->CenterSelectionButton->name(), "Centre");
    EXPECT_EQ(paths->RightSelectionButton->name(), "Right");

    const auto* fail = child("Fail").GetComponent<FailScreen>();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->m_Screen, GameStates::GameOver);
    EXPECT_EQ(fail->m_RetryButton.get(), buttonOf("Fail", "Retry"));
    const auto* win = child("Win").GetComponent<WinScreen>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->m_Screen, GameStates::GameComplete);
    EXPECT_EQ(win->m_NextLevel.get(), buttonOf("Win", "Next"));
    const auto* reward = child("Reward").GetComponent<RewardScreen>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->m_Screen, GameStates::Reward);
    EXPECT_FALSE(reward->m_pauseGame);
    fs::remove_all(root);
}

// The same click is tried twice, first while paused and then after resuming, so the pause is the
// only difference between being ignored and moving on.
TEST(HomeScreen, PlayGoesToPathSelectionButNotWhilePaused) {
    StateScreenRig rig;
    ASSERT_TRUE(rig.home->IsOpen());
    rig.game->PauseTheGame();
    // Drops what the pause itself announced, so that an empty list means the click wrote nothing.
    rig.written.clear();
    rig.homePlay->onClick.Raise();
    EXPECT_TRUE(rig.written.empty());
    rig.game->ResumeTheGame();
    rig.written.clear();

    rig.homePlay->onClick.Raise();
    EXPECT_EQ(rig.written, std::vector{GameStates::PathSelection});
    EXPECT_FALSE(rig.home->IsOpen());
    EXPECT_TRUE(rig.paths->IsOpen());
}

TEST(FailScreen, OpeningWipesTheProgressAndRetryReloads) {
    StateScreenRig rig;
    GameData* data = DataManager::GetGameData();
    ASSERT_NE(data, nullptr);
    // Two different non-zero values, so that wiping one counter and keeping the other can be told
    // apart.
    data->SetCurrentLevel(4);
    data->SetCurrentGameLevel(3);
    rig.game->LevelFailed();
    ASSERT_TRUE(rig.fail->IsOpen());
    EXPECT_EQ(data->CurrentLevel(), 0) << "the player's level survived the failure";
    EXPECT_EQ(data->CurrentGameLevel(), 3) << "the count of completed levels is kept";

    // Opening the screen has already set the level to 0. A new value is needed to show that Retry
    // does not wipe it a second time.
    data->SetCurrentLevel(2);
    rig.written.clear();
    rig.retry->onClick.Raise();
    EXPECT_EQ(rig.written, std::vector{GameStates::Idle}) << "the reload writes the initial state";
    EXPECT_EQ(data->CurrentLevel(), 2) << "a retry only reloads";
    EXPECT_TRUE(rig.home->IsOpen());
}

TEST(WinScreen, NextLevelResetsTheProgressAndReloads) {
    StateScreenRig rig;
    GameData* data = DataManager::GetGameData();
    ASSERT_NE(data, nullptr);
    rig.game->LevelCompleted();
    ASSERT_TRUE(rig.win->IsOpen());
    // Set only after the win screen has opened, so the 0 expected below must come from the Next
    // button and not from the opening.
    data->SetCurrentLevel(4);
    rig.written.clear();

    rig.next->onClick.Raise();
    EXPECT_EQ(rig.written, std::vector{GameStates::Idle});
    EXPECT_EQ(data->CurrentLevel(), 0) << "the move to the next level keeps the progress";
    rig.written.clear();
    // The button's screen is closed by now, but the click still reaches the handler, which must
    // check for that and neither reload nor write a state.
    rig.next->onClick.Raise();
    EXPECT_TRUE(rig.written.empty()) << "a closed win screen moved on";
}

TEST(RewardScreen, OpensAndClosesWithItsState) {
    StateScreenRig rig;
    // No frame is stepped between writing the state and checking: with the effects off, opening
    // and closing finish inside SetGameState.
    rig.game->SetGameState(GameStates::Reward);
    EXPECT_TRUE(rig.reward->IsOpen());
    rig.game->SetGameState(GameStates::Idle);
    EXPECT_FALSE(rig.reward->IsOpen());
}

}  // namespace
