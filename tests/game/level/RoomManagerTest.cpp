/*
 * Plays whole rooms through a RoomManager on a running engine and checks the waves, experience,
 * completion and clean-up that result. A room starts after SetupRoom, the Playing state and the
 * end of the transition; Enter does all three, while some tests take them one at a time. After
 * that, time is moved on with Step and RunSeconds, so a delay can be checked shortly before and
 * shortly after it ends. The fixture's event handlers write a timed log and a list of kills, which
 * show the order of events and that nothing is counted twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/actors/PlayerStates.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/level/RoomData.h"
#include "game/level/RoomManager.h"
#include "game/ui/TransitionScreen.h"

namespace {

// A room manager over the rooms fixture: its enemy shell, a catalogue in which
// Zombie_Melee has no model, and the rooms Ambush (two waves), Repair, Mystery
// and Combat (no waves).
class RoomRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/rooms";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content = engine_->Find<engine::Content>();
        DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                content->Load<EnemiesData>("data/Enemies.json"), {}, {});
        game = GameManager::Instance();
        manager = &engine_->scene().CreateObject("RoomManager").AddComponent<RoomManager>();
        manager->enemyTemplate = content->LoadTemplate("templates/Enemy.json");
        repairStation = &engine_->scene().CreateObject("Repair");
        repairButton =
            &engine_->scene().CreateObject("Button", &repairStation->transform()).AddComponent<engine::Button>();
        manager->repairStationUI = repairStation;
        manager->repairButton = repairButton;
        // The handlers are added before the first step and before any room is set up, so the log
        // covers a room from its first wave.
        RoomManager::OnWaveStarted += [this](int wave) { log.push_back("wave " + std::to_string(wave) + " " + Now()); };
        RoomManager::OnWaveCompleted += [this](int wave) { log.push_back("cleared " + std::to_string(wave) + " " + Now()); };
        RoomManager::OnRoomCompleted += [this](RoomData*) { log.push_back("completed " + Now()); };
        RoomManager::OnEnemyKilled += [this](EnemyType type) { kills.push_back(type); };
        engine_->Step();
    }
    // Takes the catalogue out while the engine it was loaded through still exists: engine_ is a
    // member and is destroyed only after TearDown.
    void TearDown() override { DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}); }

    // Tests call this again with the same name after playing, to read what the manager left on the
    // room.
    RoomData* Room(const std::string& name) { return content->Load<RoomData>("data/rooms/" + name + ".json"); }
    // The added half rounds to the nearest tenth: 3.06 s gives 31 and 3.04 s gives 30. Without it,
    // frame times adding up to just under 3 s would read 29.
    std::string Now() const { return std::to_string(int(engine::Time::Elapsed() * 10.0 + 0.5)); }  // tenths of a second

    // Set up, then played once the transition is over.
    void Enter(RoomData* room) {
        // The room has to be set up before the state and the transition event, which only release
        // a room that is waiting. The closing step is the frame in which it starts, so the first
        // enemy of a wave is already there when Enter returns.
        manager->SetupRoom(room);
        game->SetGameState(GameStates::Playing);
        TransitionScreen::OnTransitionComplete.Raise();
        engine_->Step();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const EnemyAIController* e : manager->TrackedEnemies()) names.push_back(e->gameObject().name());
        return names;
    }
    // Enemies die in tracking order, which is spawn order, so positions in kills can be matched to
    // positions in the waves.
    void KillAll() {
        for (EnemyAIController* e : manager->TrackedEnemies()) e->Die();
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Content* content = nullptr;
    GameManager* game = nullptr;
    RoomManager* manager = nullptr;
    engine::GameObject* repairStation = nullptr;
    engine::Button* repairButton = nullptr;
    std::vector<std::string> log;
    std::vector<EnemyType> kills;
};

// The group's three enemies come at 0, 1 and 2 s. The third is followed by a wait as well, so the
// elite appears at 3 s, with no further wait of its own.
TEST_F(RoomRun, AWaveSpawnsItsGroupASecondApartThenTheEliteWithoutWaiting) {
    Enter(Room("Ambush"));
    ASSERT_TRUE(manager->IsInCombat());
    EXPECT_EQ(manager->GetTotalWaves(), 2);
    EXPECT_EQ(Names().size(), 1u);
    engine_->RunSeconds(1.0);
    EXPECT_EQ(Names().size(), 2u);
    engine_->RunSeconds(1.0);
    EXPECT_EQ(Names().size(), 3u) << "the third a second after the second";
    engine_->RunSeconds(1.0);
    // The number at the end of a name is the spawn index within the wave and runs on from group to
    // elite: normals 0 to 2, then elite 3.
    const std::vector<std::string> expected = {"Normal_Zombie_Basic_Type1_0", "Normal_Zombie_Basic_Type1_1",
                                               "Normal_Zombie_Basic_Type1_2", "Elite_Zombie_Runner_Gold_3"};
    EXPECT_EQ(Names(), expected) << "the elite follows the group's last wait";
    EXPECT_EQ(manager->GetEnemiesSpawned(), 4);
    EXPECT_EQ(manager->GetEnemiesAlive(), 4);
    const std::vector<EnemyAIController*> enemies = manager->TrackedEnemies();
    EXPECT_EQ(enemies[0]->enemyDifficulty, eDifficulty::Hard) << "the room's difficulty";
    EXPECT_FLOAT_EQ(enemies[0]->GetComponent<EnemyResourcesManager>()->XPToGive, 10.0f);
    EXPECT_FLOAT_EQ(enemies[3]->GetComponent<EnemyResourcesManager>()->XPToGive, 20.0f) << "an elite is worth twice";
}

// The spread's two draws go to x, then z, on every processor: a call's
// arguments would be drawn in whatever order the compiler picks.
TEST_F(RoomRun, ASpawnedEnemysSpreadTakesTheRandomDrawsXFirstThenZ) {
    manager->transform().SetPosition({10.0f, 0.0f, 20.0f});
    // The shared source and the local copy start from the same seed. Nothing may draw from the
    // shared one between here and the first spawn, or the two fall out of step and the expected
    // offsets are wrong.
    engine::Random::Source().Seed(5);
    engine::RandomSource same;
    same.Seed(5);
    const float x = same.Range(-RoomManager::kSpawnSpread, RoomManager::kSpawnSpread);
    const float z = same.Range(-RoomManager::kSpawnSpread, RoomManager::kSpawnSpread);
    // With equal draws a swapped order would pass unnoticed.
    ASSERT_NE(x, z);
    Enter(Room("Ambush"));  // its first enemy comes at once
    ASSERT_EQ(manager->TrackedEnemies().size(), 1u);
    const engine::Vec3 at = manager->TrackedEnemies()[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 10.0f + x);
    EXPECT_FLOAT_EQ(at.z, 20.0f + z);
}

TEST_F(RoomRun, TheNextWaveComesThreeSecondsAfterTheLastDeathAndTheRoomCompletesOnce) {
    Enter(Room("Ambush"));
    // The last spawn is at 3 s, so at 3.5 s all four enemies are there to be killed.
    engine_->RunSeconds(3.5);
    KillAll();
    engine_->RunSeconds(2.0);
    EXPECT_EQ(manager->GetCurrentWave(), 0) << "no time between waves set: three seconds";
    // 2.0 s and 1.5 s make 3.5 s since the deaths, half a second into the second wave.
    engine_->RunSeconds(1.5);
    ASSERT_EQ(manager->GetCurrentWave(), 1);
    // The melee zombie has no model: counted as spawned, never tracked.
    EXPECT_EQ(manager->GetEnemiesSpawned(), 4);
    // Indexes start again with each wave. Here they begin at 1 because the zombie without a model
    // used up 0; with two runners and the boss that makes the 4 spawned, but only three tracked.
    const std::vector<std::string> second = {"Normal_Zombie_Runner_Type1_1", "Normal_Zombie_Runner_Type1_2",
                                             "Boss_Zombie_Basic_Type1_3"};
    EXPECT_EQ(Names(), second);
    // Four times the 10 that the same kind of zombie gave as a normal enemy in the first wave.
    EXPECT_FLOAT_EQ(manager->TrackedEnemies()[2]->GetComponent<EnemyResourcesManager>()->XPToGive, 40.0f);
    KillAll();
    engine_->RunSeconds(0.2);
    EXPECT_TRUE(manager->IsRoomCompleted());
    EXPECT_TRUE(Room("Ambush")->isRoomCompleted()) << "stored at once";
    EXPECT_TRUE(manager->IsRoomActive());
    // A second completion must change nothing; the count of "completed" entries below would be 2
    // if it did.
    manager->CompleteRoom();
    engine_->RunSeconds(1.5);
    EXPECT_FALSE(manager->IsRoomActive()) << "the arena goes 1.5 s after completion";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("completed"); }), 1);
    // A full run logs wave 0, cleared 0, wave 1, cleared 1 and completed. This is an ASSERT
    // because the lines below index into the log.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0].substr(0, 6), "wave 0");
    EXPECT_EQ(log[1].substr(0, 9), "cleared 0");
    EXPECT_EQ(log[2].substr(0, 6), "wave 1");
    // The time stamp follows "wave 1 " (7 characters) and "cleared 0 " (10 characters). A
    // difference of 30 tenths is the three-second pause.
    EXPECT_EQ(std::stoi(log[2].substr(7)) - std::stoi(log[1].substr(10)), 30) << log[1] << " / " << log[2];
    // Four from the first wave and three from the second. By spawn order the elite is fourth, at
    // index 3, and the boss last, at index 6.
    EXPECT_EQ(kills.size(), 7u) << "each tracked enemy counted once";
    EXPECT_EQ(kills[3], EnemyType::Elite);
    EXPECT_EQ(kills[6], EnemyType::Boss);

    TransitionScreen::OnHoldDurationComplete.Raise();
    EXPECT_EQ(game->GameState(), GameStates::PathSelection) << "the next hold returns to the paths";
}

// The last kill lands as the player goes down (with the train, or alone): the
// way back to the paths would put the player away and drop its pending failure.
TEST_F(RoomRun, ARoomIsNotWonWhileItsPlayerIsDown) {
    PlayerStates& player = engine_->scene().CreateObject("Player").AddComponent<PlayerStates>();
    Enter(Room("Ambush"));
    engine_->RunSeconds(3.5);
    KillAll();
    engine_->RunSeconds(3.5);
    ASSERT_EQ(manager->GetCurrentWave(), 1);
    // The player goes down before the last enemies do, so the cleared wave is met by a player who
    // is already dead.
    player.Die();
    KillAll();
    // With a living player 0.2 s is enough for the room to complete, as the test above shows, so 2
    // s without completion is no matter of timing.
    engine_->RunSeconds(2.0);
    EXPECT_FALSE(manager->IsRoomCompleted());
    engine_->RunSeconds(1.5);
    EXPECT_EQ(game->GameState(), GameStates::GameOver);
    EXPECT_FALSE(manager->IsRoomCompleted());
}

TEST_F(RoomRun, EnemiesCountOnceEvenWhenTheyDieTogetherOrVanishWithoutDying) {
    Enter(Room("Ambush"));
    engine_->RunSeconds(3.5);
    // Keeps its own copy of the list, so the indexes below stay fixed while the manager drops the
    // dead from its tracking.
    std::vector<EnemyAIController*> enemies = manager->TrackedEnemies();
    ASSERT_EQ(enemies.size(), 4u);
    enemies[0]->Die();
    enemies[1]->Die();
    enemies[1]->Die();  // a second death of the same enemy is nothing
    EXPECT_EQ(manager->GetEnemiesAlive(), 2);
    engine::Destroy(enemies[2]->gameObject());  // gone without its death
    engine_->Step();
    // Two have died and one has vanished, so only the fourth is left to kill: three kills out of
    // four enemies.
    manager->DebugKillAllEnemies();
    EXPECT_EQ(kills.size(), 3u) << "the vanished one is no kill";
    engine_->RunSeconds(0.2);
    EXPECT_EQ(manager->GetEnemiesAlive(), 0) << "the wave's check drops the vanished one";
    EXPECT_EQ(log.back().substr(0, 9), "cleared 0");
}

TEST_F(RoomRun, ARoomOnlyStartsWhenTheGamePlaysAndTheTransitionIsOver) {
    manager->SetupRoom(Room("Ambush"));
    EXPECT_TRUE(manager->IsRoomActive());
    // A full second passes at each gate, so a room that merely started late would be caught.
    engine_->RunSeconds(1.0);
    EXPECT_FALSE(manager->IsRoomInProgress());
    game->SetGameState(GameStates::Playing);
    engine_->RunSeconds(1.0);
    EXPECT_FALSE(manager->IsRoomInProgress()) << "waiting for the transition";
    TransitionScreen::OnTransitionComplete.Raise();
    engine_->Step();
    EXPECT_TRUE(manager->IsRoomInProgress());
    EXPECT_EQ(manager->GetEnemiesAlive(), 1);

    // Leaves in the middle of a wave, with one enemy alive, so the reset has something to clear.
    game->SetGameState(GameStates::PathSelection);
    EXPECT_FALSE(manager->IsRoomInProgress());
    EXPECT_EQ(manager->GetEnemiesAlive(), 0) << "leaving for the paths resets the room";
    game->SetGameState(GameStates::GameOver);
    EXPECT_FALSE(manager->IsRoomActive());
}

TEST_F(RoomRun, AShortTransitionBackToThePathsStillHandsTheRoomBack) {
    Enter(Room("Combat"));
    ASSERT_TRUE(manager->IsRoomCompleted());
    // The room completed as it was entered, so its hand-back is still a second away when the hold
    // ends.
    engine_->RunSeconds(0.5);
    TransitionScreen::OnHoldDurationComplete.Raise();  // before the 1.5 s hand-back
    EXPECT_EQ(game->GameState(), GameStates::PathSelection);
    EXPECT_FALSE(manager->IsRoomActive()) << "the arena is handed back with the reset";
    // Runs past the moment the 1.5 s hand-back was due, to show that the arena stays handed back.
    engine_->RunSeconds(2.0);
    EXPECT_FALSE(manager->IsRoomActive());
}

TEST_F(RoomRun, ARoomWithoutWavesCompletesAsItStarts) {
    Enter(Room("Combat"));
    EXPECT_TRUE(manager->IsRoomCompleted());
    // The whole log is compared: no wave entries, and the one completion carries the present time
    // because nothing has run since Enter.
    EXPECT_EQ(log, std::vector<std::string>{"completed " + Now()});
}

TEST_F(RoomRun, AnArenaObjectListedForSeveralRoomTypesShowsInEachOfThem) {
    engine::GameObject& props = engine_->scene().CreateObject("Combat Props");
    engine::GameObject& station = engine_->scene().CreateObject("Repair Bench");
    // The same object stands in three entries. If each entry set visibility by its own type alone,
    // the Boss entry would hide the props again right after the Combat entry had shown them in a
    // combat room.
    manager->roomEnvironmentObjectsByRoomTypes = {{RoomType::Combat, props}, {RoomType::Elite, props},
                                                  {RoomType::Boss, props}, {RoomType::Repair, station}};
    const struct {
        const char* room;
        bool propsShown, stationShown;
    } cases[] = {{"Combat", true, false}, {"Elite", true, false}, {"Boss", true, false},
                 {"Repair", false, true}, {"Lucky", false, false}};
    // Rooms follow each other without a reset between them, so each setup must also hide what the
    // last one showed. Lucky is in no entry and leaves both objects hidden.
    for (const auto& c : cases) {
        manager->SetupRoom(Room(c.room));
        EXPECT_EQ(props.activeSelf(), c.propsShown) << c.room;
        EXPECT_EQ(station.activeSelf(), c.stationShown) << c.room;
    }
}

TEST_F(RoomRun, ARepairRoomCompletesOnceWhateverIsPressed) {
    engine::Button& button = *repairButton;
    manager->SetupRoom(Room("Repair"));
    EXPECT_TRUE(repairStation->activeSelf());
    button.onClick.Raise();
    EXPECT_FALSE(manager->IsRoomCompleted()) << "not before the room starts";
    Enter(Room("Repair"));
    EXPECT_EQ(manager->GetRepairTimer(), 15.0f);
    // Two presses and a perk choice all try to complete the room; only the first may count, hence
    // the single log entry.
    button.onClick.Raise();
    button.onClick.Raise();
    manager->OnPerkSelected(0);
    EXPECT_TRUE(manager->IsRoomCompleted());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoomRun, ALuckyRoomsButtonsMadeOnAHiddenScreenStillChooseOnce) {
    engine::GameObject& screen = engine_->scene().CreateObject("Playing Screen");
    engine::GameObject& perks = engine_->scene().CreateObject("Perks", &screen.transform());
    engine::GameObject& holder = engine_->scene().CreateObject("Buttons", &perks.transform());
    // The buttons are created under an inactive parent, and their clicks must still work once the
    // screen is shown.
    screen.SetActive(false);  // the room is set up while the travel's screen still shows
    manager->perkSelectionUI = &perks;
    manager->perkButtonParent = &holder;
    manager->perkButtonTemplate = content->LoadTemplate("templates/Choice.json");
    Enter(Room("Lucky"));
    screen.SetActive(true);
    ASSERT_EQ(holder.transform().children().size(), 3u);
    engine::Button* second = holder.transform().children()[1]->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(second, nullptr);
    second->onClick.Raise();
    EXPECT_TRUE(manager->IsRoomCompleted());
    // Presses a different button after the choice is made; it must not complete the room a second
    // time.
    holder.transform().children()[0]->gameObject().GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(log.size(), 1u) << "one choice";
}

TEST_F(RoomRun, AMysteryRoomPlaysAsADrawnTypeAndKeepsItsOwn) {
    std::vector<RoomType> drawn;
    // If the four types are equally likely, a given one misses all 24 visits with a chance of 0.75
    // to the power 24, about 0.1 %.
    for (int visit = 0; visit < 24; ++visit) {
        manager->SetupRoom(Room("Mystery"));
        const RoomType type = manager->GetCurrentRoomType();
        ASSERT_TRUE(type == RoomType::Combat || type == RoomType::Repair || type == RoomType::Lucky ||
                    type == RoomType::Armory)
            << engine::EnumName(type);
        EXPECT_EQ(manager->IsCombatRoom(), type == RoomType::Combat);
        drawn.push_back(type);
    }
    // The drawn type is not written back to the room; otherwise it would stop being a mystery
    // after the first visit.
    EXPECT_EQ(Room("Mystery")->roomType, RoomType::Mystery);
    std::sort(drawn.begin(), drawn.end());
    // std::unique only removes neighbours that are equal, so the list is sorted first; the
    // distance to the returned end is then the number of distinct types.
    EXPECT_EQ(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 4) << "all four turn up";
}

TEST_F(RoomRun, TheDumpFollowsTheRoomAndTheDebugCallsReachIt) {
    Enter(Room("Ambush"));
    // Enemies come at 0 and 1 s, which gives the two alive and two spawned in the dump.
    engine_->RunSeconds(1.0);
    engine::Json room = engine::Automation::Dump()["room"];
    EXPECT_EQ(room["room"], "rooms_ambush");
    EXPECT_EQ(room["type"], "Combat");
    EXPECT_EQ(room["inProgress"], true);
    EXPECT_EQ(room["totalWaves"], 2);
    EXPECT_EQ(room["alive"], 2);
    EXPECT_EQ(room["spawned"], 2);

    const engine::Automation::CallInfo* kill = engine::Automation::FindCall("RoomManager.DebugKillAllEnemies");
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->Run(engine::Json::array()), "");
    // Dump is taken anew after each call, and with no engine step in between the calls must take
    // effect at once.
    EXPECT_EQ(engine::Automation::Dump()["room"]["alive"], 0);
    // Ambush still has its second wave to come, so the completion seen below is the work of this
    // call and not of a cleared room.
    const engine::Automation::CallInfo* complete = engine::Automation::FindCall("RoomManager.DebugCompleteRoom");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->Run(engine::Json::array()), "");
    EXPECT_EQ(engine::Automation::Dump()["room"]["completed"], true);
}

}  // namespace
