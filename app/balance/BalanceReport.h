#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/balance/RunReport.h"
#include "engine/scene/Reflect.h"

namespace railguard {

struct Spread {
    double mean = 0.0;
    double min = 0.0;
    double max = 0.0;
};

// The figures of one room position (1st, 2nd ... room played) or one room name.
struct RoomSummary {
    std::string label;       // "1st room" or the room's name
    std::uint64_t runs = 0;  // runs that played it
    std::uint64_t won = 0;
    Spread trainHealth;  // when leaving it, shares of the maximum
    Spread playerHealth;
    double kills = 0.0;  // mean
};

struct HistogramBin {
    double from = 0.0;
    double to = 0.0;
    std::uint64_t count = 0;
};

struct NamedCount {
    std::string name;
    std::uint64_t count = 0;  // times lost in / taken
    std::uint64_t runs = 0;   // runs it happened in
    double share = 0.0;       // of all runs
};

// Mean resources and experience of the runs still going at `t`.
struct TimelineMean {
    double t = 0.0;
    std::uint64_t runs = 0;
    double coins = 0.0;
    double gems = 0.0;
    double xp = 0.0;
    double level = 0.0;
};

struct RunRow {
    std::uint64_t seed = 0;
    std::string outcome;
    double seconds = 0.0;
    std::uint64_t rooms = 0;
    std::string lostIn;
};

struct FailedRun {
    std::uint64_t seed = 0;
    std::string problem;
};

struct BalanceFigures {
    std::string bot;
    int level = 1;
    std::uint64_t runs = 0;  // runs with a report
    std::vector<std::uint64_t> seeds;
    std::uint64_t won = 0;
    std::uint64_t lost = 0;
    std::uint64_t lostByTrain = 0;
    std::uint64_t lostByPlayer = 0;
    std::uint64_t unfinished = 0;
    double winRate = 0.0;  // 0..1
    Spread length;         // game seconds
    double medianLength = 0.0;
    std::vector<HistogramBin> lengthHistogram;
    std::vector<RoomSummary> byPosition;
    std::vector<RoomSummary> byRoom;  // by name, in the order first played
    std::vector<NamedCount> lostIn;   // most first
    std::vector<TimelineMean> timeline;
    std::vector<NamedCount> perks;    // most taken first
    std::vector<NamedCount> weapons;  // most used first
    std::vector<RunRow> table;        // by seed
    std::vector<FailedRun> failed;
};

// Seconds between the points of the mean timeline, as the runs sample theirs.
inline constexpr double kTimelineStep = 5.0;

BalanceFigures SummarizeRuns(const std::vector<RunReport>& runs, const std::string& bot, int level,
                             std::vector<FailedRun> failed = {});

engine::Json BalanceJson(const BalanceFigures& figures);

// "1st room", "2nd room", "3rd room", "11th room".
std::string RoomPositionLabel(std::size_t index);

}  // namespace railguard
