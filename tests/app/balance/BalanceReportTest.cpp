/*
 * Summarises a small fixed set of runs with SummarizeRuns and checks the figures against sums that
 * can be done by hand. FigureRoom and FigureRun fill in the reports, and FigureRuns puts five of
 * them together out of seed order, so most tests share the same input. The last tests turn the
 * figures into JSON and back and check the labels of the room positions. A change to FigureRuns
 * shifts the expected numbers in several tests at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/balance/BalanceReport.h"

namespace {

using railguard::RoomFigures;
using railguard::RunReport;
using railguard::TimelinePoint;

RoomFigures FigureRoom(const std::string& name, double train, double player, double kills, bool won = true) {
    RoomFigures room;
    room.name = name;
    room.type = "Combat";
    room.playedAs = "Combat";
    room.won = won;
    room.kills = kills;
    room.trainHealth = train;
    room.playerHealth = player;
    return room;
}

// The lists are taken by value and moved into the run, so after that they must be read through
// `run`.
RunReport FigureRun(std::uint64_t seed, const std::string& outcome, double seconds, std::vector<RoomFigures> rooms,
                    std::vector<TimelinePoint> timeline, std::vector<std::string> perks) {
    RunReport run;
    run.seed = seed;
    run.bot = "good";
    run.outcome = outcome;
    run.seconds = seconds;
    run.rooms = std::move(rooms);
    run.timeline = std::move(timeline);
    run.perks = std::move(perks);
    run.weapons = {"Gun"};
    // A lost run ends in its last room. The list must therefore hold at least one room when the
    // outcome is lost.
    if (outcome == "lost") run.lostIn = run.rooms.back().name;
    return run;
}

// Four runs, out of seed order: two won (three and two rooms), one lost by the
// train in Depot, one lost by the player in Depot with an empty timeline, and
// one that ran out of frames.
std::vector<RunReport> FigureRuns() {
    // The values of a timeline point are, in order, the time, coins, gems, xp and level.
    std::vector<RunReport> runs;
    runs.push_back(FigureRun(
        2, "won", 300,
        {FigureRoom("Outskirts", 0.9, 1.0, 10), FigureRoom("Depot", 0.7, 0.8, 20), FigureRoom("Bridge", 0.5, 0.6, 30)},
        {{0, 0, 0, 0, 0}, {5, 10, 1, 20, 1}, {7, 14, 1, 30, 1}}, {"StrongSteel", "FireBullet"}));
    runs.push_back(FigureRun(1, "lost", 100,
                             {FigureRoom("Outskirts", 0.5, 0.4, 6), FigureRoom("Depot", 0.0, 0.3, 8, false)},
                             {{0, 0, 0, 0, 0}, {5, 20, 3, 10, 0}}, {"StrongSteel"}));
    runs.back().lostBy = "train";
    runs.push_back(FigureRun(3, "lost", 60,
                             {FigureRoom("Outskirts", 0.6, 0.2, 5), FigureRoom("Depot", 0.4, 0.0, 4, false)}, {},
                             {"StrongSteel", "StrongSteel"}));
    runs.back().lostBy = "player";
    runs.push_back(FigureRun(4, "won", 200, {FigureRoom("Outskirts", 1.0, 0.9, 8), FigureRoom("Bridge", 0.8, 0.7, 12)},
                             {{0, 0, 0, 0, 0}}, {}));
    runs.push_back(FigureRun(5, "unfinished", 500, {FigureRoom("Outskirts", 0.2, 0.5, 1)}, {{0, 0, 0, 0, 0}}, {}));
    return runs;
}

// The lengths 60, 100, 200, 300 and 500 add up to 1160, so the mean is 232 and the median 200. The
// unfinished run counts in the rate as well: 2 wins of 5 are 0.4.
TEST(BalanceReport, CountsOutcomesAndRunLengths) {
    const auto f = railguard::SummarizeRuns(FigureRuns(), "good", 2);
    EXPECT_EQ(f.bot, "good");
    EXPECT_EQ(f.level, 2);
    EXPECT_EQ(f.runs, 5u);
    EXPECT_EQ(f.seeds, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.won, 2u);
    EXPECT_EQ(f.lost, 2u);
    EXPECT_EQ(f.lostByTrain, 1u);
    EXPECT_EQ(f.lostByPlayer, 1u);
    EXPECT_EQ(f.unfinished, 1u);
    EXPECT_DOUBLE_EQ(f.winRate, 0.4);
    EXPECT_DOUBLE_EQ(f.length.mean, 232);
    EXPECT_DOUBLE_EQ(f.medianLength, 200);
    EXPECT_DOUBLE_EQ(f.length.min, 60);
    EXPECT_DOUBLE_EQ(f.length.max, 500);
    std::uint64_t binned = 0;
    for (const auto& bin : f.lengthHistogram) binned += bin.count;
    // The longest run lies exactly on the upper edge of the last bin and must still be counted
    // there, or the sum would be 4.
    EXPECT_EQ(binned, 5u);
    ASSERT_FALSE(f.lengthHistogram.empty());
    EXPECT_DOUBLE_EQ(f.lengthHistogram.front().from, 60);
    EXPECT_DOUBLE_EQ(f.lengthHistogram.back().to, 500);
    EXPECT_EQ(f.lengthHistogram.back().count, 1u);  // the unfinished run alone at the top
    ASSERT_EQ(f.table.size(), 5u);
    // The reports came in with seed 2 first; the table is ordered by seed.
    EXPECT_EQ(f.table[0].seed, 1u);
    EXPECT_EQ(f.table[0].lostIn, "Depot");
    EXPECT_EQ(f.table[1].rooms, 3u);
}

// The same rooms are grouped twice: by their place in the run and by their name. Bridge is the
// third room of run 2 but the second of run 4, so the two groupings give different counts.
TEST(BalanceReport, RoomsByPositionAndByName) {
    const auto f = railguard::SummarizeRuns(FigureRuns(), "good", 1);
    ASSERT_EQ(f.byPosition.size(), 3u);
    EXPECT_EQ(f.byPosition[0].label, "1st room");
    EXPECT_EQ(f.byPosition[0].runs, 5u);
    EXPECT_DOUBLE_EQ(f.byPosition[0].trainHealth.mean, (0.9 + 0.5 + 0.6 + 1.0 + 0.2) / 5);
    EXPECT_DOUBLE_EQ(f.byPosition[0].trainHealth.min, 0.2);
    EXPECT_DOUBLE_EQ(f.byPosition[0].trainHealth.max, 1.0);
    // 10 + 6 + 5 + 8 + 1 kills are 30 over five runs.
    EXPECT_DOUBLE_EQ(f.byPosition[0].kills, 6);
    EXPECT_EQ(f.byPosition[1].runs, 4u);
    // The second rooms are Depot in runs 2, 1 and 3, of which only the first was won, and Bridge
    // in run 4, which was won too.
    EXPECT_EQ(f.byPosition[1].won, 2u);
    EXPECT_DOUBLE_EQ(f.byPosition[1].playerHealth.min, 0.0);
    EXPECT_DOUBLE_EQ(f.byPosition[1].playerHealth.max, 0.8);
    EXPECT_EQ(f.byPosition[2].label, "3rd room");
    EXPECT_EQ(f.byPosition[2].runs, 1u);

    ASSERT_EQ(f.byRoom.size(), 3u);
    EXPECT_EQ(f.byRoom[0].label, "Outskirts");
    EXPECT_EQ(f.byRoom[1].label, "Depot");
    EXPECT_EQ(f.byRoom[1].runs, 3u);
    EXPECT_DOUBLE_EQ(f.byRoom[1].kills, (20 + 8 + 4) / 3.0);
    EXPECT_EQ(f.byRoom[2].label, "Bridge");
    // Bridge joins its 0.5 as a third room with its 0.8 as a second room.
    EXPECT_DOUBLE_EQ(f.byRoom[2].trainHealth.mean, (0.5 + 0.8) / 2);
}

// Adds a sixth run, lost in its first room, so that two rooms have losses and their order by count
// can be seen. It also makes the shares count out of six.
TEST(BalanceReport, WhereRunsAreLostAndWhatTheyTook) {
    auto runs = FigureRuns();
    runs.push_back(FigureRun(6, "lost", 30, {FigureRoom("Outskirts", 0.0, 0.5, 2, false)}, {}, {"FireBullet"}));
    runs.back().lostBy = "train";
    const auto f = railguard::SummarizeRuns(runs, "good", 1);
    ASSERT_EQ(f.lostIn.size(), 2u);
    EXPECT_EQ(f.lostIn[0].name, "Depot");
    EXPECT_EQ(f.lostIn[0].count, 2u);
    EXPECT_EQ(f.lostIn[1].name, "Outskirts");
    EXPECT_EQ(f.lostIn[1].count, 1u);

    ASSERT_EQ(f.perks.size(), 2u);
    EXPECT_EQ(f.perks[0].name, "StrongSteel");
    EXPECT_EQ(f.perks[0].count, 4u);  // taken twice in one run
    EXPECT_EQ(f.perks[0].runs, 3u);
    // The share goes by runs and not by times taken: 3 of 6 runs are 0.5, although the perk was
    // taken 4 times.
    EXPECT_DOUBLE_EQ(f.perks[0].share, 0.5);
    EXPECT_EQ(f.perks[1].name, "FireBullet");
    EXPECT_EQ(f.perks[1].runs, 2u);
    ASSERT_EQ(f.weapons.size(), 1u);
    EXPECT_DOUBLE_EQ(f.weapons[0].share, 1.0);
}

// Each step divides by the runs that reach it and not by all five. At 5 s runs 1 and 2 are left,
// with 20 and 10 coins, so the mean is 15; at 7 s only run 2 is left, with 14.
TEST(BalanceReport, TimelineMeansTheRunsStillGoing) {
    const auto f = railguard::SummarizeRuns(FigureRuns(), "good", 1);
    // Steps of 5 s up to the longest timeline (7 s); the run without a timeline adds nothing.
    ASSERT_EQ(f.timeline.size(), 3u);
    EXPECT_DOUBLE_EQ(f.timeline[0].t, 0);
    // Four runs have a point at 0; run 3 has an empty timeline.
    EXPECT_EQ(f.timeline[0].runs, 4u);
    EXPECT_DOUBLE_EQ(f.timeline[1].t, 5);
    EXPECT_EQ(f.timeline[1].runs, 2u);
    EXPECT_DOUBLE_EQ(f.timeline[1].coins, 15);
    EXPECT_DOUBLE_EQ(f.timeline[1].gems, 2);
    EXPECT_DOUBLE_EQ(f.timeline[1].xp, 15);
    EXPECT_DOUBLE_EQ(f.timeline[1].level, 0.5);
    // The last step falls on the end of the longest timeline, not on the next multiple of 5.
    EXPECT_DOUBLE_EQ(f.timeline[2].t, 7);
    EXPECT_EQ(f.timeline[2].runs, 1u);
    EXPECT_DOUBLE_EQ(f.timeline[2].coins, 14);
}

// The rates must not divide by zero runs: the win rate is a plain 0. The failed seed is still
// carried into the JSON, so a batch in which nothing worked can tell why.
TEST(BalanceReport, NoRunsGiveEmptyFiguresNotNonsense) {
    const auto f = railguard::SummarizeRuns({}, "good", 1, {{7, "the worker exited with code 1"}});
    EXPECT_EQ(f.runs, 0u);
    EXPECT_DOUBLE_EQ(f.winRate, 0.0);
    EXPECT_TRUE(f.lengthHistogram.empty());
    EXPECT_TRUE(f.timeline.empty());
    const engine::Json json = railguard::BalanceJson(f);
    EXPECT_EQ(json["failed"][0]["seed"], 7);
    EXPECT_EQ(json["runs"], 0);
}

TEST(BalanceReport, JsonCarriesTheFiguresAndRoundTrips) {
    const auto f = railguard::SummarizeRuns(FigureRuns(), "good", 1, {{9, "crashed"}});
    const engine::Json json = railguard::BalanceJson(f);
    // Goes through text, so a value that JSON cannot hold, such as a not-a-number that is written
    // as null, would show up as a difference.
    const engine::Json again = engine::Json::parse(json.dump(2));
    EXPECT_EQ(again, json);
    EXPECT_EQ(again["runs"], 5);
    EXPECT_DOUBLE_EQ(again["outcomes"]["winRate"].get<double>(), 0.4);
    EXPECT_EQ(again["outcomes"]["lostByTrain"], 1);
    EXPECT_DOUBLE_EQ(again["length"]["median"].get<double>(), 200);
    EXPECT_EQ(again["roomsByPosition"].size(), 3u);
    EXPECT_DOUBLE_EQ(again["roomsByPosition"][0]["trainHealth"]["min"].get<double>(), 0.2);
    EXPECT_EQ(again["roomsByName"][1]["room"], "Depot");
    EXPECT_EQ(again["lostIn"][0]["room"], "Depot");
    EXPECT_EQ(again["lostIn"][0]["count"], 2);
    EXPECT_EQ(again["perks"][0]["name"], "StrongSteel");
    EXPECT_EQ(again["timeline"][1]["Coins"], 15.0);
    EXPECT_EQ(again["table"][0]["lostIn"], "Depot");
    // Row 1 is seed 2, a won run. It has no losing room, which is written as null and not as an
    // empty string.
    EXPECT_TRUE(again["table"][1]["lostIn"].is_null());
    EXPECT_EQ(again["failed"][0]["problem"], "crashed");
}

// The index counts from 0 and the label from 1. Numbers ending in 11, 12 or 13 take "th", so 112
// is not "112nd", while 21 goes back to "st".
TEST(BalanceReport, RoomPositionsReadAsOrdinals) {
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "1st room"},   {1, "2nd room"},   {2, "3rd room"},   {3, "4th room"},    {10, "11th room"},
        {11, "12th room"}, {12, "13th room"}, {20, "21st room"}, {111, "112th room"}};
    for (const auto& [index, label] : cases) EXPECT_EQ(railguard::RoomPositionLabel(index), label);
}

}  // namespace
