/*
 * Checks that the per-level totals of written log lines grow even while a capture is in place, and
 * that lines below the minimum level are not counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogCount, CountsWrittenLinesByLevelEvenWhenCapturedAndSkipsDroppedOnes) {
    // The totals are reached through static calls and may already be above zero, so the checks
    // compare growth from here.
    const LogLevel minimum = Log::MinimumLevel();
    const auto warnings = Log::Written(LogLevel::Warning);
    const auto errors = Log::Written(LogLevel::Error);
    const auto infos = Log::Written(LogLevel::Info);
    const auto debugs = Log::Written(LogLevel::Debug);
    {
        engine::LogCapture capture;
        Log::Warning("first ", 1);
        Log::Warning("second");
        Log::Error("broken");
        Log::Info("told");
        Log::SetMinimumLevel(LogLevel::Error);
        Log::Warning("dropped");
        Log::Debug("dropped too");
        // Put back so that later tests log at the level they started with.
        Log::SetMinimumLevel(minimum);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    }
    EXPECT_EQ(Log::Written(LogLevel::Warning), warnings + 2);
    EXPECT_EQ(Log::Written(LogLevel::Error), errors + 1);
    EXPECT_EQ(Log::Written(LogLevel::Info), infos + 1);
    EXPECT_EQ(Log::Written(LogLevel::Debug), debugs);
}

}  // namespace
