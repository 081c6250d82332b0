/*
 * Plays one script in a headless run and passes when the exit code is 0 and the error output stays
 * empty.
 */
#include <string>

#include "tests/app/ExecutableFixture.h"

namespace {

using ProfileScript = Executable;

TEST_F(ProfileScript, ExperienceFromTheDriverRaisesTheLevelAndOpensThePerkChoice) {
    const std::string script = std::string(RAILGUARD_TEST_FIXTURES) + "/scripts/ProfileLevelsUpOnExperience.jsonl";
    const Result r = Run("--headless --data-dir " + Data() + " --script " + script);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

}  // namespace
