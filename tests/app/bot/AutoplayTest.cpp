/*
 * Runs the game's executable without a window and judges it by its exit code, its error output and
 * the files it writes. A bot plays first while its inputs are recorded, then a second process
 * plays that recording. The run report of the first process is checked as well.
 */
#include <string>
#include <nlohmann/json.hpp>

#include "tests/app/ExecutableFixture.h"

namespace {

class Autoplay : public Executable {};

// The bot's run, recorded, replays frame for frame: the script waits for each
// input's frame and expects the room display as the bot saw it.
TEST_F(Autoplay, ARecordedRunReplaysAsAScriptOfTapsAndTheJoystick) {
    const std::string script = (dir / "run.jsonl").string(), report = (dir / "run.json").string();
    // Each process gets its own data directory, so the replay does not start from what the first
    // run stored.
    const Result played = Run("--headless --autoplay --seed 3 --frames 4200 --data-dir " + Data() +
                              "/first --record-script " + script + " --run-report " + report);
    ASSERT_EQ(played.code, 0) << played.err;

    const std::string recorded = ReadFile(script);
    EXPECT_NE(recorded.find(R"({"tap":"Screens Canvas/Idle Screen/Play"})"), std::string::npos);
    EXPECT_NE(recorded.find(R"({"tap":"Screens Canvas/Path Selection Screen/Go"})"), std::string::npos);
    EXPECT_NE(recorded.find(R"({"joystick":)"), std::string::npos);
    EXPECT_NE(recorded.find(R"("ui/room/waveText":"Wave 2/2")"), std::string::npos);
    EXPECT_EQ(recorded.find(R"({"call")"), std::string::npos);

    // The seed has to match the recorded run, and without --autoplay the inputs come from the
    // script. An expectation in the script that does not hold would show in the exit code.
    const Result replayed = Run("--headless --seed 3 --data-dir " + Data() + "/second --script " + script);
    EXPECT_EQ(replayed.code, 0) << replayed.err;

    // The first room was fought and won, and the report says so.
    const nlohmann::json figures = nlohmann::json::parse(ReadFile(report));
    // The frame limit ends the process before the run is decided, hence neither won nor lost.
    EXPECT_EQ(figures["outcome"], "unfinished");
    EXPECT_EQ(figures["seed"], 3);
    EXPECT_EQ(figures["bot"], "good");
    ASSERT_GE(figures["rooms"].size(), 1u) << figures.dump();
    EXPECT_EQ(figures["rooms"][0]["name"], "Broken Fence");
    EXPECT_EQ(figures["rooms"][0]["won"], true);
    EXPECT_GT(figures["rooms"][0]["kills"].get<double>(), 0.0);
    EXPECT_GT(figures["timeline"].size(), 5u);
}

TEST_F(Autoplay, AnUnknownBotIsNamed) {
    const Result r = Run("--headless --autoplay --bot sleepy --frames 5 --data-dir " + Data());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("no bot is named 'sleepy'; the bots are: careless, good"), std::string::npos) << r.err;
}

}  // namespace
