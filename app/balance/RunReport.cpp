/*
 * Turns the JSON text of a run report into a RunReport, or gives nothing and a reason. The string
 * `why` steers the whole pass: ParseRunReport clears it, the field readers share it by reference,
 * and once it is set their lookups return null, so the first problem survives. Top-level keys come
 * first, then rooms, then the timeline, and a last look at `why` decides whether the report is
 * handed out. ReadRunReport does the same for a file and puts its name into the message.
 */
#include "app/balance/RunReport.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/RegularFile.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Reflect.h"

namespace railguard {

namespace {

using engine::Json;

// A week of game time: a run report beyond it is not one the game wrote.
constexpr double kRunReportLongestRun = 7.0 * 24.0 * 3600.0;
// Also keeps the level, read as a double, well inside the range of int for the later conversion.
constexpr double kRunReportMostLevels = 1000.0;

// Reads the keys of one object; the first problem is kept and the rest are skipped.
class RunReportFields {
public:
    // Keeps references to `object` and `why`, so both must outlive the reader. The caller checks
    // beforehand that `object` really is an object.
    RunReportFields(const Json& object, std::string where, std::string& why)
        : object_(object), where_(std::move(where)), why_(why) {}

    // Null stands for a missing key or an earlier problem, and the readers then leave their output
    // as it was. A key whose value is JSON null is found like others.
    const Json* Find(std::string_view key) {
        if (!why_.empty()) return nullptr;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            why_ = "key '" + Path(key) + "' is missing";
            return nullptr;
        }
        return &*it;
    }
    void Fail(std::string_view key, std::string_view expected, const Json& value) {
        if (why_.empty())
            why_ =
                "key '" + Path(key) + "' should be " + std::string(expected) + ", got " + engine::DescribeJson(value);
    }
    // With where_ "rooms[2]", the key "kills" becomes "rooms[2].kills"; at the top level the key
    // stands alone.
    std::string Path(std::string_view key) const {
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }

    // Takes whole and fractional numbers alike and checks no range.
    void Number(std::string_view key, double& out) {
        if (const Json* v = Find(key)) {
            if (v->is_number())
                out = v->get<double>();
            else
                Fail(key, "a number", *v);
        }
    }
    // A number within [low, high]: game seconds, levels and shares a run can really have.
    void Bounded(std::string_view key, double& out, double low, double high) {
        // The type is tested first because get<double>() throws on a value that does not convert,
        // such as a text. Both bounds are allowed values.
        if (const Json* v = Find(key)) {
            if (v->is_number() && v->get<double>() >= low && v->get<double>() <= high) {
                out = v->get<double>();
            } else {
                Fail(key, "a number from " + ShowBound(low) + " to " + ShowBound(high), *v);
            }
        }
    }
    // The stream prints 604800 as "604800", where std::to_string would add six decimals. From a
    // million up its default precision switches to the exponent form.
    static std::string ShowBound(double bound) {
        std::ostringstream text;
        text << bound;
        return text.str();
    }
    void Count(std::string_view key, std::uint64_t& out) {
        // Parsed JSON holds 17 as unsigned, while -1 and 17.0 are not and get refused. Reading it
        // without a double in between keeps large seeds exact.
        if (const Json* v = Find(key)) {
            if (v->is_number_unsigned())
                out = v->get<std::uint64_t>();
            else
                Fail(key, "a whole number from 0 up", *v);
        }
    }
    void Text(std::string_view key, std::string& out) {
        if (const Json* v = Find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Fail(key, "a text", *v);
        }
    }
    void TextOrNull(std::string_view key, std::optional<std::string>& out) {
        // The key must still be present; a null leaves `out` empty.
        if (const Json* v = Find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else if (!v->is_null())
                Fail(key, "a text or null", *v);
        }
    }
    void Flag(std::string_view key, bool& out) {
        if (const Json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Fail(key, "true or false", *v);
        }
    }
    void Texts(std::string_view key, std::vector<std::string>& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "a list of texts", *v);
        // An empty list is fine. Texts added before a bad item stay in `out`, which does no harm
        // as the report is then dropped.
        for (const Json& item : *v) {
            if (!item.is_string()) return Fail(key, "a list of texts", *v);
            out.push_back(item.get<std::string>());
        }
    }
    const Json* List(std::string_view key) {
        const Json* v = Find(key);
        if (v && !v->is_array()) {
            Fail(key, "a list", *v);
            return nullptr;
        }
        return v;
    }

private:
    const Json& object_;
    std::string where_;
    std::string& why_;
};

// Writes `why` without looking at it first, so it may be called only while `why` is empty, as both
// loops below ensure.
bool RunReportIsObject(const Json& value, const std::string& where, std::string& why) {
    if (value.is_object()) return true;
    why = "'" + where + "' should be an object, got " + engine::DescribeJson(value);
    return false;
}

}  // namespace

std::optional<RunReport> ParseRunReport(std::string_view text, std::string& why) {
    // A text left in `why` by the caller would make the readers skip every key.
    why.clear();
    const std::optional<Json> json = engine::ParseJsonText(text, why);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        why = "the report should be an object, got " + engine::DescribeJson(*json);
        return std::nullopt;
    }
    RunReport report;
    RunReportFields fields(*json, "", why);
    double level = 0.0;
    fields.Count("seed", report.seed);
    fields.Text("bot", report.bot);
    fields.Bounded("level", level, 1.0, kRunReportMostLevels);
    fields.Text("outcome", report.outcome);
    fields.TextOrNull("lostBy", report.lostBy);
    fields.TextOrNull("lostIn", report.lostIn);
    fields.Bounded("seconds", report.seconds, 0.0, kRunReportLongestRun);
    fields.Texts("perks", report.perks);
    fields.Texts("weapons", report.weapons);
    // Drops a fraction, so 2.7 becomes 2. After a failed read this gives 0, but then no report is
    // returned.
    report.level = int(level);
    // Without the test of `why`, an outcome left empty by an earlier problem would replace the
    // real reason.
    if (why.empty() && report.outcome != "won" && report.outcome != "lost" && report.outcome != "unfinished") {
        why = "key 'outcome' should be \"won\", \"lost\" or \"unfinished\", got \"" + report.outcome + "\"";
    }
    if (why.empty() && report.lostBy && *report.lostBy != "train" && *report.lostBy != "player") {
        why = "key 'lostBy' should be \"train\", \"player\" or null, got \"" + *report.lostBy + "\"";
    }

    // List gives null after an earlier problem too, so the rooms are not walked then.
    if (const Json* rooms = fields.List("rooms")) {
        for (std::size_t i = 0; i < rooms->size() && why.empty(); ++i) {
            const std::string where = "rooms[" + std::to_string(i) + "]";
            if (!RunReportIsObject((*rooms)[i], where, why)) break;
            RoomFigures room;
            RunReportFields r((*rooms)[i], where, why);
            r.Text("name", room.name);
            r.Text("type", room.type);
            r.Text("playedAs", room.playedAs);
            r.Flag("won", room.won);
            r.Bounded("seconds", room.seconds, 0.0, kRunReportLongestRun);
            r.Number("kills", room.kills);
            r.Number("trainHealth", room.trainHealth);
            r.Number("trainShield", room.trainShield);
            r.Number("playerHealth", room.playerHealth);
            r.Number("playerShield", room.playerShield);
            // Added even if one of its fields failed; `why` then ends the loop and the report is
            // dropped as a whole.
            report.rooms.push_back(std::move(room));
        }
    }
    if (const Json* timeline = fields.List("timeline")) {
        for (std::size_t i = 0; i < timeline->size() && why.empty(); ++i) {
            const std::string where = "timeline[" + std::to_string(i) + "]";
            if (!RunReportIsObject((*timeline)[i], where, why)) break;
            TimelinePoint point;
            RunReportFields p((*timeline)[i], where, why);
            p.Bounded("t", point.t, 0.0, kRunReportLongestRun);
            // Equal times are allowed: 5, 5, 7 passes, while 5, 4 is refused. A failed read leaves
            // t at 0, so `why` is tested first to keep its message.
            if (why.empty() && !report.timeline.empty() && point.t < report.timeline.back().t) {
                why = "key '" + where + ".t' comes before the point above it";
            }
            p.Number("Coins", point.coins);
            p.Number("Gems", point.gems);
            p.Number("XP", point.xp);
            p.Number("level", point.level);
            report.timeline.push_back(point);
        }
    }
    if (!why.empty()) return std::nullopt;
    return report;
}

std::optional<RunReport> ReadRunReport(const std::filesystem::path& file, std::string& why) {
    std::string unreadable;
    const std::optional<std::string> text = engine::ReadRegularFile(file, unreadable);
    if (!text) {
        // The reader's own reason is not passed on; a file that cannot be read is reported like
        // one that is absent.
        why = "no run report '" + file.string() + "'";
        return std::nullopt;
    }
    std::optional<RunReport> report = ParseRunReport(*text, why);
    if (!report) why = "the run report '" + file.string() + "' is not readable: " + why;
    return report;
}

}  // namespace railguard
