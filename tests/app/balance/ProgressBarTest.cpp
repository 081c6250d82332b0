/*
 * Pins down the progress text of a batch of runs, both as one formatted line and as the stream of
 * output over a whole batch. The stream tests write into a string and count carriage returns and
 * newlines, which tell a line redrawn in place from lines added below each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/balance/ProgressBar.h"

namespace {

using railguard::ProgressBar;

TEST(ProgressBar, LineShowsRunsWinsAndTimeLeft) {
    // The bar has 24 cells, so 8 of 32 fills 6. The time left scales the mean so far: 21 s / 8
    // runs * 24 runs to go = 63 s, or 1:03.
    EXPECT_EQ(ProgressBar::Line(8, 32, 5, 21.0),
              "[######..................] 8/32 runs · 5 won · 0:21 elapsed · ~1:03 left");
    EXPECT_EQ(ProgressBar::Line(32, 32, 27, 3725.0),
              "[########################] 32/32 runs · 27 won · 1:02:05 elapsed");
    EXPECT_EQ(ProgressBar::Line(0, 4, 0, 0.0), "[........................] 0/4 runs · 0 won · 0:00 elapsed");
}

TEST(ProgressBar, OnATerminalOneLineIsRedrawn) {
    std::ostringstream out;
    ProgressBar bar(out, true, 4);
    for (std::uint64_t done = 1; done <= 4; ++done) bar.Update(done, done, 1.0);
    bar.Finish();
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_NE(text.find("4/4 runs"), std::string::npos);
}

TEST(ProgressBar, ElsewhereAPlainLineAboutEveryTenth) {
    std::ostringstream out;
    ProgressBar bar(out, false, 50);
    for (std::uint64_t done = 1; done <= 50; ++done) bar.Update(done, 0, 1.0);
    bar.Finish();
    const std::string text = out.str();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
    // The leading space keeps this from matching inside "15/50" or "45/50".
    EXPECT_NE(text.find(" 5/50 runs"), std::string::npos);
    EXPECT_EQ(text.find(" 6/50 runs"), std::string::npos);
    EXPECT_NE(text.find(" 50/50 runs"), std::string::npos);

    std::ostringstream few;
    ProgressBar three(few, false, 3);
    for (std::uint64_t done = 1; done <= 3; ++done) three.Update(done, 0, 1.0);
    const std::string fewText = few.str();
    EXPECT_EQ(std::count(fewText.begin(), fewText.end(), '\n'), 3);
}

}  // namespace
