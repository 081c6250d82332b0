/*
 * Plays a script of JSON lines through the game executable, from the idle screen into a level, and
 * hits the train twice by direct calls. The script writes three state dumps, before the hits,
 * after the first and after the second; once the process has ended the test parses them and
 * compares health, shield, the bars on screen and the sounds.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "tests/app/ExecutableFixture.h"

namespace {

using Json = nlohmann::ordered_json;  // the same as engine::Json, which a neighbouring test file names

using TrainScript = Executable;

// Searches the whole audio list of one dump, so it tells that a clip is listed there, not when it
// started or how often.
bool TrainPlayed(const Json& dump, const std::string& clip) {
    const Json& audio = dump["audio"];
    return std::any_of(audio.begin(), audio.end(), [&](const Json& a) { return a["clip"] == clip; });
}

TEST_F(TrainScript, TheArenasTrainTakesHitsShowsItsBarAndDies) {
    const std::string before = (dir / "before.json").string();
    const std::string hit = (dir / "hit.json").string();
    const std::string dead = (dir / "dead.json").string();
    // One step per line, in order. The dump paths are pasted between JSON quotes as they are, so
    // the folder name must hold nothing that JSON would need escaped.
    const Result r = Play(R"({"tap": "Screens Canvas/Idle Screen/Play"})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"wait": 5})"
                          "\n"
                          R"({"tap": "Screens Canvas/Path Selection Screen/Paths/Centre"})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"tap": "Screens Canvas/Path Selection Screen/Go"})"
                          "\n"
                          R"({"wait": 3.5})"
                          "\n"
                          R"({"expect": {"gameState": "Playing", "train/alive": true, "train/mode": "Active"}})"
                          "\n"
                          R"({"dump": ")" + before + R"("})"
                          "\n"
                          R"({"call": "Train.Damage", "args": [30]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"dump": ")" + hit + R"("})"
                          "\n"
                          R"({"call": "Train.Damage", "args": [100000]})"
                          "\n"
                          R"({"frames": 2})"
                          "\n"
                          R"({"dump": ")" + dead + R"("})"
                          "\n");
    // The dumps are read only after this check, since a run that broke off may not have written
    // them.
    ASSERT_EQ(r.code, 0) << r.err;

    // Takes a copy, because the parsed document is a temporary that ends with this statement.
    const Json start = Json::parse(ReadFile(before))["train"];
    const float maxHealth = start["maxHealth"].get<float>();
    // The first hit takes 30, so a smaller maximum would let it kill the train and spoil the sum
    // below.
    EXPECT_GT(maxHealth, 30.0f) << "the train's health upgrade is loaded";
    EXPECT_FLOAT_EQ(start["health"].get<float>(), maxHealth);
    const Json hud = Json::parse(ReadFile(before))["ui"]["hud"];
    EXPECT_NE(std::find(hud.begin(), hud.end(), "TrainHealth"), hud.end());
    // Compares two booleans, so it fails both when the bar is missing with a shield and when it
    // shows without one.
    EXPECT_EQ(std::find(hud.begin(), hud.end(), "TrainShield") != hud.end(), start["hasShield"].get<bool>())
        << "the shield bar shows only with a shield";

    const Json afterHit = Json::parse(ReadFile(hit));
    // The shield takes the hit first. With a shield of 20 the health loses 10; with 50 it loses
    // nothing.
    const float absorbed = std::min(30.0f, start["shield"].get<float>());
    EXPECT_FLOAT_EQ(afterHit["train"]["health"].get<float>(), maxHealth - (30.0f - absorbed));
    EXPECT_TRUE(TrainPlayed(afterHit, "sounds/PlayerHit.wav"));

    const Json afterDeath = Json::parse(ReadFile(dead));
    EXPECT_EQ(afterDeath["train"]["alive"], false);
    // The second hit is far beyond the health, which must stop at 0 and not go negative.
    EXPECT_FLOAT_EQ(afterDeath["train"]["health"].get<float>(), 0.0f);
    EXPECT_TRUE(TrainPlayed(afterDeath, "sounds/Explosion.wav"));
}

}  // namespace
