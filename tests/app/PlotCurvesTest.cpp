/*
 * Runs the executable with --plot-curves and checks the SVG charts and the index page by searching
 * their text, without parsing them. One test covers a complete run and samples two charts closely;
 * the other gives a path that is already taken by a file.
 */
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ExecutableFixture.h"

namespace {

using PlotCurves = Executable;

// Counts matches that do not overlap, since each search goes on after the last match: "aa" is
// found once in "aaa". `what` must not be empty, or the position would not advance.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_F(PlotCurves, EveryStatOfTheGameGetsAChartAndTheIndexShowsThemAll) {
    const std::filesystem::path charts = dir / "charts";
    const Result r = Run("--plot-curves " + charts.string() + " --data-dir " + Data());
    // Stops here on failure, because the files read below come from this run.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("20 charts and index.html written"), std::string::npos) << r.out;

    const std::string index = ReadFile(charts / "index.html");
    const std::vector<std::string> expected = {"PlayerData-PlayerHealth.svg", "PlayerData-PlayerMaxTargets.svg",
                                               "TrainData-TrainShieldRegeneration.svg", "Gun-Damage.svg",
                                               "Shotgun-PassiveDamage.svg"};
    // Five charts are looked up by name; the image count after the loop covers the total.
    for (const std::string& file : expected) {
        EXPECT_NE(index.find("src=\"" + file + "\""), std::string::npos) << file;
    }
    EXPECT_EQ(Count(index, "<img "), 20);

    // Health: levels 1 to 11 (one past the maximum), one point each for value and cost.
    const std::string health = ReadFile(charts / "PlayerData-PlayerHealth.svg");
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(health.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(health.find("</svg>"), std::string::npos);
    EXPECT_EQ(Count(health, "<circle "), 22);
    EXPECT_NE(health.find("<title>level 1: value 200</title>"), std::string::npos);
    EXPECT_NE(health.find("<title>level 10: value 380</title>"), std::string::npos);
    EXPECT_NE(health.find("<title>level 2: cost 150</title>"), std::string::npos);
    // Numbers are written with a dot, and nothing that is no number slipped in.
    EXPECT_EQ(health.find("nan"), std::string::npos);
    // The whole text is searched, so a label with "inf" inside a word would fail here as well.
    EXPECT_EQ(health.find("inf"), std::string::npos);
    // This also rules out coordinates joined by a bare comma, such as "10,20".
    EXPECT_FALSE(std::regex_search(health, std::regex("[0-9],[0-9]")));

    // The targets stat asks for gems every third level: those levels are marked.
    const std::string targets = ReadFile(charts / "PlayerData-PlayerMaxTargets.svg");
    EXPECT_EQ(Count(targets, ">extra</text>"), 3);
}

TEST_F(PlotCurves, AFolderThatCannotBeMadeIsReported) {
    // A plain file holds the name, so no folder can be made there.
    const std::string file = Write("taken", "not a folder");
    const Result r = Run("--plot-curves " + file + " --data-dir " + Data());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot use '" + file + "' for the charts"), std::string::npos) << r.err;
}

}  // namespace
