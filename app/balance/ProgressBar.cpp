/*
 * Shows the progress of a batch of runs on a stream. On a terminal Update redraws a single line;
 * elsewhere it prints a full line when the next tenth of the total is reached. Finish comes last
 * and closes a drawn line.
 */
#include "app/balance/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace railguard {

namespace {

constexpr std::size_t kProgressBarWidth = 24;

std::string ClockTwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool terminal, std::uint64_t total)
    : out_(out), terminal_(terminal), total_(std::max<std::uint64_t>(1, total)) {}

std::string ProgressBar::Clock(double seconds) {
    // Rounds before splitting, so 59.6 gives 1:00 and never 0:60.
    const long long s = std::llround(std::max(0.0, seconds));
    if (s >= 3600) return std::to_string(s / 3600) + ":" + ClockTwoDigits(s / 60 % 60) + ":" + ClockTwoDigits(s % 60);
    return std::to_string(s / 60) + ":" + ClockTwoDigits(s % 60);
}

std::string ProgressBar::Line(std::uint64_t done, std::uint64_t total, std::uint64_t won, double elapsedSeconds) {
    total = std::max<std::uint64_t>(1, total);
    done = std::min(done, total);
    // Whole-number division: 5 of 20 runs fill 6 of the 24 places.
    const std::size_t filled = std::size_t(done * kProgressBarWidth / total);
    std::string line = "[" + std::string(filled, '#') + std::string(kProgressBarWidth - filled, '.') + "] " +
                       std::to_string(done) + "/" + std::to_string(total) + " runs · " + std::to_string(won) +
                       " won · " + Clock(elapsedSeconds) + " elapsed";
    if (done > 0 && done < total) {
        // Assumes the pace so far: 5 of 20 runs in 30 seconds leave 30 / 5 * 15 = 90 seconds.
        line += " · ~" + Clock(elapsedSeconds / double(done) * double(total - done)) + " left";
    }
    return line;
}

void ProgressBar::Update(std::uint64_t done, std::uint64_t won, double elapsedSeconds) {
    if (terminal_) {
        // Padding wipes what a longer line before left behind.
        out_ << "\r" << Line(done, total_, won, elapsedSeconds) << "   " << std::flush;
        drawn_ = true;
        return;
    }
    // Multiplied out to avoid fractions. A jump over several tenths prints one line, as the loop
    // below skips them all.
    if (done * 10 < nextTenth_ * total_) return;
    while (nextTenth_ <= 10 && done * 10 >= nextTenth_ * total_) ++nextTenth_;
    out_ << "railguard: " << Line(done, total_, won, elapsedSeconds) << "\n" << std::flush;
}

void ProgressBar::Finish() {
    // Clearing drawn_ makes a second call write nothing.
    if (drawn_) out_ << "\n" << std::flush;
    drawn_ = false;
}

}  // namespace railguard
