/*
 * Feeds JudgeSoak hand-made runs and checks the pass or fail, the reason text and the figures it
 * returns. FlatRun supplies a run that passes, and the tests then bend it so that one rule at a
 * time is touched. Memory is judged by the slope of a line fitted after five warm-up levels, and
 * objects are judged against an earlier level measured in the same scene. Logged warnings or
 * errors, a run that ends short of its wanted levels and a run without a measured level fail as
 * well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/SoakVerdict.h"

namespace {

using railguard::JudgeSoak;
using railguard::SoakLevel;
using testing::HasSubstr;

// `count` measured levels in the Level2 scene, flat at 100 MB and 5000 objects.
std::vector<SoakLevel> FlatRun(int count) {
    std::vector<SoakLevel> levels;
    for (int i = 0; i < count; ++i) {
        SoakLevel level;
        // Levels count from 1 while the vector counts from 0, so levels[17] is the one the reasons
        // call level 18.
        level.level = i + 1;
        level.type = "Level2";
        level.outcome = "won";
        level.measured = true;
        level.measuredIn = "Level2";
        level.residentKB = 100 * 1024;
        level.liveObjects = 5000;
        levels.push_back(level);
    }
    return levels;
}

struct SoakCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing; they change the
    // run in place.
    void (*change)(std::vector<SoakLevel>&);
    std::uint64_t warnings = 0;
    std::uint64_t errors = 0;
    const char* failure = nullptr;  // a part of the reason; null: it passes
};

// Level 2 is the reference for objects, so one extra object at levels[17] fails the run with 5001
// against 5000, although the last two levels are back at 5000. A dip to 4997 at level 10 and the
// return to 5000 passes, so the reference does not follow the count down.
TEST(SoakVerdict, FailsOnGrowthAfterTheWarmUpAndOnAnythingLogged) {
    const SoakCase cases[] = {
        {"flat", [](auto&) {}},
        {"warnings", [](auto&) {}, 2, 0, "2 warnings and 0 errors were logged"},
        {"errors", [](auto&) {}, 0, 1, "0 warnings and 1 errors were logged"},
        {"memory grows 100 KB a level",
         [](auto& levels) {
             for (std::size_t i = 0; i < levels.size(); ++i) levels[i].residentKB += 100 * i;
         },
         0, 0, "resident memory grows 100 KB a level after the first 5 levels (at most 64 allowed)"},
        {"memory grows in the warm-up only",
         [](auto& levels) {
             // The first level sits 20480 KB under the base and the fifth 4096 KB under it, a
             // climb that would break the 64 KB limit if the fit took in the warm-up.
             for (std::size_t i = 0; i < 5; ++i) levels[i].residentKB -= 4096 * (5 - i);
         }},
        {"memory wobbles",
         [](auto& levels) {
             // From index 5 to 19 the pattern is symmetric about index 12, so the fitted slope is
             // 0 although single steps jump by 900 KB.
             for (std::size_t i = 0; i < levels.size(); ++i) levels[i].residentKB += i % 2 ? 900 : 0;
         }},
        {"one object more, late",
         [](auto& levels) { levels[17].liveObjects += 1; },
         0, 0,
         "live objects but data assets rose from 5000 after level end 2 (level 2) to 5001 after level end 18 "
         "(level 18) in the Level2 scene"},
        {"more data assets loaded, as content is first used",
         [](auto& levels) {
             // Both counts rise by 3, so the objects that are not data assets stay at 5000 and
             // nothing is reported.
             for (std::size_t i = 3; i < levels.size(); ++i) {
                 levels[i].liveObjects += 3;
                 levels[i].dataAssets += 3;
             }
         }},
        {"data assets counted, other objects grow",
         [](auto& levels) {
             // With 400 data assets in 5000 objects the judged count is 4600; two more objects at
             // index 12 make it 4602.
             for (std::size_t i = 0; i < levels.size(); ++i) levels[i].dataAssets = 400;
             levels[12].liveObjects += 2;
         },
         0, 0, "from 4600 after level end 2 (level 2) to 4602 after level end 13 (level 13)"},
        {"fewer objects",
         [](auto& levels) { levels[9].liveObjects -= 3; }},
        {"another layout holds more objects",
         [](auto& levels) {
             // Levels 1 to 10 hold 5000 objects in Level2 and levels 11 to 20 hold 6000 in Level3.
             // Neither scene rises within itself, so the run passes.
             for (std::size_t i = 10; i < levels.size(); ++i) {
                 levels[i].measuredIn = "Level3";
                 levels[i].liveObjects = 6000;
             }
         }},
        {"the first level sets no reference",
         [](auto& levels) { levels[0].liveObjects = 10; }},
        {"the last level is left unmeasured",
         [](auto& levels) {
             levels.back().measured = false;
             levels.back().liveObjects = 0;
         }},
    };
    for (const SoakCase& c : cases) {
        std::vector<SoakLevel> levels = FlatRun(20);
        c.change(levels);
        const auto verdict = JudgeSoak(levels, c.warnings, c.errors);
        if (c.failure) {
            EXPECT_FALSE(verdict.ok) << c.name;
            EXPECT_THAT(verdict.reason, HasSubstr(c.failure)) << c.name;
            EXPECT_EQ(verdict.figures["verdict"], "failed") << c.name;
        } else {
            EXPECT_TRUE(verdict.ok) << c.name << ": " << verdict.reason;
            EXPECT_EQ(verdict.figures["verdict"], "passed") << c.name;
        }
    }
}

TEST(SoakVerdict, FitsTheLineOverTheLevelsAfterTheWarmUp) {
    std::vector<SoakLevel> levels = FlatRun(20);
    // Steep in the warm-up, then 10 KB a level.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].residentKB = i < 5 ? 1024 * i : 50000 + 10 * i;
    const auto verdict = JudgeSoak(levels, 0, 0);
    ASSERT_TRUE(verdict.ok) << verdict.reason;
    const auto& memory = verdict.figures["memory"];
    EXPECT_EQ(memory["judged"], true);
    EXPECT_DOUBLE_EQ(memory["fitKBPerLevel"].get<double>(), 10.0);
    EXPECT_EQ(memory["fitFromLevel"], 6);
    // The minimum spans the whole run, warm-up included: index 0 was set to 0 KB.
    EXPECT_DOUBLE_EQ(memory["minMB"].get<double>(), 0.0);
    EXPECT_EQ(verdict.figures["levels"].size(), 20u);
}

TEST(SoakVerdict, ShortRunsLeaveMemoryUnjudgedButStillCheckObjects) {
    std::vector<SoakLevel> levels = FlatRun(6);
    // Six levels leave one after the warm-up, and one point has no slope, so even 10000 KB a level
    // goes unjudged.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].residentKB += 10000 * i;
    auto verdict = JudgeSoak(levels, 0, 0);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    EXPECT_EQ(verdict.figures["memory"]["judged"], false);

    levels.back().liveObjects += 40;
    verdict = JudgeSoak(levels, 0, 0);
    EXPECT_FALSE(verdict.ok);
    EXPECT_THAT(verdict.reason, HasSubstr("to 5040 after level end 6 (level 6)"));
}

TEST(SoakVerdict, ARunThatStoppedShortOfItsLevelsFails) {
    railguard::SoakLimits limits;
    // The six-level run above passes with the default limits, so a run is held to a number of
    // levels when the limits name one.
    limits.levelsWanted = 20;
    EXPECT_TRUE(JudgeSoak(FlatRun(20), 0, 0, limits).ok);
    // A bot stuck in a room: the frame limit ends the run with the level unfinished.
    const auto verdict = JudgeSoak(FlatRun(12), 0, 0, limits);
    EXPECT_FALSE(verdict.ok);
    EXPECT_EQ(verdict.reason, "the run stopped after 12 of 20 levels");
}

TEST(SoakVerdict, ARunWithoutAMeasuredLevelFails) {
    std::vector<SoakLevel> levels = FlatRun(1);
    levels[0].measured = false;
    for (const auto& run : {std::vector<SoakLevel>{}, levels}) {
        const auto verdict = JudgeSoak(run, 0, 0);
        EXPECT_FALSE(verdict.ok);
        EXPECT_THAT(verdict.reason, HasSubstr("no level ended"));
    }
}

}  // namespace
