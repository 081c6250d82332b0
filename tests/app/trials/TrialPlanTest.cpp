/*
 * Checks the rules for what a game killed in the middle of a run may leave in its store. A plan is
 * built from the starting progress and a number of steps; it gives the script that plays those
 * steps and judges the progress found afterwards. The two halves meet in the echoed step number:
 * the script echoes each step, and the last one found in the output is the kind of count that
 * Allows takes as acked.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"
#include "app/trials/TrialPlan.h"

namespace {

using railguard::TrialPlan;
using railguard::TrialProgress;

TrialProgress Progress(float coins, bool soundOn, int level) {
    TrialProgress p;
    p.coins = coins;
    p.soundOn = soundOn;
    p.level = level;
    return p;
}

TEST(TrialPlan, AKilledRunMayLeaveItsLastSavedStepOrPartOfTheNextButNothingOlder) {
    TrialProgress start = Progress(7.0f, true, 10);
    start.levelStored = true;
    const TrialPlan plan(start, 4);
    struct Case {
        const char* name;
        int acked;
        TrialProgress found;
        bool finished;
        bool allowed;
    };
    // From 7 coins, sound on and level 10, step n sets the coins to n, flips the sound and adds a
    // level: step 1 is (1, off, 11), step 2 is (2, on, 12). Values are saved in the order coins,
    // sound, level, so (3, off, 12) is a step 3 cut short, while (2, off, 13) cannot come about.
    // Step 4 leaves 0 coins.
    const Case cases[] = {
        {"killed at start, nothing new", 0, Progress(7, true, 10), false, true},
        {"killed at start, the first coins saved", 0, Progress(1, true, 10), false, true},
        {"killed at start, the whole first step saved", 0, Progress(1, false, 11), false, true},
        {"killed at start, the store wiped", 0, Progress(0, true, 1), false, false},
        {"step 2 saved", 2, Progress(2, true, 12), false, true},
        {"step 2 reported, the store holds step 1", 2, Progress(1, false, 11), false, false},
        {"step 3 under way: coins and sound saved", 2, Progress(3, false, 12), false, true},
        {"a level counted without the coins before it", 2, Progress(2, false, 13), false, false},
        {"step 4 wipes the coins but keeps the level", 4, Progress(0, true, 14), false, true},
        {"the wipe took the level too", 3, Progress(0, true, 1), false, false},
        {"killed on the way out", 4, Progress(0, true, 14), false, true},
        {"a finished run left its last step", 4, Progress(0, true, 14), true, true},
        {"a finished run short of its last step", 3, Progress(3, false, 13), true, false},
        {"more steps reported than planned", 5, Progress(0, true, 14), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plan.Allows(c.acked, c.found, c.finished), c.allowed);
    }
}

TEST(TrialPlan, ItsScriptReadsAndChecksTheStartFirst) {
    TrialProgress start = Progress(0, false, 3);
    start.levelStored = start.soundStored = true;
    const railguard::Script script = railguard::Script::Parse(TrialPlan(start, 8).Script(), "trial.jsonl");
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(script.badLines().empty()) << script.badLines().front();
    ASSERT_FALSE(script.commands().empty());
    EXPECT_EQ(script.commands().front().kind, railguard::ScriptCommand::Kind::Expect);
    // Two values are marked as stored, so the opening check holds two expectations.
    EXPECT_EQ(script.commands().front().expects.size(), 2u);
    // Each step: coins, sound, level, its echo and a frame; the fourth and eighth also wipe.
    EXPECT_EQ(script.commands().size(), 1u + 8 * 5 + 2);

    const railguard::Script fresh = railguard::Script::Parse(TrialPlan(TrialProgress{}, 1).Script(), "trial.jsonl");
    ASSERT_FALSE(fresh.commands().empty());
    EXPECT_NE(fresh.commands().front().kind, railguard::ScriptCommand::Kind::Expect) << "nothing stored to check yet";
}

TEST(TrialPlan, TheLastEchoedStepIsFoundAmongTheGamesOtherLines) {
    EXPECT_EQ(railguard::LastEchoedStep(""), 0);
    EXPECT_EQ(railguard::LastEchoedStep("step 1\nstep 2\nwarning: something\n"), 2);
    EXPECT_EQ(railguard::LastEchoedStep("step 1\nstep 12"), 12) << "a last line cut short of its line end";
    // The number must fill the rest of the line: "step 4x" and "step " do not count, which leaves
    // 3.
    EXPECT_EQ(railguard::LastEchoedStep("step 3\nstep 4x\nstep \n"), 3);
}

}  // namespace
