/*
 * Runs the content check over a fixture folder whose trap tuning breaks the rule of one row per
 * type twice, and expects one error for each break, in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"

namespace {

TEST(TrapContentRules, TheTuningNeedsOneRowPerTrapType) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/rules/traps";
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    std::string listed;
    for (const engine::ContentError& error : report.errors) listed += "\n  " + error.ToString();
    // Asserted rather than expected, because the lines below index both errors.
    ASSERT_EQ(report.errors.size(), 2u) << listed;
    const std::string file = "data/traps/TrapTuning.json";
    EXPECT_EQ(report.errors[0].file, file);
    // Rows count from 0, so the duplicate is the seventh row.
    EXPECT_EQ(report.errors[0].path, "/types/6/trapType");
    EXPECT_NE(report.errors[0].message.find("'SpikeTrap' is also the type of row 0, which is the one used"),
              std::string::npos)
        << listed;
    EXPECT_EQ(report.errors[1].path, "/types");
    EXPECT_NE(report.errors[1].message.find("no row for the trap type 'EletricTrap'"), std::string::npos) << listed;
}

}  // namespace
