/*
 * Turns the rows of a soak run into a verdict and the JSON figures behind it. Each row is listed,
 * but only measured ones go on to the memory and object checks, which return their part of the
 * figures and fill in a failure text when a limit is broken. Those texts, together with logged
 * messages and missing levels, are joined into the reason, and the run passes when there are none.
 */
#include "app/bot/SoakVerdict.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace railguard {

namespace {

using engine::Json;

// To `scale`ths: 100 keeps two decimals.
double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

double Megabytes(double kilobytes) { return Rounded(kilobytes / 1024.0, 100); }

Json Row(const SoakLevel& level) {
    Json row = {{"level", level.level},       {"type", level.type},   {"outcome", level.outcome},
                {"seconds", Rounded(level.seconds, 100)}, {"frames", level.frames}};
    // The row ends here, so that the zeros of a measurement never taken do not read as real
    // figures.
    if (!level.measured) {
        row["measured"] = false;
        return row;
    }
    row["measuredIn"] = level.measuredIn;
    row["frame"] = level.frame;
    row["residentMB"] = Megabytes(double(level.residentKB));
    row["liveObjects"] = level.liveObjects;
    row["dataAssets"] = level.dataAssets;
    row["warnings"] = level.warnings;
    row["errors"] = level.errors;
    return row;
}

struct Line {
    double slope = 0.0;  // per level
    double intercept = 0.0;
};

// Least-squares line through the points. For x = 6, 7, 8 and y = 100, 110, 120 the sums are 21,
// 330, 149 and 2330, the spread is 3 * 149 - 21 * 21 = 6, the slope (3 * 2330 - 21 * 330) / 6 = 10
// and the intercept (330 - 10 * 21) / 3 = 40. Both vectors must be equally long.
Line Fit(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double spread = n * sxx - sx * sx;
    // With no points, one point or all x equal there is no slope to divide out; the line is then
    // flat at the mean, or at 0 without points.
    if (spread == 0.0) return {0.0, n > 0 ? sy / n : 0.0};
    const double slope = (n * sxy - sx * sy) / spread;
    return {slope, (sy - slope * sx) / n};
}

// The memory part of the figures; `failure` is set when it grew too fast.
Json JudgeMemory(const std::vector<const SoakLevel*>& measured, const SoakLimits& limits, std::string& failure) {
    Json memory = Json::object();
    if (measured.empty()) return memory;
    // The extremes cover the warm-up levels too; only the fit leaves them out.
    const auto [low, high] = std::minmax_element(measured.begin(), measured.end(), [](auto* a, auto* b) {
        return a->residentKB < b->residentKB;
    });
    memory["minMB"] = Megabytes(double((*low)->residentKB));
    memory["maxMB"] = Megabytes(double((*high)->residentKB));
    memory["firstMB"] = Megabytes(double(measured.front()->residentKB));
    memory["lastMB"] = Megabytes(double(measured.back()->residentKB));
    memory["warmUpLevels"] = limits.memoryWarmUp;
    memory["limitKBPerLevel"] = limits.mostGrowthKBPerLevel;
    // By default 5 + 10 = 15 measured levels are needed. A shorter run is marked as not judged,
    // which is no failure in itself.
    if (measured.size() < limits.memoryWarmUp + limits.memoryJudgedLevels) {
        memory["judged"] = false;
        memory["why"] = "needs " + std::to_string(limits.memoryWarmUp + limits.memoryJudgedLevels) + " measured levels";
        return memory;
    }
    std::vector<double> x, y;
    for (std::size_t i = limits.memoryWarmUp; i < measured.size(); ++i) {
        // x is the place among the measured levels, counted from 1, not the game's level number,
        // which can repeat. With a warm-up of 5 the fit starts at x = 6.
        x.push_back(double(i + 1));
        y.push_back(double(measured[i]->residentKB));
    }
    const Line line = Fit(x, y);
    memory["judged"] = true;
    memory["fitFromLevel"] = limits.memoryWarmUp + 1;
    memory["fitKBPerLevel"] = Rounded(line.slope, 10);
    memory["fitMBAtFirst"] = Megabytes(line.intercept + line.slope * x.front());
    memory["fitMBAtLast"] = Megabytes(line.intercept + line.slope * x.back());
    // Growth of exactly the limit still passes, as does memory that shrinks.
    if (line.slope > limits.mostGrowthKBPerLevel) {
        failure = "resident memory grows " + std::to_string(int(std::lround(line.slope))) +
                  " KB a level after the first " + std::to_string(limits.memoryWarmUp) + " levels (at most " +
                  std::to_string(int(limits.mostGrowthKBPerLevel)) + " allowed)";
    }
    return memory;
}

// The live objects but the data assets (a cache that fills as content is
// first used), by the layout measured; `failure` names the first level where they rose.
Json JudgeObjects(const std::vector<const SoakLevel*>& measured, const SoakLimits& limits, std::string& failure) {
    Json objects = Json::object();
    std::map<std::string, std::size_t> first;  // by layout: the measured level the others are held to
    // Both counts are unsigned, so this relies on the data assets being part of the live objects;
    // a larger asset count would wrap around.
    const auto count = [&measured](std::size_t i) { return measured[i]->liveObjects - measured[i]->dataAssets; };
    // Levels are retried, so a row is named by its place in the run and its level.
    const auto name = [&measured](std::size_t i) {
        return "level end " + std::to_string(i + 1) + " (level " + std::to_string(measured[i]->level) + ")";
    };
    for (std::size_t i = limits.objectWarmUp; i < measured.size(); ++i) {
        const std::string& layout = measured[i]->measuredIn;
        // emplace inserts only when the layout is new; otherwise it returns the earlier entry,
        // which stays the baseline.
        auto [it, isFirst] = first.emplace(layout, i);
        Json& entry = objects[layout];
        if (isFirst) {
            entry = {{"first", count(i)}, {"min", count(i)}, {"max", count(i)}};
            continue;
        }
        entry["min"] = std::min(entry["min"].get<std::size_t>(), count(i));
        entry["max"] = std::max(entry["max"].get<std::size_t>(), count(i));
        // Held against the first count, not the lowest: after 500 and 480, a count of 490 passes
        // and 501 fails. Once a failure is named, the loop goes on only to complete each layout's
        // range.
        if (failure.empty() && count(i) > count(it->second)) {
            failure = "live objects but data assets rose from " + std::to_string(count(it->second)) + " after " +
                      name(it->second) + " to " + std::to_string(count(i)) + " after " + name(i) + " in the " +
                      layout + " scene";
        }
    }
    return objects;
}

}  // namespace

SoakVerdict JudgeSoak(const std::vector<SoakLevel>& levels, std::uint64_t warnings, std::uint64_t errors,
                      const SoakLimits& limits) {
    SoakVerdict verdict;
    // Points into the caller's rows, which stay unchanged for the whole call.
    std::vector<const SoakLevel*> measured;
    Json rows = Json::array();
    for (const SoakLevel& level : levels) {
        rows.push_back(Row(level));
        if (level.measured) measured.push_back(&level);
    }
    std::string memoryFailure, objectFailure;
    Json memory = JudgeMemory(measured, limits, memoryFailure);
    Json objects = JudgeObjects(measured, limits, objectFailure);

    std::vector<std::string> failures;
    // One logged message of either kind is enough to fail the run, whatever the measurements say.
    if (warnings + errors > 0) {
        failures.push_back(std::to_string(warnings) + " warnings and " + std::to_string(errors) +
                           " errors were logged");
    }
    if (!objectFailure.empty()) failures.push_back(objectFailure);
    if (!memoryFailure.empty()) failures.push_back(memoryFailure);
    // Only measured levels count towards those wanted, so a last level that ended without a
    // following scene is not included. A wanted count of 0 can never be undercut.
    if (measured.empty()) {
        failures.push_back("no level ended and was followed by the next one's scene");
    } else if (measured.size() < limits.levelsWanted) {
        failures.push_back("the run stopped after " + std::to_string(measured.size()) + " of " +
                           std::to_string(limits.levelsWanted) + " levels");
    }
    for (const std::string& failure : failures) {
        verdict.reason += (verdict.reason.empty() ? "" : "; ") + failure;
    }
    // Set from the same list as the reason, so the reason is empty exactly when the run passed.
    verdict.ok = failures.empty();
    verdict.figures = {{"levels", std::move(rows)},
                       {"memory", std::move(memory)},
                       {"liveObjectsButDataAssets", std::move(objects)},
                       {"warnings", warnings},
                       {"errors", errors},
                       {"verdict", verdict.ok ? "passed" : "failed"},
                       {"why", verdict.reason}};
    return verdict;
}

}  // namespace railguard
