/*
 * Runs the engine's content check over whole asset folders and looks at what it reports about the
 * perk catalogue. One test uses a fixture catalogue with deliberate mistakes and expects exactly
 * those reports; the other expects none about perks in the game's own assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ContentRules.h"
#include "game/perks/PerksData.h"

namespace {

// The path must match a reported one exactly, while the message needs only to contain this text.
struct PerkProblem {
    std::string path;
    std::string message;  // part of the message
};

std::string PerkReportText(const engine::ContentReport& report) {
    std::string text;
    for (const engine::ContentError& error : report.errors) text += "\n  " + error.ToString();
    return text;
}

// The engine lives only for this call; the report is returned by value and can be read after it is
// gone.
engine::ContentReport CheckPerkContent(const std::string& root) {
    engine::EngineOptions options;
    options.assetsRoot = root;
    engine::Engine engine(std::move(options));
    return engine.Find<engine::Content>()->CheckAll();
}

TEST(PerkContentRules, ReportEachEntryThatCannotBeFoundOrUsedWithFileAndField) {
    const std::string file = "data/perks/PerksData.json";
    // Entries count from 0. The misspelt first name gives two reports, one for the bad name and
    // one for the perk that is now missing. Of two entries with the same name, the later one (34)
    // is reported and the earlier one (8) is used.
    const std::vector<PerkProblem> expected = {
        {"/allPerks/0/name", "'betterShoes' is not a PerkType name (BetterShoes, BetterGun,"},
        {"/allPerks", "no entry named 'BetterShoes'"},
        {"/fields/allPerks/3/icon", "no picture 'textures/missing.png'"},
        {"/allPerks/4/maxUsageCount", "a Multiple perk needs a maxUsageCount of at least 1, this one 0"},
        {"/allPerks/34/name", "'PiercingBullet' is also the name of entry 8, which is the one used"},
        {"/allPerks/35/name", "'Dash' is not a PerkType name"},
        {"/fields/rarePerkBackgroundImage", "no picture 'textures/nowhere.png'"},
        // A OneTime perk's cap, entries whose pictures are there and unset pictures are not reported.
    };
    const engine::ContentReport report = CheckPerkContent(std::string(RAILGUARD_TEST_FIXTURES) + "/perks/rules");
    for (const PerkProblem& problem : expected) {
        bool found = false;
        for (const engine::ContentError& error : report.errors) {
            // File, path and message must match within the same error; the order of the report
            // does not matter.
            found = found || (error.file == file && error.path == problem.path &&
                              error.message.find(problem.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << problem.path << ": ..." << problem.message << "... not in" << PerkReportText(report);
    }
    // Equal counts catch reports beyond the expected ones, which the search above would pass over.
    EXPECT_EQ(report.errors.size(), expected.size()) << PerkReportText(report);
}

TEST(PerkContentRules, TheGameCatalogueMeetsThem) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/../../assets";
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    // Without a loaded catalogue the loop below would find no perk errors and pass without having
    // checked anything.
    ASSERT_EQ(engine.Find<engine::Content>()->Loaded<PerksData>().size(), 1u) << "the catalogue was checked";
    for (const engine::ContentError& error : report.errors) {
        // Errors in other content do not count here; a file is taken as perk content when its path
        // contains "perks".
        EXPECT_EQ(error.file.find("perks"), std::string::npos) << error.ToString();
    }
}

}  // namespace
