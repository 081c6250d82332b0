/*
 * Renders balance figures to an HTML page and checks the text by searching and counting.
 * HtmlFigures builds four small runs and one failed seed and sends them through SummarizeRuns, so
 * the page is tested on figures made the usual way. The other tests cover a page without runs and
 * the small formatting helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/balance/BalanceHtml.h"
#include "app/balance/SvgCharts.h"

namespace {

// Counts matches that do not overlap. The searched text must not be empty, or the position would
// never move on and the loop would not end.
std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Seeds 1 to 3 win and seed 4 is lost by the player, which gives the 75% and 25% looked for below.
// The room name carries angle brackets on purpose, to show whether the page escapes it.
railguard::BalanceFigures HtmlFigures() {
    std::vector<railguard::RunReport> runs;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        railguard::RunReport run;
        run.seed = seed;
        run.outcome = seed == 4 ? "lost" : "won";
        run.seconds = 100.0 * double(seed);
        if (seed == 4) {
            run.lostBy = "player";
            run.lostIn = "Depot <east>";
        }
        railguard::RoomFigures room;
        room.name = "Depot <east>";
        room.kills = 3;
        room.trainHealth = 0.75;
        room.playerHealth = 0.5;
        run.rooms = {room, room};
        run.timeline = {{0, 0, 0, 0, 0}, {5, 10, 1, 4, 1}};
        run.perks = {"StrongSteel"};
        run.weapons = {"Gun", "Shotgun"};
        runs.push_back(run);
    }
    // Seed 5 has no run, only a problem text. It stays out of the rates: 3 wins of 4 runs are 75%,
    // not 3 of 5.
    return railguard::SummarizeRuns(runs, "good", 1, {{5, "the worker exited with code 1"}});
}

TEST(BalanceHtml, EveryChartIsAClosedSvgAndTheFiguresAreWritten) {
    const std::string html = railguard::BalanceHtml(HtmlFigures());
    // Asks that the page starts with the doctype, not merely that it holds one.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("</html>"), std::string::npos);
    // Run length, health, kills, where lost, four resources, perks, weapons.
    EXPECT_EQ(CountOf(html, "<svg "), 10u);
    EXPECT_EQ(CountOf(html, "</svg>"), CountOf(html, "<svg "));
    EXPECT_EQ(CountOf(html, "<table>"), CountOf(html, "</table>"));
    EXPECT_EQ(CountOf(html, "<tr>"), CountOf(html, "</tr>"));
    // No script and no source fetched over http, so the page can be read as a single file.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src=\"http"), std::string::npos);

    EXPECT_NE(html.find("<b>75%</b><span>win rate (3 won)</span>"), std::string::npos);
    EXPECT_NE(html.find("1 (25%)</b><span>lost by the player"), std::string::npos);
    EXPECT_NE(html.find("4 runs (100%)"), std::string::npos);  // the perk
    EXPECT_NE(html.find("1 failed"), std::string::npos);
    EXPECT_NE(html.find("the worker exited with code 1"), std::string::npos);
    // Room names from the runs are text, never markup.
    EXPECT_EQ(html.find("Depot <east>"), std::string::npos);
    // Both checks are needed: the raw name is absent, and the escaped one shows that it was not
    // simply dropped.
    EXPECT_NE(html.find("Depot &lt;east&gt;"), std::string::npos);
}

TEST(BalanceHtml, ChartsWithoutDataSaySoAndStayClosed) {
    // No runs at all: the headings still name the level and bot, and empty charts say so instead
    // of leaving a tag open.
    const std::string html = railguard::BalanceHtml(railguard::SummarizeRuns({}, "careless", 3));
    EXPECT_NE(html.find("level 3, careless bot"), std::string::npos);
    EXPECT_EQ(CountOf(html, "</svg>"), CountOf(html, "<svg "));
    EXPECT_GE(CountOf(html, "no data"), 5u);
}

// Numbers keep at most one decimal and drop a trailing zero, with a point and no grouping of
// thousands. A value that rounds to nothing, such as -0.04, is written 0 and not -0.
TEST(BalanceHtml, NumbersAreWrittenTheSameInEveryLocale) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"}, {1.26, "1.3"}, {12.0, "12"}, {-0.04, "0"}, {1234.5, "1234.5"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(railguard::FormatNumber(value), text) << value;
    EXPECT_EQ(railguard::FormatShare(0.844), "84%");
    EXPECT_EQ(railguard::EscapeXml("a<b & \"c\""), "a&lt;b &amp; &quot;c&quot;");
}

}  // namespace
