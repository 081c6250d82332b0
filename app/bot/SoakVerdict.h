#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/scene/Reflect.h"

namespace railguard {

// One level of a long bot run, and what the process held once the next
// level's scene had loaded and played its first frame: the same moment every
// level, so the rows compare.
struct SoakLevel {
    int level = 0;              // 1 = the first
    std::string type;           // the level's layout, as Level1
    std::string outcome;        // "won" or "lost"
    double seconds = 0.0;       // game time the level took
    std::uint64_t frames = 0;   // frames it took
    bool measured = false;      // false: the run ended before the next scene ran
    std::string measuredIn;     // the layout of the scene measured
    std::uint64_t frame = 0;    // the run's frame at the measurement
    std::uint64_t residentKB = 0;
    std::size_t liveObjects = 0;
    std::size_t dataAssets = 0;  // of the live objects: loaded once and kept, at most one a file
    std::uint64_t warnings = 0;  // logged since the run began
    std::uint64_t errors = 0;
};

struct SoakVerdict {
    bool ok = true;
    std::string reason;  // one line on what failed; empty when ok
    engine::Json figures;  // the rows, the fit and the verdict
};

// How a soak is judged.
struct SoakLimits {
    // Memory grows while caches and the allocator's pools fill: it is judged
    // from this many measured levels on.
    std::size_t memoryWarmUp = 5;
    // ... and only with at least this many after them, or a fit means nothing.
    std::size_t memoryJudgedLevels = 10;
    double mostGrowthKBPerLevel = 64.0;
    // Objects are compared among the scenes of one layout, from this many measured levels on.
    std::size_t objectWarmUp = 1;
    // The levels the run was to play; fewer measured means it stopped early (or a bot got stuck).
    std::size_t levelsWanted = 0;
};

// Memory must not grow faster than the limit (a least-squares line over the
// levels after the warm-up), the live objects but the data assets in a
// layout's scene must not rise above their first count, and nothing may be
// logged as a warning or an error.
SoakVerdict JudgeSoak(const std::vector<SoakLevel>& levels, std::uint64_t warnings, std::uint64_t errors,
                      const SoakLimits& limits = {});

}  // namespace railguard
