/*
 * Boils the reports of many runs down to one set of figures and renders those as JSON.
 * SummarizeRuns sorts a copy of the reports by seed, then makes one pass that feeds running sums
 * for lengths, room positions and room names; median, histogram, timeline and name counts follow
 * from the same runs. The sort has to come first, since the seeds, the table and the first-seen
 * order of the rooms all take their order from it. BalanceJson and its helpers only reshape
 * finished figures. Empty input gives zeros and empty lists.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace railguard {

namespace {

// Running mean, minimum and maximum without keeping the values. The first value sets both min and
// max; compared with the 0.0 they start from, the minimum of 5 and 8 would come out as 0. With
// nothing added, Get returns zeros.
struct SpreadSum {
    double sum = 0.0, min = 0.0, max = 0.0;
    std::uint64_t n = 0;

    void Add(double v) {
        min = n == 0 ? v : std::min(min, v);
        max = n == 0 ? v : std::max(max, v);
        sum += v;
        ++n;
    }
    Spread Get() const { return {n ? sum / double(n) : 0.0, min, max}; }
};

// Add feeds the three sums together, so their n stays equal and train.n can stand for the number
// of plays. SummarizeRuns fills this struct by position in braces, so the order of the fields
// matters.
struct RoomSum {
    std::string label;
    std::uint64_t won = 0;
    SpreadSum train, player, kills;

    void Add(const RoomFigures& room) {
        won += room.won ? 1 : 0;
        train.Add(room.trainHealth);
        player.Add(room.playerHealth);
        kills.Add(room.kills);
    }
    RoomSummary Get() const { return {label, train.n, won, train.Get(), player.Get(), kills.Get().mean}; }
};

// Takes its values by copy because it sorts them, which leaves the caller's list as it was. An
// even count gives the mean of the two middle values: 100, 200, 400 and 500 give 300.
double BalanceMedian(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// `spread` must come from these same lengths, as its min and max set the outer edges and a value
// below min would have no bin.
std::vector<HistogramBin> LengthHistogram(const std::vector<double>& lengths, const Spread& spread) {
    if (lengths.empty()) return {};
    // The number of bins grows with the square root of the runs, up to 12: 10 runs give 4. Equal
    // lengths get a single bin of width 1, which keeps the division by width below from being one
    // by zero.
    const std::size_t bins =
        spread.max > spread.min
            ? std::clamp<std::size_t>(std::size_t(std::ceil(std::sqrt(double(lengths.size())))), 1, 12)
            : 1;
    const double width = spread.max > spread.min ? (spread.max - spread.min) / double(bins) : 1.0;
    std::vector<HistogramBin> histogram(bins);
    for (std::size_t i = 0; i < bins; ++i) {
        histogram[i].from = spread.min + width * double(i);
        // The last bin ends at spread.max itself or beyond, not at a product that rounding could
        // leave just short of it.
        histogram[i].to = i + 1 == bins ? std::max(spread.max, spread.min + width) : spread.min + width * double(i + 1);
    }
    for (const double v : lengths) {
        // The longest run would land one past the end, so the index is capped. From 100 to 200
        // with 4 bins the width is 25: 130 gives bin 1, and 200 gives 4, which becomes bin 3.
        const std::size_t at = std::min(bins - 1, std::size_t((v - spread.min) / width));
        ++histogram[at].count;
    }
    return histogram;
}

// Counts every name, and the runs it turns up in; most first, then by name.
std::vector<NamedCount> CountNames(const std::vector<RunReport>& runs,
                                   const std::vector<std::string>& (*names)(const RunReport&)) {
    std::map<std::string, NamedCount> counts;
    for (const RunReport& run : runs) {
        // Starts empty for each run, so a repeat within a run raises count but not runs: the lists
        // [a, a] and [a] give count 3, runs 2 and share 1.0.
        std::vector<std::string> seen;
        for (const std::string& name : names(run)) {
            NamedCount& c = counts[name];
            c.name = name;
            ++c.count;
            if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
                seen.push_back(name);
                ++c.runs;
            }
        }
    }
    std::vector<NamedCount> list;
    for (auto& [name, c] : counts) {
        c.share = runs.empty() ? 0.0 : double(c.runs) / double(runs.size());
        list.push_back(c);
    }
    // The map hands the names over in alphabetical order, and a stable sort keeps that order among
    // equal counts.
    std::stable_sort(list.begin(), list.end(),
                     [](const NamedCount& a, const NamedCount& b) { return a.count > b.count; });
    return list;
}

// These two fit the function pointer CountNames takes and return references into the run, so no
// list is copied.
const std::vector<std::string>& PerksOf(const RunReport& run) { return run.perks; }
const std::vector<std::string>& WeaponsOf(const RunReport& run) { return run.weapons; }

// At every step, the latest sample of each run whose timeline reaches that far.
std::vector<TimelineMean> MeanTimeline(const std::vector<RunReport>& runs) {
    // Below zero means that no run has a timeline; one that ends at 0 still gives a single point.
    double end = -1.0;
    for (const RunReport& run : runs) {
        if (!run.timeline.empty()) end = std::max(end, run.timeline.back().t);
    }
    std::vector<TimelineMean> means;
    if (end < 0.0) return means;
    // Rounded up so that the end gets its own point: an end of 12 gives 0, 5, 10 and 12. The 1e-9
    // stops a tiny rounding error from adding a step, so an end of 10 gives 0, 5 and 10.
    const std::size_t steps = std::size_t(std::ceil(end / kTimelineStep - 1e-9));
    for (std::size_t i = 0; i <= steps; ++i) {
        TimelineMean m;
        m.t = std::min(end, double(i) * kTimelineStep);
        for (const RunReport& run : runs) {
            // A run that ended earlier drops out, so later means rest on fewer runs: with ends at
            // 8 and 20, the point at 10 counts only the second.
            if (run.timeline.empty() || run.timeline.back().t + 1e-9 < m.t) continue;
            // Begins with the first sample, which also serves when it lies after m.t, then moves
            // on to the last one not later than m.t. This relies on samples in time order.
            const TimelinePoint* at = &run.timeline.front();
            for (const TimelinePoint& p : run.timeline) {
                if (p.t <= m.t + 1e-9) at = &p;
            }
            ++m.runs;
            m.coins += at->coins;
            m.gems += at->gems;
            m.xp += at->xp;
            m.level += at->level;
        }
        if (m.runs == 0) continue;
        const double n = double(m.runs);
        m.coins /= n;
        m.gems /= n;
        m.xp /= n;
        m.level /= n;
        means.push_back(m);
    }
    return means;
}

engine::Json SpreadJson(const Spread& s) { return {{"mean", s.mean}, {"min", s.min}, {"max", s.max}}; }

engine::Json RoomsJson(const std::vector<RoomSummary>& rooms) {
    engine::Json list = engine::Json::array();
    for (const RoomSummary& r : rooms) {
        list.push_back({{"room", r.label},
                        {"runs", r.runs},
                        {"won", r.won},
                        {"trainHealth", SpreadJson(r.trainHealth)},
                        {"playerHealth", SpreadJson(r.playerHealth)},
                        {"meanKills", r.kills}});
    }
    return list;
}

engine::Json NamedCountsJson(const std::vector<NamedCount>& counts, bool withShare) {
    engine::Json list = engine::Json::array();
    for (const NamedCount& c : counts) {
        engine::Json item = {{"name", c.name}, {"count", c.count}, {"runs", c.runs}};
        if (withShare) item["share"] = c.share;
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace

std::string RoomPositionLabel(std::size_t index) {
    const std::size_t n = index + 1;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: index 10 gives "11th" and 110 gives "111th", but
    // 20 gives "21st".
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix + " room";
}

BalanceFigures SummarizeRuns(const std::vector<RunReport>& reports, const std::string& bot, int level,
                             std::vector<FailedRun> failed) {
    std::vector<RunReport> runs = reports;
    std::stable_sort(runs.begin(), runs.end(), [](const RunReport& a, const RunReport& b) { return a.seed < b.seed; });

    BalanceFigures f;
    f.bot = bot;
    f.level = level;
    f.runs = runs.size();
    f.failed = std::move(failed);

    SpreadSum length;
    std::vector<double> lengths;
    std::vector<RoomSum> positions;
    std::vector<RoomSum> names;
    std::map<std::string, std::uint64_t> lostIn;
    std::vector<std::string> lostOrder;
    for (const RunReport& run : runs) {
        f.seeds.push_back(run.seed);
        if (run.outcome == "won") ++f.won;
        if (run.outcome == "lost") ++f.lost;
        if (run.outcome == "unfinished") ++f.unfinished;
        // A loss with any other lostBy counts in `lost` alone, so these two need not add up to it.
        if (run.outcome == "lost" && run.lostBy == "train") ++f.lostByTrain;
        if (run.outcome == "lost" && run.lostBy == "player") ++f.lostByPlayer;
        if (run.outcome == "lost") {
            const std::string room = run.lostIn.value_or("(no room)");
            // The map counts by name but forgets the order, so lostOrder notes each room at its
            // first loss. A loss without a room goes under "(no room)".
            if (lostIn[room]++ == 0) lostOrder.push_back(room);
        }
        length.Add(run.seconds);
        lengths.push_back(run.seconds);
        for (std::size_t i = 0; i < run.rooms.size(); ++i) {
            const RoomFigures& room = run.rooms[i];
            // i rises by one from 0, so a single new entry is enough to make positions[i] exist.
            // Later positions cover only the runs that got that far.
            if (positions.size() <= i) positions.push_back({RoomPositionLabel(i), 0, {}, {}, {}});
            positions[i].Add(room);
            auto named =
                std::find_if(names.begin(), names.end(), [&](const RoomSum& r) { return r.label == room.name; });
            // Inserting may move the elements, so the iterator is taken anew from what insert
            // returns.
            if (named == names.end()) named = names.insert(names.end(), RoomSum{room.name, 0, {}, {}, {}});
            named->Add(room);
        }
        f.table.push_back({run.seed, run.outcome, run.seconds, run.rooms.size(), run.lostIn.value_or("")});
    }
    f.winRate = f.runs ? double(f.won) / double(f.runs) : 0.0;
    f.length = length.Get();
    f.medianLength = BalanceMedian(lengths);
    f.lengthHistogram = LengthHistogram(lengths, f.length);
    for (const RoomSum& r : positions) f.byPosition.push_back(r.Get());
    for (const RoomSum& r : names) f.byRoom.push_back(r.Get());
    // A run is lost at most once, so times and runs are the same number here. The share is filled
    // in by the next loop.
    for (const std::string& room : lostOrder) f.lostIn.push_back({room, lostIn[room], lostIn[room], 0.0});
    for (NamedCount& c : f.lostIn) c.share = f.runs ? double(c.count) / double(f.runs) : 0.0;
    // Rooms with equal losses stay in the order they were first lost in.
    std::stable_sort(f.lostIn.begin(), f.lostIn.end(),
                     [](const NamedCount& a, const NamedCount& b) { return a.count > b.count; });
    f.timeline = MeanTimeline(runs);
    f.perks = CountNames(runs, &PerksOf);
    f.weapons = CountNames(runs, &WeaponsOf);
    return f;
}

engine::Json BalanceJson(const BalanceFigures& f) {
    engine::Json histogram = engine::Json::array();
    for (const HistogramBin& b : f.lengthHistogram)
        histogram.push_back({{"from", b.from}, {"to", b.to}, {"count", b.count}});
    engine::Json timeline = engine::Json::array();
    for (const TimelineMean& m : f.timeline) {
        timeline.push_back(
            {{"t", m.t}, {"runs", m.runs}, {"Coins", m.coins}, {"Gems", m.gems}, {"XP", m.xp}, {"level", m.level}});
    }
    engine::Json table = engine::Json::array();
    // A run that names no room has an empty lostIn, which becomes null so that readers need not
    // treat "" as a room.
    for (const RunRow& r : f.table) {
        table.push_back({{"seed", r.seed},
                         {"outcome", r.outcome},
                         {"seconds", r.seconds},
                         {"rooms", r.rooms},
                         {"lostIn", r.lostIn.empty() ? engine::Json(nullptr) : engine::Json(r.lostIn)}});
    }
    engine::Json failed = engine::Json::array();
    for (const FailedRun& r : f.failed) failed.push_back({{"seed", r.seed}, {"problem", r.problem}});
    engine::Json lostIn = engine::Json::array();
    for (const NamedCount& c : f.lostIn) lostIn.push_back({{"room", c.name}, {"count", c.count}, {"share", c.share}});

    // Each inner pair starts with a string, which is what makes nlohmann read the nested braces as
    // objects and not as arrays.
    return {
        {"bot", f.bot},
        {"level", f.level},
        {"runs", f.runs},
        {"seeds", f.seeds},
        {"outcomes",
         {{"won", f.won},
          {"lost", f.lost},
          {"lostByTrain", f.lostByTrain},
          {"lostByPlayer", f.lostByPlayer},
          {"unfinished", f.unfinished},
          {"winRate", f.winRate}}},
        {"length",
         {{"mean", f.length.mean},
          {"median", f.medianLength},
          {"min", f.length.min},
          {"max", f.length.max},
          {"histogram", histogram}}},
        {"roomsByPosition", RoomsJson(f.byPosition)},
        {"roomsByName", RoomsJson(f.byRoom)},
        {"lostIn", lostIn},
        {"timeline", timeline},
        {"perks", NamedCountsJson(f.perks, true)},
        {"weapons", NamedCountsJson(f.weapons, true)},
        {"table", table},
        {"failed", failed},
    };
}

}  // namespace railguard
