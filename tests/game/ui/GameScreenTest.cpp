/*
 * Plays rooms from a fixture and checks what the room display shows for them. Entering a room sets
 * it up, switches the game to Playing, which opens the screen, and then reports the transition as
 * over, which starts the room. From there the room manager raises its static events for rooms,
 * waves and kills, the screen updates its labels, sliders and panels, and the tests read those
 * back. The order in Enter matters, because the screen listens only while it is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UIManager.h"

namespace {

// The room display as the Playing screen of a small scene over the rooms
// fixture, with the room runtime that plays those rooms.
class RoomDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/rooms";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        // Done before the scene is built, so the enemy data is in place when the first frame runs.
        // The rest is left null or empty.
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                content->Load<EnemiesData>("data/Enemies.json"), {}, {});
        engine::Scene& scene = engine_->scene();
        {
            // The inner block ends the batch before the Step below, so the first frame runs on a
            // scene that is complete and wired.
            engine::Scene::Batch batch(scene);
            Populate(scene);
        }
        engine_->Step();
    }
    // The data is held statically and would outlive this test. It is cleared here while the engine
    // that loaded it still exists.
    void TearDown() override { DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}); }

    // Builds the managers, the display and two plain neighbouring screens, and links them through
    // their public fields as a scene file would.
    void Populate(engine::Scene& scene) {
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();

        manager = &scene.CreateObject("RoomManager").AddComponent<RoomManager>();
        manager->enemyTemplate = content->LoadTemplate("templates/Enemy.json");
        engine::GameObject& station = scene.CreateObject("Repair");
        repairButton = &scene.CreateObject("Button", &station.transform()).AddComponent<engine::Button>();
        manager->repairStationUI = &station;
        manager->repairButton = repairButton;

        engine::GameObject& canvas = scene.CreateObject("Screens Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Switched off before any screen is created under it, so nothing below is active in the
        // hierarchy while its fields are still being filled.
        canvas.SetActive(false);
        engine::GameObject& object = scene.CreateObject("Playing Screen", &canvas.transform());
        object.AddComponent<engine::UiRect>();
        object.AddComponent<engine::CanvasGroup>();
        screen = &object.AddComponent<GameScreen>();
        screen->m_Screen = GameStates::Playing;
        screen->m_pauseGame = false;
        // Tests read isOpen straight after a state change with no frame in between, so the screen
        // opens and closes without effects.
        screen->m_OpenEffects = screen->m_CloseEffects = ScreenEffectOptions::None;
        object.SetActive(false);
        Build(object);

        // The screens of the states around Playing, so that leaving it closes the display.
        std::vector<engine::Ref<ScreenBaseGameState>> group = {screen};
        for (GameStates state : {GameStates::PathSelection, GameStates::Transitioning}) {
            engine::GameObject& other = scene.CreateObject(std::string(engine::EnumName(state)), &canvas.transform());
            other.AddComponent<engine::UiRect>();
            other.AddComponent<engine::CanvasGroup>();
            auto& plain = other.AddComponent<ScreenBaseGameState>();
            plain.m_Screen = state;
            plain.m_pauseGame = false;
            plain.m_OpenEffects = plain.m_CloseEffects = ScreenEffectOptions::None;
            other.SetActive(false);
            group.push_back(&plain);
        }
        ScreenManager& screens = scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
        // All three screens share one group on one canvas, which is what makes a change to another
        // state close the display.
        screens.canvasScreenGroupsGameSate = {{&canvas, group}};
        scene.CreateObject("UIManager").AddComponent<UIManager>();

        RoomManager::OnRoomCompleted += [this](RoomData*) { ++completions; };
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = engine_->scene().CreateObject(name, &parent.transform());
        child.AddComponent<engine::UiRect>();
        return child;
    }
    engine::UiText* Text(engine::GameObject& parent, const std::string& name) {
        return &Child(parent, name).AddComponent<engine::UiText>();
    }
    // A banner as it is before its first flight: switched off, transparent, and at offset (10,
    // 240). The banner test expects it to return to exactly this place, so the two must be changed
    // together.
    engine::GameObject& Banner(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& banner = Child(parent, name);
        banner.GetComponent<engine::UiRect>()->offset = {10.0f, 240.0f};
        banner.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
        banner.AddComponent<engine::LayoutElement>();
        banner.SetActive(false);
        return banner;
    }
    // Gives the screen every part it refers to. The panel and banner names are the same strings
    // the tests expect from ActivePanel and from the dump, such as "Combat" and "New Wave".
    void Build(engine::GameObject& root) {
        screen->roomNameText = Text(root, "Name");
        screen->roomDescriptionText = Text(root, "Caption");
        screen->roomIcon = &Child(root, "Icon").AddComponent<engine::UiImage>();
        engine::GameObject& combat = Child(root, "Combat");
        screen->combatRoomPanel = &combat;
        screen->waveNumberText = Text(combat, "Wave");
        screen->waveProgressSlider = &Child(combat, "Progress").AddComponent<engine::Slider>();
        engine::GameObject& normal = Child(combat, "Normal");
        engine::GameObject& elite = Child(combat, "Elite");
        engine::GameObject& boss = Child(combat, "Boss");
        screen->normalEnemyCounter = &normal;
        screen->eliteEnemyCounter = &elite;
        screen->bossEnemyCounter = &boss;
        screen->normalEnemyCountText = Text(normal, "Count");
        screen->eliteEnemyCountText = Text(elite, "Count");
        screen->bossEnemyCountText = Text(boss, "Count");
        engine::GameObject& repair = Child(root, "Repair");
        screen->repairRoomPanel = &repair;
        screen->repairRoomSlider = &Child(repair, "Progress").AddComponent<engine::Slider>();
        screen->repairRoomTimer = Text(repair, "Timer");
        screen->luckyRoomPanel = &Child(root, "Lucky");
        screen->armoryRoomPanel = &Child(root, "Armory");
        screen->mysteryRoomPanel = &Child(root, "Mystery");
        screen->newWaveNotif = &Banner(root, "New Wave");
        screen->waveDefeatedNotif = &Banner(root, "Wave Defeated");
    }

    RoomData* Room(const std::string& name) { return content->Load<RoomData>("data/rooms/" + name + ".json"); }

    // Set up, played once the transition is over; the screen opens with Playing.
    void Enter(const std::string& name) {
        // The completed mark sits on the loaded room data. Clearing it lets one test enter the
        // same room several times.
        Room(name)->setIsRoomCompleted(false);
        manager->SetupRoom(Room(name));
        // The state changes first, so the screen is open and has added its handlers when the
        // transition event starts the room and its first wave.
        game->SetGameState(GameStates::Playing);
        TransitionScreen::OnTransitionComplete.Raise();
        engine_->Step();
    }
    // PathSelection has its own screen in the group, so this closes the display.
    void Leave() { game->SetGameState(GameStates::PathSelection); }
    void Seconds(double seconds) { engine_->RunSeconds(seconds); }

    // Kills one enemy of that type, the first one tracked. It returns right after Die, since a
    // death may change the list being walked.
    void Kill(EnemyType type) {
        for (EnemyAIController* enemy : manager->TrackedEnemies()) {
            if (enemy->enemyType == type) {
                enemy->Die();
                return;
            }
        }
        // FAIL marks the test as failed but returns only from this helper; the calling test
        // carries on.
        FAIL() << "no living enemy of type " << engine::EnumName(type);
    }

    // An unset text gives "(none)", which shows up as an ordinary mismatch in a comparison instead
    // of a crash.
    std::string Shown(const engine::Ref<engine::UiText>& text) const { return text ? text->text : "(none)"; }
    // In the order normal, elite, boss, the same as CountersShown.
    std::vector<std::string> Counts() const {
        return {Shown(screen->normalEnemyCountText), Shown(screen->eliteEnemyCountText),
                Shown(screen->bossEnemyCountText)};
    }
    // Reads each counter's own flag, so a closed screen or a hidden panel above it does not change
    // the result.
    std::vector<bool> CountersShown() const {
        return {screen->normalEnemyCounter->activeSelf(), screen->eliteEnemyCounter->activeSelf(),
                screen->bossEnemyCounter->activeSelf()};
    }
    float Progress() const { return screen->waveProgressSlider->value; }
    // The handlers now on the five room events. The fixture's own completion counter is among
    // them, so a result is meaningful only against an earlier count, not against zero.
    std::size_t Handlers() const {
        return RoomManager::OnRoomStarted.Count() + RoomManager::OnRoomCompleted.Count() +
               RoomManager::OnWaveStarted.Count() + RoomManager::OnWaveCompleted.Count() +
               RoomManager::OnEnemyKilled.Count();
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    GameManager* game = nullptr;
    RoomManager* manager = nullptr;
    engine::Button* repairButton = nullptr;
    GameScreen* screen = nullptr;
    int completions = 0;
};

TEST_F(RoomDisplay, EachKindOfRoomHasItsCaptionAndItsPanel) {
    // The last row tells the sources apart: the file is "Ranks", the name shown is "Crossing", and
    // the caption and panel follow the room's kind, elite.
    const struct {
        const char* room;
        const char* name;
        const char* caption;
        const char* panel;
    } cases[] = {{"Combat", "Combat", "Combat Room", "Combat"},     {"Elite", "Elite", "Elite Room", "Combat"},
                 {"Boss", "Boss", "Boss Room", "Combat"},           {"Repair", "Repair", "Repair Room", "Repair"},
                 {"Lucky", "Lucky", "Lucky Room", "Lucky"},         {"Armory", "Armory", "Armory Room", "Armory"},
                 {"Mystery", "Mystery", "Mystery Room", "Mystery"}, {"Ranks", "Crossing", "Elite Room", "Combat"}};
    for (const auto& c : cases) {
        Enter(c.room);
        EXPECT_EQ(Shown(screen->roomNameText), c.name) << c.room;
        EXPECT_EQ(Shown(screen->roomDescriptionText), c.caption) << c.room;
        EXPECT_EQ(screen->ActivePanel(), c.panel) << c.room;
        // ActivePanel reports one name, so the flags are counted as well to catch a panel left on
        // from the room before.
        int shown = 0;
        for (const auto* panel : {&screen->combatRoomPanel, &screen->repairRoomPanel, &screen->luckyRoomPanel,
                                  &screen->armoryRoomPanel, &screen->mysteryRoomPanel}) {
            shown += (*panel)->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1) << c.room << ": one panel at a time";
        Leave();
    }
}

TEST_F(RoomDisplay, CountersFollowTheWaveAndItsKillsByRank) {
    Enter("Ranks");
    EXPECT_EQ(screen->roomIcon->sprite.path(), "textures/ui/room_elite.png") << "the room's own icon";
    // Two normal, one special (counted as normal), two elites and the wave's boss.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(CountersShown(), (std::vector<bool>{true, true, true}));
    // The total includes the special enemy and the boss: 2 + 1 + 2 + 1.
    EXPECT_EQ(screen->totalEnemiesInWave, 6);
    EXPECT_EQ(Shown(screen->waveNumberText), "Wave 1/3");
    EXPECT_FLOAT_EQ(Progress(), 1.0f);

    Kill(EnemyType::Elite);
    Kill(EnemyType::Normal);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "1", "1"}));
    Kill(EnemyType::Special);
    // The special was counted into the 3 normals at the start, yet its death leaves that counter
    // alone; only the slider takes it into account.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "1", "1"})) << "a special kill moves no counter";
    Kill(EnemyType::Boss);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "1", "0"}));
    // Four of the six are dead, the special included, so a third of the bar is left.
    EXPECT_NEAR(Progress(), 1.0f - 4.0f / 6.0f, 1e-5f);
    EXPECT_EQ(CountersShown(), (std::vector<bool>{true, true, true})) << "counters stay until the next wave";

    // A kill past a counter's end leaves it at 0 and still moves the slider.
    RoomManager::OnEnemyKilled.Raise(EnemyType::Boss);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "1", "0"}));
    // The raised event is the fifth kill heard. The slider goes by kill events and not by the
    // enemies still alive.
    EXPECT_NEAR(Progress(), 1.0f / 6.0f, 1e-5f);
}

TEST_F(RoomDisplay, TheSecondWaveIsCountedAfresh) {
    Enter("Ranks");
    manager->DebugKillAllEnemies();
    // The two waits place the next wave between 0.3 and 0.8 s after the last death.
    Seconds(0.3);
    EXPECT_EQ(Shown(screen->waveNumberText), "Wave 1/3") << "not before the time between waves";
    Seconds(0.5);
    EXPECT_EQ(Shown(screen->waveNumberText), "Wave 2/3");
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "1", "0"}));
    // A counter that starts the wave at 0 is hidden, unlike one that is brought down to 0 by
    // kills.
    EXPECT_EQ(CountersShown(), (std::vector<bool>{true, true, false})) << "no boss in this wave";
    EXPECT_EQ(screen->totalEnemiesInWave, 2);
    EXPECT_FLOAT_EQ(Progress(), 1.0f);
    Kill(EnemyType::Elite);
    EXPECT_FLOAT_EQ(Progress(), 0.5f);

    // A wave the room does not have changes nothing.
    RoomManager::OnWaveStarted.Raise(3);
    // Wave numbers in the event start at 0: a room with three waves has 0 to 2, so 3 is one past
    // the end and is ignored.
    EXPECT_EQ(Shown(screen->waveNumberText), "Wave 2/3");
    // The elite counter is at 0 from the kill above, not because of the ignored event.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_FLOAT_EQ(Progress(), 0.5f);
}

TEST_F(RoomDisplay, BannersFlyInOnRealTimeAndGoAgain) {
    Enter("Ranks");
    engine::GameObject& banner = *screen->newWaveNotif;
    const auto* rect = banner.GetComponent<engine::UiRect>();
    const auto* group = banner.GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(banner.activeSelf()) << "the first wave's banner";
    // The banner flies in by shrinking to scale 1, and takes itself out of the layout meanwhile so
    // that the layout does not place it.
    EXPECT_GT(banner.transform().localScale().x, 2.0f) << "it starts large";
    EXPECT_TRUE(banner.GetComponent<engine::LayoutElement>()->ignoreLayout);

    engine::Time::SetScale(0.0f);  // a held game does not hold the banner
    // About 1.2 s of frames: the flight is over and the banner rests at full alpha.
    for (int frame = 0; frame < 70; ++frame) engine_->Step();
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_NEAR(banner.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rect->offset.x, 10.0f, 1e-3f);
    EXPECT_NEAR(rect->offset.y, 240.0f, 1e-3f) << "back at its place";
    // About 3.7 s in all, past the 2.9 s the banner lives. It must leave its scale, alpha and
    // layout flag ready for the next showing.
    for (int frame = 0; frame < 150; ++frame) engine_->Step();
    EXPECT_FALSE(banner.activeSelf()) << "gone about 2.9 s after it came";
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(banner.transform().localScale().x, 1.0f);
    EXPECT_FALSE(banner.GetComponent<engine::LayoutElement>()->ignoreLayout);
    // The scale is static, and the waits below need game time to move again.
    engine::Time::SetScale(1.0f);

    EXPECT_FALSE(screen->waveDefeatedNotif->activeSelf());
    manager->DebugKillAllEnemies();
    Seconds(0.2);
    EXPECT_TRUE(screen->waveDefeatedNotif->activeSelf()) << "a cleared wave has its banner";
    // Together with the 0.2 s before, longer than the banner's life of about 2.9 s.
    Seconds(3.0);
    EXPECT_FALSE(screen->waveDefeatedNotif->activeSelf());
}

TEST_F(RoomDisplay, TheRepairCountdownEndsTheRoomOnce) {
    Enter("Repair");
    EXPECT_EQ(Shown(screen->repairRoomTimer), "Repair Time: 15.0s");
    EXPECT_NEAR(screen->repairRoomSlider->value, 1.0f, 0.01f);
    Seconds(7.5);
    const std::string half = Shown(screen->repairRoomTimer);
    // At the halfway point the rounding to one decimal may fall either way, depending on the
    // frames already run, so both texts are accepted.
    EXPECT_TRUE(half == "Repair Time: 7.5s" || half == "Repair Time: 7.4s") << half;
    EXPECT_NEAR(screen->repairRoomSlider->value, 0.5f, 0.01f);

    // Closing and opening the screen again neither stops nor doubles the countdown.
    game->SetGameState(GameStates::Transitioning);
    EXPECT_FALSE(screen->isOpen);
    Seconds(1.0);
    game->SetGameState(GameStates::Playing);
    EXPECT_TRUE(screen->isOpen);
    // 7.5 + 1.0 + 6.6 = 15.1 s: the countdown of 15 s is over, but the room ends half a second
    // later. Had the second without the screen not counted, the timer would still be running here.
    Seconds(6.6);
    EXPECT_EQ(Shown(screen->repairRoomTimer), "Repair Time Over");
    EXPECT_FLOAT_EQ(screen->repairRoomSlider->value, 0.0f);
    EXPECT_EQ(completions, 0) << "half a second after the time is over";
    Seconds(0.5);
    EXPECT_TRUE(manager->IsRoomCompleted());
    EXPECT_EQ(completions, 1);
    // Longer than a whole countdown, so a second one started by reopening the screen would have
    // ended the room again by now.
    Seconds(20.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(RoomDisplay, ACountdownEndsItsOwnRoomOnlyAndGoesOnWhileTheScreenIsClosed) {
    Enter("Repair");
    game->SetGameState(GameStates::Transitioning);
    // Past the 15 s countdown and the half second after it, all with the display closed.
    Seconds(16.0);
    EXPECT_EQ(completions, 1) << "the countdown outlives the screen";

    // A room ended early by its button is not ended again, nor is the next room.
    Leave();
    Enter("Repair");
    repairButton->onClick.Raise();
    EXPECT_EQ(completions, 2);
    Seconds(3.0);
    Leave();
    Enter("Ambush");
    // With the 3 s before it this makes 16 s since the repair room was entered. A countdown left
    // running would have come due by now and ended the Ambush room.
    Seconds(13.0);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(manager->IsRoomCompleted());

    // A new repair room gets its full time.
    Leave();
    Enter("Repair");
    // At 10 s the room must still be going and at 16 s it must be over, which pins the countdown
    // to this visit's own start.
    Seconds(10.0);
    EXPECT_EQ(completions, 2);
    Seconds(6.0);
    EXPECT_EQ(completions, 3);
}

TEST_F(RoomDisplay, AMysteryRoomPlayedAsARepairRoomEndsWithTheCountdown) {
    // What a mystery room plays as is drawn on entry, so it is entered again until a repair comes
    // up. The limit of 40 turns endless bad luck into a failed assertion.
    for (int visit = 0; visit < 40 && !manager->IsRepairRoom(); ++visit) {
        Leave();
        Enter("Mystery");
    }
    ASSERT_TRUE(manager->IsRepairRoom()) << "no repair drawn in 40 visits";
    EXPECT_EQ(screen->ActivePanel(), "Mystery") << "the display keeps the room's own kind";
    // The earlier visits may have completed rooms of their own, so only the difference counts.
    const int before = completions;
    Seconds(16.0);
    EXPECT_EQ(completions, before + 1);
}

TEST_F(RoomDisplay, OpeningTwiceChangesNothingAndClosingLeavesNoHandler) {
    const std::size_t before = Handlers();
    Enter("Ranks");
    // Opens a screen that is already open. A second set of handlers would take the single elite
    // kill off twice, giving 0 instead of 1.
    screen->OpenScreen({});
    Kill(EnemyType::Elite);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"3", "1", "1"})) << "one kill counted once";
    Leave();
    EXPECT_FALSE(screen->isOpen);
    EXPECT_EQ(Handlers(), before);

    // Each of these would alter the caption, a counter or the wave if the closed screen were still
    // listening.
    RoomManager::OnRoomStarted.Raise(Room("Lucky"));
    RoomManager::OnEnemyKilled.Raise(EnemyType::Normal);
    RoomManager::OnWaveStarted.Raise(1);
    EXPECT_EQ(Shown(screen->roomDescriptionText), "Elite Room");
    EXPECT_EQ(Counts(), (std::vector<std::string>{"3", "1", "1"}));
}

TEST_F(RoomDisplay, TheDumpShowsWhatTheDisplayShows) {
    // The entry is present but null when no display is open, so a reader of the dump must allow
    // for that.
    EXPECT_TRUE(engine::Automation::Dump()["ui"]["room"].is_null()) << "no room display open";
    Enter("Ranks");
    Kill(EnemyType::Normal);
    const engine::Json room = engine::Automation::Dump()["ui"]["room"];
    EXPECT_EQ(room["name"], "Crossing");
    EXPECT_EQ(room["caption"], "Elite Room");
    EXPECT_EQ(room["panel"], "Combat");
    EXPECT_EQ(room["waveText"], "Wave 1/3");
    // One of the three counted as normal has been killed. The counters are dumped as the text on
    // screen, while the progress is a number.
    EXPECT_EQ(room["normal"], "2");
    EXPECT_EQ(room["elite"], "2");
    EXPECT_EQ(room["boss"], "1");
    EXPECT_NEAR(room["waveProgress"].get<double>(), 5.0 / 6.0, 1e-5);
    EXPECT_EQ(room["banners"], engine::Json::array({"New Wave"}));
    Leave();
    Enter("Repair");
    // The value taken above is a snapshot of the earlier room, so the dump is made anew for the
    // repair room.
    EXPECT_EQ(engine::Automation::Dump()["ui"]["room"]["repairTimer"], "Repair Time: 15.0s");
    EXPECT_NEAR(engine::Automation::Dump()["ui"]["room"]["repairProgress"].get<double>(), 1.0, 0.01);
    EXPECT_EQ(engine::Automation::Dump()["ui"]["room"]["panel"], "Repair");
}

}  // namespace
