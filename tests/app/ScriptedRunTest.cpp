/*
 * Plays scripts through the game's executable and judges a run by its exit code, its error text,
 * the state dumps and the analytics file in the data folder. The expected code is 0 when the
 * script went through, 1 when a line failed or was cut off while running, and 2 when the script
 * was refused before it started. Short scripts are written inline and given to Play, while longer
 * ones come from the fixtures folder and go through Run with a full command line. Runs within one
 * test share the data folder, so progress saved by one is what the next starts from. Dumps are
 * read back as JSON and compared with each other, which makes the order of the dump commands in a
 * fixture script part of its test.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "tests/app/ExecutableFixture.h"

namespace {

using Json = nlohmann::ordered_json;  // the same as engine::Json, which a neighbouring test file names

using ScriptedRun = Executable;

// Passes only on fresh progress: completing the level takes the stored number from 1 to 2, so the
// last line fails on data that has already been played.
const std::string kCompleteALevel = R"({"expect": {"gameState": "Idle"}})"
                                    "\n"
                                    R"({"call": "GameManager.LevelCompleted"})"
                                    "\n"
                                    R"({"expect": {"gameState": "GameComplete", "store/CurrentGameLevel": 2}})"
                                    "\n";

// The same script is played twice on one data folder, and the failure of the second run is the
// proof that the first was saved: the stored level goes from 1 to 2, then from 2 to 3.
TEST_F(ScriptedRun, CompletingALevelCountsIntoTheSavedProgressAcrossRuns) {
    const Result first = Play(kCompleteALevel);
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(first.err.empty()) << first.err;

    const std::string dump = (dir / "dump.json").string();
    const Result second = Play(kCompleteALevel, "--dump-state " + dump);
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("play.jsonl:3: expected store/CurrentGameLevel to be 2, got 3"), std::string::npos)
        << second.err;
    // The dump is expected even though the script failed, so a failed run can still be examined.
    const Json state = Json::parse(ReadFile(dump));
    EXPECT_EQ(state["store"]["CurrentGameLevel"], 3);
    EXPECT_EQ(state["gameState"], "GameComplete");

    // Both completions were reported, one line each.
    EXPECT_EQ(ReadFile(dir / "data" / "analytics.jsonl"),
              "{\"event\":\"level_completed\"}\n{\"event\":\"level_completed\"}\n");
}

// The wait is played while the game is paused and must still end, so the clock it counts on keeps
// going in that state. The dump's time comes to 34 frames: 30 for the half second and 4 more, two
// of them the opening frames, which makes 34/60 or about 0.567 seconds.
TEST_F(ScriptedRun, PauseAndResumeReturnToTheStateBefore) {
    // Two frames first: the level's progress update after it is built brings up path selection.
    const Result r = Play(R"({"frames": 2})"
                          "\n"
                          R"({"call": "GameManager.SetGameState", "args": ["Playing"]})"
                          "\n"
                          R"({"call": "GameManager.PauseTheGame"})"
                          "\n"
                          R"({"wait": 0.5})"
                          "\n"
                          R"({"expect": {"gameState": "Paused"}})"
                          "\n"
                          R"({"dump": "-"})"
                          "\n"
                          R"({"call": "GameManager.ResumeTheGame"})"
                          "\n"
                          R"({"frames": 3})"
                          "\n"
                          R"({"expect": {"gameState": "Playing"}})"
                          "\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // A dump to "-" goes to the standard output, and the whole output is parsed as one value, so
    // anything else printed there would break the test.
    const Json dump = Json::parse(r.out);
    EXPECT_EQ(dump["gameState"], "Paused");
    // The wait ran on game time: half a second of 1/60 s frames.
    EXPECT_NEAR(dump["time"].get<double>(), 0.5 + 4.0 / 60.0, 1e-6);
    EXPECT_TRUE(dump["frame"].is_number_integer());
    EXPECT_TRUE(dump["store"].is_object());
}

// No frames or wait stand between the reload and the check for Idle, so the reload has to be
// finished before the next line is read. The pause that follows shows that the reloaded game
// answers calls.
TEST_F(ScriptedRun, ReloadingTheGameSettlesBeforeTheNextLine) {
    const Result r = Play(R"({"call": "GameManager.LevelFailed"})"
                          "\n"
                          R"({"expect": {"gameState": "GameOver"}})"
                          "\n"
                          R"({"call": "GameManager.ReloadGame"})"
                          "\n"
                          R"({"expect": {"gameState": "Idle"}})"
                          "\n"
                          R"({"call": "GameManager.PauseTheGame"})"
                          "\n"
                          R"({"expect": {"gameState": "Paused"}})"
                          "\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadFile(dir / "data" / "analytics.jsonl").find(R"("reason":"Death")"), std::string::npos);
}

TEST_F(ScriptedRun, EveryBadLineIsReportedWithItsNumberBeforeAnythingRuns) {
    const Result r = Play(R"({"call": "GameManager.LevelCompleted"})"
                          "\n"
                          "\n"
                          "# comments and blank lines are skipped\n"
                          "{\"wait\": -1}\n"
                          "{\"fly\": 1}\n"
                          "[1, 2]\n"
                          "{\"joystick\": [1]}\n"
                          "{\"call\": \"GameManager.PauseTheGame\", \"args\": [3]}\n"
                          "{\"call\": \"GameManager.SetGameState\", \"args\": [\"Flying\"]}\n"
                          "{\"expect\": {\"\": 1}}\n"
                          "{\"call\": \"LevelManager.Nowhere\"}\n"
                          "{\"screenshot\": \"shot.bmp\"}\n"
                          "{\"tap\": \"A\", \"key\": \"B\"}\n"
                          "{\"frames\": 1.5\n",
                          "--dump-state " + (dir / "dump.json").string());
    EXPECT_EQ(r.code, 2);
    for (int line = 4; line <= 14; ++line) {
        EXPECT_NE(r.err.find("play.jsonl:" + std::to_string(line) + ": "), std::string::npos) << line << "\n" << r.err;
    }
    // Eleven bad lines and eleven line ends: one message each, and nothing else in the error
    // output.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 11) << r.err;
    // The good first line must not be blamed, and its call must not run either, which the absence
    // of the analytics file shows below.
    EXPECT_EQ(r.err.find("play.jsonl:1:"), std::string::npos);
    // Nothing ran: no progress was counted and no dump was written.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "analytics.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dump.json"));
}

TEST_F(ScriptedRun, AScriptThatCannotBeReadIsABadCommandLine) {
    // This also creates the folders above it, so the pipe made next has a place to go.
    std::filesystem::create_directories(dir / "folder.jsonl");
    // A pipe would hold the game forever, waiting for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe.jsonl").c_str(), 0644), 0);
    // The three names cover a path with nothing behind it and two that exist but are not regular
    // files. Each needs its own reason in the message.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.jsonl", "there is no such file"}, {"folder.jsonl", "it is a folder"}, {"pipe.jsonl", "it is a FIFO"}};
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        const Result r = Run("--headless --data-dir " + Data() + " --script " + path);
        EXPECT_EQ(r.code, 2);
        // The message has to repeat the path as it was given on the command line, followed by the
        // reason.
        EXPECT_NE(r.err.find("cannot read the script '" + path + "': " + why), std::string::npos) << r.err;
    }
}

TEST_F(ScriptedRun, ScreenshotsFailClearlyWhileNothingIsDrawn) {
    const Result r = Play("{\"frames\": 1}\n{\"screenshot\": \"shot.png\"}\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("play.jsonl:2: cannot take the screenshot 'shot.png'"), std::string::npos) << r.err;
}

TEST_F(ScriptedRun, ARunCutShortByAFrameLimitFails) {
    const Result r = Play("{\"frames\": 100}\n{\"expect\": {\"gameState\": \"Idle\"}}\n", "--frames 10");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("play.jsonl:1: the run ended before this line was done"), std::string::npos) << r.err;
}

// The two waits bracket the delay of 1 second: at 0.9 the state is still null, and at 1.1 the game
// scene is up. Changing the delay means changing both waits.
TEST_F(ScriptedRun, TheGameSceneWaitsForThePublisherDelay) {
    const Result r = Play(R"({"expect": {"gameState": null}})"
                          "\n"
                          R"({"wait": 0.9})"
                          "\n"
                          R"({"expect": {"gameState": null}})"
                          "\n"
                          R"({"wait": 0.2})"
                          "\n"
                          R"({"expect": {"gameState": "Idle"}})"
                          "\n",
                          "--sdk-delay 1");
    EXPECT_EQ(r.code, 0) << r.err;
}

// One call feeds two counters in the store, one for the variant with its colour and one for the
// variant alone, so two calls leave 2 in both.
TEST_F(ScriptedRun, KillsAreCountedUnderTheirKeysAndShownPerVariantAndColour) {
    const std::string kill = R"({"call": "EnemiesData.IncrementKillsByType", "args": ["Zombie_Acid", "Qbit_Blue"]})";
    const std::string dump = (dir / "dump.json").string();
    const Result r = Play(kill + "\n" + kill + "\n", "--dump-state " + dump);
    ASSERT_EQ(r.code, 0) << r.err;
    const Json state = Json::parse(ReadFile(dump));
    EXPECT_EQ(state["store"]["ColorKills_Zombie_Acid_Qbit_Blue"], 2);
    EXPECT_EQ(state["store"]["Kills_Zombie_Acid"], 2);
    // Objects of ordered_json compare in order, so the total has to come before the colours.
    EXPECT_EQ(state["kills"]["Zombie_Acid"], (Json{{"total", 2}, {"Qbit_Blue", 2}}));
    // A variant without kills is still listed, with its total alone: colours that have no kills
    // are left out.
    EXPECT_EQ(state["kills"]["Zombie_Runner"], (Json{{"total", 0}}));
    EXPECT_EQ(state["kills"].size(), 12u);

    // The store keys and the call both use the full name Qbit_Blue. The short form Blue is refused
    // while the script is being read, hence code 2 and not 1.
    const Result bad = Play(R"({"call": "EnemiesData.IncrementKillsByType", "args": ["Zombie_Acid", "Blue"]})");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("play.jsonl:1: call: EnemiesData.IncrementKillsByType takes a variant name"),
              std::string::npos)
        << bad.err;
}

// The second run gets no level on its command line, so Level2 can only come from the progress the
// first one saved in the shared data folder.
TEST_F(ScriptedRun, Level1PlaysThroughToTheEndAndTheNextRunStartsLevel2) {
    const std::string walk = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/PlayLevel1.jsonl";
    const Result first = Run("--headless --data-dir " + Data() + " --script " + walk);
    ASSERT_EQ(first.code, 0) << first.err;
    // The whole file is compared, so a second completion or any other reported event would fail
    // here.
    EXPECT_EQ(ReadFile(dir / "data" / "analytics.jsonl"), "{\"event\":\"level_completed\"}\n");

    const Result second = Play(R"({"expect": {"level/levelType": "Level2", "level/levelIndex": 2}})"
                               "\n"
                               R"({"expect": {"level/nodes/0": "00_Sidings Fork_PathChoice"}})"
                               "\n");
    EXPECT_EQ(second.code, 0) << second.err;
}

// Two runs write to the same dump path, so the first dump is parsed into state before the second
// run replaces it.
TEST_F(ScriptedRun, Level1sNavigationMeshIsBuiltAndTheDebugViewSwitchesWithItsKey) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/DebugViewLevel1.jsonl";
    const std::string dump = (dir / "dump.json").string();
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script + " --dump-state " + dump);
    ASSERT_EQ(r.code, 0) << r.err;
    const Json state = Json::parse(ReadFile(dump));
    EXPECT_GT(state["nav"]["polygons"], 4) << "the floor cut around the train's three cars";
    EXPECT_GE(state["physics"]["colliders"], 4) << "the arena's floor and the three cars";

    // This run has no script, so reaching its limit of 30 frames is a normal end with code 0. A
    // script cut off by such a limit gives code 1.
    const Result on = Run("--headless --debug-view --frames 30 --data-dir " + Data() + " --dump-state " + dump);
    ASSERT_EQ(on.code, 0) << on.err;
    const Json lit = Json::parse(ReadFile(dump));
    EXPECT_EQ(lit["debugView"]["on"], true);
    EXPECT_GT(lit["debugView"]["lines"], 20) << "the mesh's edges, while the arena is hidden";
}

// The state dumps a script wrote to the standard output, in order: each an
// indented object whose closing brace stands alone on its line.
std::vector<Json> DumpsIn(const std::string& out) {
    std::vector<Json> dumps;
    std::istringstream in(out);
    std::string text;
    // Lines gather in text until a dump is complete. Any other output between dumps would be
    // joined to the next one and make the parse throw, so the scripts read this way should print
    // nothing but dumps.
    for (std::string line; std::getline(in, line);) {
        text += line + "\n";
        // Closing braces of inner objects are indented, so only the outermost one equals the bare
        // brace.
        if (line == "}") {
            dumps.push_back(Json::parse(text));
            text.clear();
        }
    }
    // Text left over without a closing brace is dropped silently. This is why callers check the
    // number of dumps before they index into them.
    return dumps;
}

// How far a point on the ground is from the arena's train (its cars' box).
float FromTheTrain(const Json& position) {
    // Positions are lists of x, y and z. The height, at index 1, is left out.
    const float x = position[0], z = position[2];
    // The box spans x from -10.3 to -7.7 and z from -16.1 to 6.2. On each axis at most one of the
    // outer terms is positive, and within the span the 0 wins. For x = -5 the terms are -5.3, 0
    // and 2.7, so dx is 2.7.
    const float dx = std::max({-10.3f - x, 0.0f, x + 7.7f});
    const float dz = std::max({-16.1f - z, 0.0f, z - 6.2f});
    // Inside the box both parts are 0 and so is the distance. For x = -5 and z = 10 the parts are
    // 2.7 and 3.8, which gives about 4.66.
    return std::sqrt(dx * dx + dz * dz);
}

// The script dumps three times: as the app goes away, later while it is still away, and after the
// game is resumed. The first two must agree on the fight, and the third must differ.
TEST_F(ScriptedRun, TheAppSentToTheBackgroundMidFightComesBackPausedUntilTheBackButtonResumes) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/AppBackgroundPausesTheRun.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    const Json &away = dumps[0], &later = dumps[1], &resumed = dumps[2];
    EXPECT_GT(away["weapons"]["shots"].get<int>(), 0) << "the fight was under way";
    // Without zombies the comparison of the two lists would pass on empty ones and prove nothing.
    ASSERT_FALSE(away["enemies"].empty());
    // Frames went on being counted in between, so the equal lists below come from a halted fight
    // and not from the same moment dumped twice.
    EXPECT_GT(later["frame"].get<int>(), away["frame"].get<int>());
    EXPECT_EQ(later["enemies"], away["enemies"]) << "five seconds away: every zombie stood where it was";
    EXPECT_EQ(later["weapons"]["shots"], away["weapons"]["shots"]);
    // Zombies are paired by their object, so those that appeared or died between the dumps are
    // passed over. One that changed its position is enough, since a zombie may have a reason to
    // stand still.
    bool moved = false;
    for (const Json& now : resumed["enemies"]) {
        for (const Json& before : later["enemies"]) {
            moved = moved || (now["object"] == before["object"] && now["position"] != before["position"]);
        }
    }
    EXPECT_TRUE(moved) << "once resumed the zombies come on again";
}

// The first two dumps are compared zombie by zombie to show the approach, and the third is taken
// once the room is won.
TEST_F(ScriptedRun, TheFirstCombatRoomIsWonByTheWeaponAloneWhileTheZombiesClawTheTrain) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/FirstCombatRoomWonByTheWeapon.jsonl";
    // Guards the fixture itself: a damage call added to the script would let the test pass without
    // the weapon doing the work.
    EXPECT_EQ(ReadFile(script).find("Damage"), std::string::npos) << "no damage calls: only the weapon kills";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    int closer = 0, seen = 0;
    for (const Json& later : dumps[1]["enemies"]) {
        for (const Json& first : dumps[0]["enemies"]) {
            // Only zombies present in both dumps are compared, so one that died or arrived in
            // between is not counted.
            if (first["object"] != later["object"]) continue;
            ++seen;
            EXPECT_EQ(first["variant"], "Zombie_Melee");
            EXPECT_EQ(first["health"], 100.0);
            // Both distances are measured to the train's box, so a zombie that walks sideways
            // along the train does not count as closer.
            if (FromTheTrain(later["position"]) < FromTheTrain(first["position"]) - 2.0f) ++closer;
        }
    }
    EXPECT_GE(seen, 2) << "the first wave's zombies, two seconds apart";
    // This needs the check above it: with no zombie seen, 0 would equal 0 and pass.
    EXPECT_EQ(closer, seen) << "each of them two metres or more nearer the train";

    const Json& won = dumps[2];
    // The amounts below follow from these 8 kills: 8 times 3 is 24 coins and 8 times 5 is 40
    // experience. They are totals and not differences, so they also rely on a run that starts with
    // none of either.
    EXPECT_EQ(won["kills"]["Zombie_Melee"]["total"], 8);
    EXPECT_GT(won["weapons"]["shots"].get<int>(), 8) << "shots, not calls, did the killing";
    EXPECT_EQ(won["resources"]["Coins"], 24.0) << "each zombie pays its 3 coins once";
    EXPECT_EQ(won["resources"]["XP"], 40.0) << "and its 5 experience";
    EXPECT_EQ(won["loot"], (Json{{"items", Json::array()}, {"trails", Json::array()}})) << "the loot has settled and gone";
    // The train must have lost health since the first dump, yet still have some left at the end.
    EXPECT_LT(won["train"]["health"].get<double>(), dumps[0]["train"]["health"].get<double>())
        << "the zombies' blows reached the train";
    EXPECT_GT(won["train"]["health"].get<double>(), 0.0);
    EXPECT_NE(ReadFile(dir / "data" / "analytics.jsonl").find("Starting room L1_N1_P1_R1(Broken Fence)"),
              std::string::npos);
}

// The first three dumps are taken in phases 0, 1 and 2, and the fourth after the boss has died.
// The loop compares a phase with the one before it, so the dumps must stay in that order.
TEST_F(ScriptedRun, TheBossFightsThroughEveryPhaseGrowingStrongerAndFasterUntilItDies) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/BossRoomThroughItsPhases.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(phase);
        const Json& boss = dumps[phase]["boss"];
        ASSERT_TRUE(boss.is_object());
        EXPECT_EQ(boss["phase"], phase);
        // The same object throughout rules out a stronger boss being put in place of the first
        // one.
        EXPECT_EQ(boss["object"], dumps[0]["boss"]["object"]) << "one boss throughout";
        // Phase 1 may be seen only at 70 percent of full health or less, and phase 2 at 30 percent
        // or less.
        EXPECT_LE(boss["health"].get<double>(), boss["maxHealth"].get<double>() * (phase == 0 ? 1.0 : phase == 1 ? 0.7 : 0.3));
        if (phase == 0) continue;
        const Json& before = dumps[phase - 1]["boss"];
        // The factors build on the previous phase and not on the first: by phase 2 the damage has
        // grown by 1.2 twice, to 1.44 times the start, and the speed by 1.15 twice, to about 1.32
        // times.
        EXPECT_NEAR(boss["attackDamage"].get<double>(), before["attackDamage"].get<double>() * 1.2, 1e-3);
        EXPECT_NEAR(boss["moveSpeed"].get<double>(), before["moveSpeed"].get<double>() * 1.15, 1e-3)
            << "the speed-up of the last phase lasted";
    }
    // The boss entry stays in the dump and turns null, so a reader can look it up whether or not
    // there is a boss.
    EXPECT_TRUE(dumps[3]["boss"].is_null());
    EXPECT_EQ(dumps[3]["kills"]["Boss"]["total"], 1);
    EXPECT_GT(dumps[3]["weapons"]["shots"].get<int>(), dumps[0]["weapons"]["shots"].get<int>())
        << "the gun brought it down";
}

// Two frames follow the presses to let the game take them in before the state is checked. Key 1
// has no path behind it and must leave the index at -1. Key 2 chooses the path with index 0, so
// the index counts the paths that exist, not the keys.
TEST_F(ScriptedRun, TheDesktopKeysStartTheRunChooseAPathAndStepOn) {
    // Outskirts has one path, in the centre: key 2.
    const Result r = Play(
        "{\"key\": \"Space\"}\n{\"frames\": 2}\n"
        "{\"expect\": {\"gameState\": \"PathSelection\"}}\n"
        "{\"wait\": 4}\n{\"key\": \"1\"}\n{\"frames\": 2}\n"
        "{\"expect\": {\"level/progress/selectedPathIndex\": -1}}\n"
        "{\"key\": \"2\"}\n{\"frames\": 2}\n"
        "{\"expect\": {\"level/progress/selectedPathIndex\": 0}}\n"
        "{\"key\": \"Space\"}\n{\"frames\": 2}\n{\"expect\": {\"gameState\": \"Transitioning\"}}\n"
        "{\"wait\": 6}\n"
        "{\"expect\": {\"gameState\": \"Playing\", \"level/progress/currentRoomIndex\": 0, "
        "\"level/progress/isInRoom\": true}}\n"
        "{\"key\": \"P\"}\n{\"frames\": 2}\n{\"expect\": {\"gameState\": \"Paused\"}}\n"
        "{\"key\": \"P\"}\n{\"frames\": 2}\n{\"expect\": {\"gameState\": \"Playing\"}}\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Both endings go through the same steps: reach a result screen with a path already chosen, press
// a path key, check that nothing changed, then confirm and check the reloaded scene.
TEST_F(ScriptedRun, TheConfirmKeyOnTheResultScreensPressesTheirButtonAndThePathKeysDoNothingThere) {
    struct Case {
        const char* ending;
        const char* state;
        const char* levelAfter;  // the level the reloaded scene plays
        // Expected both before and after the confirm key: a completed level is stored as 2 when it
        // ends, and the reload must not count it again.
        int storedLevel;
    };
    for (const Case k : {Case{"GameManager.LevelFailed", "GameOver", "Level1", 1},
                         Case{"GameManager.LevelCompleted", "GameComplete", "Level2", 2}}) {
        SCOPED_TRACE(k.state);
        // Starts each ending from fresh progress, so the expected levels do not depend on the
        // order of the cases.
        std::filesystem::remove_all(Data());
        // The state while the result screen is up. Path 0 was chosen with key 2 before the ending,
        // so a key 3 that still worked would show as another index or as movement.
        const Json held = {{"expect",
                            {{"gameState", k.state},
                             {"level/progress/currentRoomIndex", -2},
                             {"level/progress/selectedPathIndex", 0},
                             {"level/isMoving", false},
                             {"store/CurrentGameLevel", k.storedLevel}}}};
        // The state after the confirm key: the game is back at Idle, in the level that the ending
        // leads to.
        const Json pressed = {{"expect",
                               {{"gameState", "Idle"},
                                {"level/levelType", k.levelAfter},
                                {"store/CurrentGameLevel", k.storedLevel}}}};
        // A script holds one command to a line, so the built commands are written with dump(),
        // which without an indent puts no line breaks in its output.
        const Result r = Play(R"({"key": "Space"})" "\n" R"({"wait": 4})" "\n" R"({"key": "2"})" "\n"
                              R"({"frames": 2})" "\n" +
                              Json{{"call", k.ending}}.dump() + "\n" +
                              R"({"wait": 1})" "\n" R"({"key": "3"})" "\n" R"({"wait": 1})" "\n" +
                              held.dump() + "\n" +
                              R"({"key": "Return"})" "\n" R"({"frames": 2})" "\n" + pressed.dump() + "\n");
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// Counts the reports instead of reading the end state, because a room started twice or a level
// completed twice would leave no trace there.
TEST_F(ScriptedRun, Level1ThroughTheScreensStartsEachRoomOnceAndCompletesTheLevelOnce) {
    const std::string walk = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/PlayLevel1ThroughScreens.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + walk);
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream reports(ReadFile(dir / "data" / "analytics.jsonl"));
    int started = 0, completed = 0;
    for (std::string line; std::getline(reports, line);) {
        const Json report = Json::parse(line);
        if (report["event"] == "level_started") {
            ++started;
            EXPECT_EQ(report["level"], 1);
        }
        if (report["event"] == "level_completed") ++completed;
    }
    // Both counts are exact: 2 + 2 + 1 + 2 + 1 rooms and the boss room make 9. A change to the
    // level's path through the rooms changes this number.
    EXPECT_EQ(started, 9) << "nine rooms on the way: two, two, one, two, one and the boss";
    EXPECT_EQ(completed, 1);
}

// The script neither dumps nor waits after its only call, so the dump written at exit has to
// include what that call changed.
TEST_F(ScriptedRun, TheStateDumpAtExitHoldsTheStateAfterTheScript) {
    const std::string dump = (dir / "dump.json").string();
    const Result r = Play(R"({"call": "GameManager.LevelCompleted"})"
                          "\n",
                          "--dump-state " + dump);
    ASSERT_EQ(r.code, 0) << r.err;
    const Json state = Json::parse(ReadFile(dump));
    EXPECT_EQ(state["gameState"], "GameComplete");
    EXPECT_TRUE(state["store"]["CurrentGameLevel"].is_number_integer());
    EXPECT_TRUE(state["time"].is_number());
}

}  // namespace

namespace {

// The first dump is taken with perks and upgrades in place, the second after the wipe. The second
// also gives the untouched values to measure the first against.
TEST_F(ScriptedRun, ResourcesStatLevelsAndPerksChangeThroughTheDriverAndTheWipeRestoresThem) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/EconomyAndPerks.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    const Json& during = dumps[0];
    const Json& after = dumps[1];
    // Every perk is listed; the two taken count down from their cap.
    EXPECT_EQ(during["perks"].size(), 34u);
    const Json& damage = during["perks"]["WeaponDamage"];
    EXPECT_EQ(damage["uses"], 2);
    // The cap is not written here but read from the wiped state. With a cap of 5, for example, two
    // uses would leave 3, and 3 + 2 matches the 5 restored.
    EXPECT_EQ(damage["remaining"].get<int>() + 2, after["perks"]["WeaponDamage"]["remaining"].get<int>());
    for (const auto& [name, perk] : after["perks"].items()) {
        EXPECT_EQ(perk["uses"], 0) << name;
        EXPECT_EQ(perk["unlocked"], true) << name;
    }
    // Every stat of the game is in the dump, back at its first level after the wipe.
    EXPECT_EQ(after["upgrades"]["player"].size(), 6u);
    EXPECT_EQ(after["upgrades"]["train"].size(), 4u);
    EXPECT_EQ(after["upgrades"]["weapons"].size(), 2u);
    // Player and train entries are keyed by stat directly. Those of the weapons have the weapon's
    // name in between, as in Gun and then Damage, so this loop does not fit them.
    for (const char* owner : {"player", "train"}) {
        for (const auto& [stat, entry] : after["upgrades"][owner].items()) EXPECT_EQ(entry["level"], 1) << stat;
    }
    // Shows that the script really raised a stat before the wipe.
    EXPECT_EQ(during["upgrades"]["weapons"]["Gun"]["Damage"]["level"], 2);
}

}  // namespace

namespace {

// The ground part of a dumped position.
engine::Vec2 Ground(const Json& position) { return {position[0].get<float>(), position[2].get<float>()}; }

// The first three dumps give the player's place at the start, after walking up and after walking
// right. The fourth is taken when the train has fallen.
TEST_F(ScriptedRun, TheJoystickWalksThePlayerAndATrainBrokenToPiecesLosesTheRun) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/TrainFallsAndTheRunIsLost.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    // The directions checked below hold for this camera only, so it is checked first.
    EXPECT_EQ(dumps[0]["camera"]["live"], "Arena Camera");
    // The fight camera looks along +z from behind the player, so up on the
    // stick walks along +z and right along +x: a second at the stick's speed each.
    const engine::Vec2 start = Ground(dumps[0]["player"]["position"]);
    // A difference of ground points, so the second component is movement along z.
    const engine::Vec2 up = Ground(dumps[1]["player"]["position"]) - start;
    const engine::Vec2 right = Ground(dumps[2]["player"]["position"]) - Ground(dumps[1]["player"]["position"]);
    const float speed = dumps[0]["player"]["speed"].get<float>();
    // A dot product above 0.95 keeps the direction within about 18 degrees of the axis. A player
    // who did not move gives no valid direction, and the comparison then fails as it should.
    EXPECT_GT(glm::dot(glm::normalize(up), engine::Vec2(0.0f, 1.0f)), 0.95f) << up.x << ", " << up.y;
    EXPECT_GT(glm::dot(glm::normalize(right), engine::Vec2(1.0f, 0.0f)), 0.95f) << right.x << ", " << right.y;
    // The walk lasts about a second, so its length is compared with the speed itself, with room
    // for 30 percent less or 10 percent more.
    EXPECT_GT(glm::length(up), 0.7f * speed);
    EXPECT_LT(glm::length(up), 1.1f * speed);
    // The train's fall took the player with it.
    EXPECT_EQ(dumps[3]["train"]["alive"], false);
    EXPECT_EQ(dumps[3]["player"]["alive"], false);
    EXPECT_EQ(dumps[3]["player"]["mode"], "Passive");
    // The text searched for stops before the closing brace, so further fields may follow the
    // reason.
    EXPECT_NE(ReadFile(dir / "data" / "analytics.jsonl").find(R"({"event":"level_failed","reason":"Death")"),
              std::string::npos);
}

// Four dumps in order: the wave alive, the burst just after its death, the effects at rest again,
// and the loot settled.
TEST_F(ScriptedRun, AKilledWavePaysItsLootAndItsBurstHandsTimeBackAtOne) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/KillAWaveForItsLootAndItsBurst.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    // The size of the wave is read from the dump, so the sums at the end hold for any wave. It
    // must be above 0, or they would pass with nothing earned.
    const int wave = dumps[0]["room"]["alive"].get<int>();
    ASSERT_GT(wave, 0) << "a wave to kill";
    const Json& burst = dumps[1]["effects"];
    EXPECT_EQ(dumps[1]["room"]["alive"], 0);
    EXPECT_TRUE(burst["slowMotion"].get<bool>());
    EXPECT_LT(burst["timeScale"].get<double>(), 0.5);
    // The resting step is 0.02, so at a time scale under 0.5 a step that follows it stays under
    // 0.01. At a scale of 0.3 it would be 0.006.
    EXPECT_LT(burst["fixedDeltaTime"].get<double>(), 0.01) << "the physics step follows the time scale";
    EXPECT_GT(burst["normalVignette"].get<double>(), 0.0);
    EXPECT_GT(burst["chromaticAberration"].get<double>(), 0.0);
    EXPECT_FALSE(dumps[1]["loot"]["items"].empty()) << "the wave's loot is in flight";
    const Json& rest = dumps[2]["effects"];
    EXPECT_FALSE(rest["slowMotion"].get<bool>());
    // Compared exactly: an effect that fades towards its resting value but stops just short of it
    // would fail here and in the zeros below.
    EXPECT_EQ(rest["timeScale"], 1.0);
    EXPECT_NEAR(rest["fixedDeltaTime"].get<double>(), 0.02, 1e-6);
    EXPECT_EQ(rest["normalVignette"], 0.0);
    EXPECT_EQ(rest["chromaticAberration"], 0.0);
    EXPECT_EQ(rest["lensDistortion"], 0.0);
    const Json& before = dumps[0]["resources"];
    const Json& after = dumps[3]["resources"];
    // Taken as a difference, so coins held before the wave do not matter. A wave of 4 must add 12
    // coins and 20 experience, and loot paid twice would double that.
    EXPECT_EQ(after["Coins"].get<double>() - before["Coins"].get<double>(), 3.0 * wave) << "3 coins a zombie, once";
    EXPECT_EQ(after["XP"].get<double>() - before["XP"].get<double>(), 5.0 * wave) << "5 experience a zombie, once";
    EXPECT_EQ(dumps[3]["loot"], (Json{{"items", Json::array()}, {"trails", Json::array()}})) << "settled and gone";
}


// Every placed trap of the dump, with its type.
std::vector<std::pair<std::string, Json>> TrapsOf(const Json& dump) {
    std::vector<std::pair<std::string, Json>> traps;
    // The dump groups traps under their type. Flattening them keeps the type beside each trap, as
    // the checks depend on it and use it in their messages.
    for (const auto& [type, entry] : dump["traps"].items()) {
        for (const Json& trap : entry["traps"]) traps.emplace_back(type, trap);
    }
    return traps;
}

// The four dumps follow one fight: shooters choosing targets, two trap types standing, the full
// set switched on, and the next room with the traps repaired.
TEST_F(ScriptedRun, TrapsOfEveryKindStrikeZombiesAndTheOneTheyDestroyIsRepairedInTheNextRoom) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/TrapsFightAndAreRepaired.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<Json> dumps = DumpsIn(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;

    bool aimedAtATrap = false;
    for (const Json& enemy : dumps[0]["enemies"]) aimedAtATrap = aimedAtATrap || enemy["target"] == "Trap";
    EXPECT_TRUE(aimedAtATrap) << "the shooters go for the traps";

    // Only the spike and slow traps stand, and the zombies have destroyed one of them.
    int destroyed = 0;
    for (const auto& [type, trap] : TrapsOf(dumps[1])) {
        // Checked for destroyed traps as well: being destroyed does not clear the active flag, so
        // the two have to be read separately.
        EXPECT_EQ(trap["active"].get<bool>(), type == "SpikeTrap" || type == "SlowTrap") << type;
        if (trap["destroyed"].get<bool>()) {
            ++destroyed;
            EXPECT_LE(trap["health"].get<double>(), 0.0);
        }
    }
    EXPECT_GE(destroyed, 1) << "a zombie destroyed a trap";

    // With every type switched on, each kind has struck zombies.
    for (const auto& [type, entry] : dumps[2]["traps"].items()) {
        EXPECT_EQ(entry["active"], entry["placed"]) << type;
        EXPECT_EQ(entry["stored"], entry["placed"]) << type << " is stored at once";
        // Hits are added up over the type, so one trap that struck is enough. A type with no trap
        // placed adds up to 0 and fails.
        int hits = 0;
        for (const Json& trap : entry["traps"]) hits += trap["hits"].get<int>();
        EXPECT_GT(hits, 0) << type << " struck no zombie";
    }

    // The next room: every trap is whole again, the destroyed one too.
    EXPECT_EQ(dumps[3]["room"]["type"], "Armory");
    for (const auto& [type, trap] : TrapsOf(dumps[3])) {
        EXPECT_FALSE(trap["destroyed"].get<bool>()) << type;
        EXPECT_TRUE(trap["active"].get<bool>()) << type;
        // Compared with the trap's own maximum, so a partial repair fails whatever the type's
        // health is.
        EXPECT_EQ(trap["health"], trap["maxHealth"]) << type;
    }
}

}  // namespace
