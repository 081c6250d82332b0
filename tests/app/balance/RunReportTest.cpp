/*
 * Checks how a run's JSON report is read into figures and how a bad one is refused. One valid
 * report serves as the base: the first test reads it back value by value, and the table test
 * breaks it in one place per case and looks for the problem's wording. The parser takes text, so
 * the changed JSON is dumped before it is handed over. Refusals return an empty result and put the
 * reason into the string passed in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/balance/RunReport.h"
#include "engine/scene/Reflect.h"

namespace {

using railguard::ParseRunReport;

// Must stay valid as a whole, because each broken case changes one spot and expects the problem
// told to be about that spot. The cases also rely on its shape, such as the second timeline point
// at index 1.
engine::Json GoodRunReportJson() {
    return engine::Json::parse(R"({
      "seed": 3, "bot": "good", "level": 1, "outcome": "lost", "lostBy": "train", "lostIn": "Depot",
      "seconds": 412.5,
      "rooms": [{"name": "Outskirts", "type": "Combat", "playedAs": "Elite", "won": true, "seconds": 63.2,
                 "kills": 14, "trainHealth": 0.82, "trainShield": 0.1, "playerHealth": 0.95, "playerShield": 0.0}],
      "timeline": [{"t": 0.0, "Coins": 0, "Gems": 0, "XP": 0, "level": 0},
                   {"t": 5.0, "Coins": 12, "Gems": 1, "XP": 30, "level": 1}],
      "perks": ["StrongSteel", "FireBullet"], "weapons": ["Gun"]
    })");
}

TEST(RunReport, ReadsEveryFigureOfARun) {
    std::string why;
    const auto report = ParseRunReport(GoodRunReportJson().dump(), why);
    // Stops the test here on a refusal, since the lines below dereference the report.
    ASSERT_TRUE(report) << why;
    EXPECT_EQ(report->seed, 3u);
    EXPECT_EQ(report->outcome, "lost");
    EXPECT_EQ(report->lostBy, "train");
    EXPECT_EQ(report->lostIn, "Depot");
    EXPECT_DOUBLE_EQ(report->seconds, 412.5);
    ASSERT_EQ(report->rooms.size(), 1u);
    EXPECT_EQ(report->rooms[0].playedAs, "Elite");
    EXPECT_DOUBLE_EQ(report->rooms[0].kills, 14);
    EXPECT_DOUBLE_EQ(report->rooms[0].trainHealth, 0.82);
    ASSERT_EQ(report->timeline.size(), 2u);
    EXPECT_DOUBLE_EQ(report->timeline[1].coins, 12);
    EXPECT_DOUBLE_EQ(report->timeline[1].xp, 30);
    EXPECT_EQ(report->perks, (std::vector<std::string>{"StrongSteel", "FireBullet"}));
    EXPECT_EQ(report->weapons, (std::vector<std::string>{"Gun"}));
}

struct BrokenReport {
    const char* pointer;  // the JSON pointer changed; "" replaces the whole report
    const char* value;    // the new value, or "REMOVE" to drop the key
    const char* message;  // part of the problem told
};

TEST(RunReport, NamesTheKeyThatIsWrong) {
    // The problem can be told at another key than the one changed: setting the first point's time
    // to 9 puts it after the second's 5.0, so timeline[1].t is the one reported. Range messages
    // are given only as far as the case needs, as the comparison looks for a part of the text.
    const std::vector<BrokenReport> cases = {
        {"/seed", "REMOVE", "key 'seed' is missing"},
        {"/seed", "\"3\"", "key 'seed' should be a whole number"},
        {"/outcome", "\"draw\"", "key 'outcome' should be \"won\", \"lost\" or \"unfinished\""},
        {"/lostBy", "\"zombies\"", "key 'lostBy' should be"},
        {"/lostIn", "7", "key 'lostIn' should be a text or null"},
        {"/seconds", "true", "key 'seconds' should be a number"},
        {"/rooms", "{}", "key 'rooms' should be a list"},
        {"/rooms/0", "5", "'rooms[0]' should be an object"},
        {"/rooms/0/kills", "REMOVE", "key 'rooms[0].kills' is missing"},
        {"/rooms/0/won", "1", "key 'rooms[0].won' should be true or false"},
        {"/timeline/1/Coins", "\"many\"", "key 'timeline[1].Coins' should be a number"},
        {"/perks", "[1, 2]", "key 'perks' should be a list of texts"},
        {"/weapons", "REMOVE", "key 'weapons' is missing"},
        {"", "[]", "the report should be an object"},
        // Found by fuzzing: a far-off time made the mean timeline take gigabytes.
        {"/timeline/1/t", "1e12", "key 'timeline[1].t' should be a number from 0 to 604800"},
        {"/timeline/1/t", "-5", "key 'timeline[1].t' should be a number from 0"},
        {"/timeline/0/t", "9", "key 'timeline[1].t' comes before the point above it"},
        {"/seconds", "1e300", "key 'seconds' should be a number from 0 to 604800"},
        {"/level", "1e300", "key 'level' should be a number from 1 to 1000"},
        {"/rooms/0/seconds", "-1", "key 'rooms[0].seconds' should be a number from 0"},
    };
    for (const BrokenReport& c : cases) {
        engine::Json json = GoodRunReportJson();
        const engine::Json::json_pointer at(c.pointer);
        if (std::string(c.value) == "REMOVE") {
            // A key is erased through the object that holds it, so REMOVE only works for a key
            // inside an object. For /rooms/0/kills the parent is /rooms/0 and the key is kills.
            json.at(at.parent_pointer()).erase(at.back());
        } else {
            // An empty pointer refers to the root, so this assignment then swaps the entire report
            // for the new value.
            json[at] = engine::Json::parse(c.value);
        }
        std::string why;
        EXPECT_FALSE(ParseRunReport(json.dump(), why)) << c.pointer;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.pointer << ": " << why;
    }
}

TEST(RunReport, TextThatIsNoJsonIsRefusedWithAReason) {
    // The last text holds two complete objects, one per line: a report is a single JSON document,
    // so what follows the first is an error too.
    for (const char* text : {"", "{\"seed\": 1", "garbage", "{\"seed\": 1}\n{\"seed\": 2}"}) {
        std::string why;
        EXPECT_FALSE(ParseRunReport(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(RunReport, AFileNamesItselfInTheProblem) {
    std::string why;
    const auto missing = std::filesystem::temp_directory_path() / "no-such-run.json";
    EXPECT_FALSE(railguard::ReadRunReport(missing, why));
    EXPECT_NE(why.find(missing.string()), std::string::npos) << why;
}

}  // namespace
