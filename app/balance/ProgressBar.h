#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace railguard {

// How far the balance runs are. On a terminal one line is redrawn in place;
// elsewhere a plain line is written about every tenth of the runs.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool terminal, std::uint64_t total);

    void Update(std::uint64_t done, std::uint64_t won, double elapsedSeconds);
    // Ends the redrawn line so the next message starts on its own.
    void Finish();

    // "[#######.....] 17/32 runs · 12 won · 0:21 elapsed · ~0:18 left"
    static std::string Line(std::uint64_t done, std::uint64_t total, std::uint64_t won, double elapsedSeconds);
    // "0:21", "12:05", "1:02:03"
    static std::string Clock(double seconds);

private:
    std::ostream& out_;
    bool terminal_;
    std::uint64_t total_;
    std::uint64_t nextTenth_ = 1;
    bool drawn_ = false;
};

}  // namespace railguard
