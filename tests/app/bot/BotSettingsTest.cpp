/*
 * Checks how a bot's settings are loaded by name from JSON files in a bots folder, and what is
 * told when they can't be. Most tests write small files into a temporary folder and load them from
 * there; one loads the bots in the source assets instead. A refusal yields no settings and fills
 * the error string, which the tests search for the telling part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/bot/BotSettings.h"

namespace {

using railguard::BotSettings;

class BotFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests of this fixture running side by
        // side don't delete each other's files.
        root = std::filesystem::temp_directory_path() /
               ("railguard-bots-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left, since stray files would turn up in the list of
        // known bots.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "bots");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before a test loads it.
    void Bot(const std::string& name, const std::string& text) { std::ofstream(root / "bots" / (name + ".json")) << text; }

    std::filesystem::path root;
};

TEST_F(BotFiles, ReadsWhatItSaysAndKeepsTheRestAtTheirDefaults) {
    Bot("calm", R"({"moves": false, "perkPriority": ["Revive"], "roomScores": {"Lucky": 2}})");
    std::string error;
    const auto bot = BotSettings::Load(root, "calm", error);
    ASSERT_TRUE(bot) << error;
    EXPECT_FALSE(bot->moves);
    EXPECT_EQ(bot->perkPriority, std::vector<std::string>{"Revive"});
    EXPECT_FLOAT_EQ(bot->roomScores.at("Lucky"), 2.0f);
    // Compared with a default-constructed object, so changing the default doesn't break this test.
    EXPECT_EQ(bot->decideEveryFrames, BotSettings{}.decideEveryFrames);
}

TEST_F(BotFiles, BadBotsAreNamedWithWhatIsWrong) {
    Bot("a", "{");
    Bot("b", R"({"moves": "yes"})");
    Bot("c", R"({"decideEveryFrames": 0})");
    Bot("d", "[]");
    Bot("e", R"({"backOffReachShare": 0})");
    Bot("f", R"({"lastSeenFor": -1})");
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"a", "not valid JSON"},
        {"b", "'moves' has the wrong type (string)"},
        {"c", "'decideEveryFrames' must be 1 to 600"},
        {"d", "expected an object"},
        {"e", "'backOffReachShare' must be above 0 and at most 1"},
        {"f", "'lastSeenFor' must be 0 or more"},
        {"nobody", "no bot is named 'nobody'; the bots are: a, b, c, d, e, f"},
        {"../a", "no bot is named '../a'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BotSettings::Load(root, c.name, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(BotSettingsContent, TheShippedBotsLoad) {
    for (const char* name : {"good", "careless"}) {
        std::string error;
        EXPECT_TRUE(BotSettings::Load(RAILGUARD_SOURCE_ASSETS, name, error)) << error;
    }
}

}  // namespace

namespace {

TEST_F(BotFiles, NumbersOutOfAnyUseAreRefused) {
    // 1e300 and -1e40 are valid JSON numbers but lie beyond what a float can hold, and 2.5 is not
    // a whole count of frames.
    Bot("huge", R"({"standAtRangeShare": 1e300})");
    Bot("many", R"({"decideEveryFrames": 1e12})");
    Bot("radius", R"({"hazardRadius": {"Acid": -1e40}})");
    Bot("half", R"({"decideEveryFrames": 2.5})");
    for (const char* name : {"huge", "many", "radius", "half"}) {
        std::string error;
        EXPECT_FALSE(BotSettings::Load(root, name, error)) << name;
        EXPECT_NE(error.find("must hold"), std::string::npos) << name << ": " << error;
    }
}

}  // namespace
