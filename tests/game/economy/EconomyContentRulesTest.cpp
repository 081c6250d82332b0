/*
 * Runs the engine's content check over a fixture asset folder and compares the report with a table
 * of expected problems. An expected row counts as found when some reported error has the same file
 * and path and contains the row's message fragment. The error count must equal the row count as
 * well, so an unexpected report fails the test even when every row is found. The order of the
 * errors does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"

namespace {

struct EconomyProblem {
    std::string file;
    std::string path;
    std::string message;  // part of the message
};

// Puts a line break before each error so the list starts below the failure text; a report without
// errors gives an empty string.
std::string ListProblems(const engine::ContentReport& report) {
    std::string text;
    for (const engine::ContentError& error : report.errors) text += "\n  " + error.ToString();
    return text;
}

TEST(EconomyContentRules, UpgradeDataAndResourceDescriptionsAreChecked) {
    const std::string player = "data/economy/PlayerData.json";
    const std::string train = "data/economy/TrainData.json";
    const std::string resources = "data/economy/ResourcesData.json";
    const std::vector<EconomyProblem> expected = {
        {player, "/properties/1/type", "PlayerHealth is also entry 0, which is the one used"},
        {player, "/properties/2/property/X2", "a StepFunction needs a step length other than 0"},
        {player, "/properties/3/property/costLogBase", "a Logarithmic formula needs a base above 1"},
        {player, "/properties/4/property/uniqueID", "'not-a-guid' is not an id"},
        {player, "/properties/5/property/uniqueID", "they would share a level"},
        {player, "/properties/5/property/defaultMaxLevel", "the maximum level is below the starting level"},
        {player, "/properties", "no entry for PlayerHealthRegeneration"},
        {train, "/properties/0/property/valueFormulaType", "the value is not a finite number at level 3"},
        {train, "/properties/1/property/costFormulaType", "the cost is not a finite number at level 2"},
        {"data/weapons/Gun.json", "/weaponData/weaponUpgradeData/properties", "the list of upgradeable stats is empty"},
        {resources, "/fields/Ressources/0/icon", "no picture 'textures/coin.png'"},
        {resources, "/Ressources/1/name", "'gems' is not a ResourceType name"},
        {resources, "/Ressources/3/name", "'XP' is also entry 2"},
        {resources, "/Ressources", "no description of Gems"},
    };
    engine::EngineOptions options;
    // Has to be set before the options are moved into the engine, which is built from them on the
    // next line.
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/rules/economy";
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    for (const EconomyProblem& problem : expected) {
        bool found = false;
        for (const engine::ContentError& error : report.errors) {
            // Two rows could match the same error, which is why the totals are compared after the
            // loop.
            found = found || (error.file == problem.file && error.path == problem.path &&
                              error.message.find(problem.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << problem.file << ": " << problem.path << ": ..." << problem.message << "... not in"
                           << ListProblems(report);
    }
    EXPECT_EQ(report.errors.size(), expected.size()) << ListProblems(report);
}

}  // namespace
