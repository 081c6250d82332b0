#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace railguard {

// One room of a bot's run, as it stood when the room ended.
struct RoomFigures {
    std::string name;
    std::string type;
    std::string playedAs;
    bool won = false;
    double seconds = 0.0;
    double kills = 0.0;
    double trainHealth = 0.0;  // shares of the maximum, 0..1
    double trainShield = 0.0;
    double playerHealth = 0.0;
    double playerShield = 0.0;
};

struct TimelinePoint {
    double t = 0.0;  // game seconds
    double coins = 0.0;
    double gems = 0.0;
    double xp = 0.0;
    double level = 0.0;
};

// The figures a bot's run writes with --run-report.
struct RunReport {
    std::uint64_t seed = 0;
    std::string bot;
    int level = 1;
    std::string outcome;                // "won", "lost" or "unfinished"
    std::optional<std::string> lostBy;  // "train" or "player"
    std::optional<std::string> lostIn;  // the room's name
    double seconds = 0.0;
    std::vector<RoomFigures> rooms;
    std::vector<TimelinePoint> timeline;
    std::vector<std::string> perks;
    std::vector<std::string> weapons;
};

// Reads a run report; empty when it is not one, with `why` naming the key that is wrong.
std::optional<RunReport> ParseRunReport(std::string_view text, std::string& why);

// The same from a file; `why` names the file too.
std::optional<RunReport> ReadRunReport(const std::filesystem::path& file, std::string& why);

}  // namespace railguard
