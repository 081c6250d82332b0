/*
 * Runs the game headless once for each named script and leaves the detailed expectations to the
 * script: the test itself asks only for exit code 0 and an empty error output.
 */
#include <string>

#include "tests/app/ExecutableFixture.h"

namespace {

class PerkScripts : public Executable, public ::testing::WithParamInterface<const char*> {};

// Each plays Level1 (or the opening scene) headless and checks itself line by line.
TEST_P(PerkScripts, PlaysThroughWithEveryExpectationHeld) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/" + GetParam() + ".jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    EXPECT_EQ(r.code, 0) << r.err;
    // A message on the error output fails the test even when the exit code is 0.
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// Each name serves as the script's file name and as the test's suffix, so it must keep to
// characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Scripts, PerkScripts,
                         ::testing::Values("ProfileLevelsUpOnExperience", "LuckyRoomChestOffersThePerkChoice",
                                           "LevelUpsOpenThePerkChoiceMidFightAndOnTheLastKill"),
                         [](const ::testing::TestParamInfo<const char*>& script) { return std::string(script.param); });

}  // namespace
