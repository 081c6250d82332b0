/*
 * Finds the bots described by JSON files in the content root's "bots" folder and turns one of them
 * into a BotSettings. Load checks the requested name against the list from Available, reads and
 * parses that file, then passes each known key through Read, which leaves the default in place
 * when the key is missing. The first problem met stops the load with a message naming the file, so
 * a caller gets complete settings or none. A last step checks the ranges of a few values that the
 * bot's timing and movement depend on.
 */
#include "app/bot/BotSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/RegularFile.h"

namespace railguard {

namespace {

using SettingsJson = nlohmann::json;

std::filesystem::path BotFolder(const std::filesystem::path& contentRoot) { return contentRoot / "bots"; }

bool ValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Numbers a bot could sensibly hold: distances, seconds, scores and shares.
constexpr double kBotNumberLimit = 1e6;

// The value is checked as a double before it is narrowed, so a huge number is refused instead of
// becoming an infinite float. The negated comparison also refuses NaN. `value` is untouched on
// failure.
bool ReadNumber(const SettingsJson& number, float& value) {
    if (!number.is_number()) return false;
    const double v = number.get<double>();
    if (!(std::abs(v) <= kBotNumberLimit)) return false;
    value = float(v);
    return true;
}

std::string WrongType(const char* key, const SettingsJson& value) {
    return std::string("'") + key + "' has the wrong type (" + value.type_name() + ")";
}

// The limits are spelled out in the text here and in the whole number message below, so both must
// change along with kBotNumberLimit.
std::string OutOfRange(const char* key) {
    return std::string("'") + key + "' must hold numbers from -1000000 to 1000000";
}

// Reads one key into `value` when present; false with `error` when it has the wrong type.
template <typename T>
bool Read(const SettingsJson& json, const char* key, T& value, std::string& error) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    if constexpr (std::is_same_v<T, float>) {
        if (!it->is_number()) return error = WrongType(key, *it), false;
        if (!ReadNumber(*it, value)) return error = OutOfRange(key), false;
    } else if constexpr (std::is_same_v<T, int>) {
        if (!it->is_number()) return error = WrongType(key, *it), false;
        const double v = it->get<double>();
        // Checked before the cast, since converting a double outside int's range is undefined. A
        // 30.0 passes as 30, while 2.5 fails because its floor is 2.
        if (!(std::abs(v) <= kBotNumberLimit) || v != std::floor(v)) {
            return error = std::string("'") + key + "' must hold a whole number from -1000000 to 1000000", false;
        }
        value = int(v);
    } else if constexpr (std::is_same_v<T, std::map<std::string, float>>) {
        if (!it->is_object()) return error = WrongType(key, *it), false;
        // A map in the file replaces the default map entirely; the two are not merged. An empty
        // object therefore leaves no entries.
        value.clear();
        for (const auto& [name, number] : it->items()) {
            float read = 0.0f;
            // The message gives the outer key with the entry's type: a text entry in
            // "hazardRadius" reads "'hazardRadius' has the wrong type (string)".
            if (!number.is_number()) return error = WrongType(key, number), false;
            if (!ReadNumber(number, read)) return error = OutOfRange(key), false;
            value[name] = read;
        }
    } else {
        try {
            value = it->get<T>();
        } catch (const SettingsJson::exception&) {
            return error = WrongType(key, *it), false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> BotSettings::Available(const std::filesystem::path& contentRoot) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overloads, a missing folder gives an empty list instead of an exception,
    // and an error midway keeps the names found so far.
    for (auto it = std::filesystem::directory_iterator(BotFolder(contentRoot), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the list in Load's message stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<BotSettings> BotSettings::Load(const std::filesystem::path& contentRoot, const std::string& name,
                                             std::string& error) {
    const std::vector<std::string> known = Available(contentRoot);
    // The name becomes part of a path below. With no dots or slashes allowed, it can't lead out of
    // the bots folder.
    if (!ValidName(name) || std::find(known.begin(), known.end(), name) == known.end()) {
        std::string list;
        for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
        error = "no bot is named '" + name + "'; the bots are: " + (list.empty() ? "none" : list);
        return std::nullopt;
    }
    const std::filesystem::path file = BotFolder(contentRoot) / (name + ".json");
    std::string unreadable;
    const std::optional<std::string> text = engine::ReadRegularFile(file, unreadable);
    const SettingsJson json = SettingsJson::parse(text.value_or(std::string()), nullptr, false);
    const auto fail = [&](const std::string& why) {
        error = "bot '" + file.string() + "': " + why;
        return std::nullopt;
    };
    // Checked before the parse result, so that a failed read reports its own cause and not bad
    // JSON.
    if (!text) return fail(unreadable);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_object()) return fail("expected an object");
    BotSettings s;
    s.name = name;
    std::string why;
    // The chain stops at the first key that fails, and `why` describes that one. Keys not listed
    // here are ignored.
    if (!Read(json, "moves", s.moves, why) || !Read(json, "decideEveryFrames", s.decideEveryFrames, why) ||
        !Read(json, "standAtRangeShare", s.standAtRangeShare, why) ||
        !Read(json, "backOffWithin", s.backOffWithin, why) || !Read(json, "hurtBelow", s.hurtBelow, why) ||
        !Read(json, "backOffReachShare", s.backOffReachShare, why) ||
        !Read(json, "bossStandAtRangeShare", s.bossStandAtRangeShare, why) ||
        !Read(json, "bossBackOffWithin", s.bossBackOffWithin, why) ||
        !Read(json, "backOffTowardPost", s.backOffTowardPost, why) ||
        !Read(json, "trainSideWithin", s.trainSideWithin, why) || !Read(json, "trainSideWeight", s.trainSideWeight, why) ||
        !Read(json, "trainClearance", s.trainClearance, why) || !Read(json, "roundTrainAfter", s.roundTrainAfter, why) ||
        !Read(json, "trainBodyWithin", s.trainBodyWithin, why) || !Read(json, "homeWithin", s.homeWithin, why) ||
        !Read(json, "waitTowardTrain", s.waitTowardTrain, why) || !Read(json, "searchReach", s.searchReach, why) ||
        !Read(json, "lastSeenFor", s.lastSeenFor, why) ||
        !Read(json, "hazardRadius", s.hazardRadius, why) ||
        !Read(json, "triggeredHazardRadius", s.triggeredHazardRadius, why) ||
        !Read(json, "stuckSeconds", s.stuckSeconds, why) || !Read(json, "dodgeWithin", s.dodgeWithin, why) ||
        !Read(json, "dodgeWidth", s.dodgeWidth, why) ||
        !Read(json, "repairBelowTrainHealth", s.repairBelowTrainHealth, why) ||
        !Read(json, "roomScores", s.roomScores, why) || !Read(json, "leavesRepairAbove", s.leavesRepairAbove, why) || !Read(json, "takesWeapons", s.takesWeapons, why) ||
        !Read(json, "readsResultsFor", s.readsResultsFor, why) ||
        !Read(json, "perkPriority", s.perkPriority, why)) {
        return fail(why);
    }
    if (s.decideEveryFrames < 1 || s.decideEveryFrames > 600) return fail("'decideEveryFrames' must be 1 to 600");
    // Bot::Wanted walks closer only while the target is beyond this share of the gun's range. With
    // a range of 10, a share of 1.2 would stop it at 12, out of reach.
    if (!(s.standAtRangeShare > 0.0f && s.standAtRangeShare <= 1.0f)) {
        return fail("'standAtRangeShare' must be above 0 and at most 1");
    }
    // This share caps how far the bot backs off. With a range of 10 and a share of 0.9, a distance
    // doubled from 6 to 12 when hurt is cut to 9, still within reach.
    if (!(s.backOffReachShare > 0.0f && s.backOffReachShare <= 1.0f)) {
        return fail("'backOffReachShare' must be above 0 and at most 1");
    }
    if (!(s.lastSeenFor >= 0.0f)) return fail("'lastSeenFor' must be 0 or more");
    return s;
}

}  // namespace railguard
