/*
 * Gathers a run's figures into one JSON object by polling the state dump at the end of each frame.
 * It compares each dump with what it remembers, such as the open room, the perk uses and the
 * highest kill count, and appends to the report when something changed. Once the game is won or
 * lost the report is frozen. Figures hands out a copy at any time, and Write saves the report as
 * it stands.
 */
#include "app/bot/RunReportWriter.h"

#include <algorithm>
#include <cmath>

#include "app/OutputFile.h"
#include "app/bot/JsonField.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"

namespace railguard {

namespace {

using engine::Json;

constexpr double kReportSampleSeconds = 5.0;
constexpr std::uint64_t kReportSlowFrames = 30;  // perks and weapons are looked at this often

double Number(const Json& value) { return value.is_number() ? value.get<double>() : 0.0; }

// Rounded to three decimals: 2 of 3 gives 0.667. A missing or zero maximum gives 0 instead of a
// division by zero.
double Share(const Json& actor, const char* value, const char* maximum) {
    const double top = Number(JsonField(actor, maximum));
    return top > 0.0 ? std::round(Number(JsonField(actor, value)) / top * 1000.0) / 1000.0 : 0.0;
}

double Rounded(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

// The main keys exist from the start, so a reader of the copy finds them at any moment. A run that
// is cut short keeps "unfinished" as its outcome.
RunReportWriter::RunReportWriter(std::uint64_t seed, std::string bot, int level) {
    report_ = {{"seed", seed},         {"bot", std::move(bot)}, {"level", level},
               {"outcome", "unfinished"}, {"lostBy", nullptr},    {"lostIn", nullptr},
               {"seconds", 0.0},       {"rooms", Json::array()}, {"timeline", Json::array()},
               {"perks", Json::array()}, {"weapons", Json::array()}};
}

double RunReportWriter::KillsSoFar(const Json& kills) {
    double total = 0.0;
    if (kills.is_object()) {
        for (const auto& [variant, counts] : kills.items()) total += Number(JsonField(counts, "total"));
    }
    return total;
}

void RunReportWriter::OnEndOfFrame(engine::Engine& engine) {
    if (ended_) return;
    const double time = engine.time().time;
    ++frames_;
    const Json dump = engine::Automation::Dump({"gameState", "room"});
    if (dump["gameState"].is_null()) return;
    report_["seconds"] = Rounded(time);
    // Has to run before FollowOutcome: a room that ends in the same frame as the game is then
    // already in the list when the lost room is looked up.
    FollowRoom(dump, time);
    if (frames_ % kReportSlowFrames == 0) {
        const Json slow = engine::Automation::Dump({"perks", "weapons", "kills"});
        FollowPerksAndWeapons(slow);
        // Keeps the highest count seen, so a counter that falls back before the room's end is
        // noticed does not lose the kills.
        killsSeen_ = std::max(killsSeen_, KillsSoFar(slow["kills"]));
    }
    if (time >= nextSample_) Sample(time);
    FollowOutcome(dump);
}

void RunReportWriter::Sample(double time) {
    const Json dump = engine::Automation::Dump({"resources", "profile"});
    const Json& resources = dump["resources"];
    report_["timeline"].push_back({{"t", Rounded(time)},
                                   {"Coins", Number(JsonField(resources, "Coins"))},
                                   {"Gems", Number(JsonField(resources, "Gems"))},
                                   {"XP", Number(JsonField(resources, "XP"))},
                                   {"level", Number(JsonField(dump["profile"], "level"))}});
    // Counts from this sample and not from a fixed grid: one taken at 5.02 makes the next due at
    // 10.02.
    nextSample_ = time + kReportSampleSeconds;
}

void RunReportWriter::FollowRoom(const Json& dump, double time) {
    const Json& room = dump["room"];
    const bool inProgress = JsonField(room, "inProgress") == true;
    // A null room_ means that no room is open, so this branch runs once as a room begins and notes
    // the time and kills to subtract later.
    if (inProgress && room_.is_null()) {
        const Json ui = engine::Automation::Dump({"ui"})["ui"];
        const Json& display = JsonField(ui, "room");
        room_ = {{"name", JsonField(display, "name")},
                 {"type", JsonField(room, "type")},
                 {"playedAs", JsonField(room, "playedAs")}};
        roomStarted_ = time;
        killsAtStart_ = killsSeen_ = KillsSoFar(engine::Automation::Dump({"kills"})["kills"]);
        return;
    }
    // Past this line a room was open and has just stopped being in progress, so it is closed
    // exactly once.
    if (inProgress || room_.is_null()) return;
    const Json actors = engine::Automation::Dump({"train", "player", "kills"});
    room_["won"] = JsonField(room, "completed") == true;
    room_["seconds"] = Rounded(time - roomStarted_);
    // With 30 kills at the start, 52 the highest seen and 50 in the dump now, the room gets 22.
    room_["kills"] = std::max(KillsSoFar(actors["kills"]), killsSeen_) - killsAtStart_;
    room_["trainHealth"] = Share(actors["train"], "health", "maxHealth");
    room_["trainShield"] = Share(actors["train"], "shield", "maxShield");
    room_["playerHealth"] = Share(actors["player"], "health", "maxHealth");
    room_["playerShield"] = Share(actors["player"], "shield", "maxShield");
    report_["rooms"].push_back(std::move(room_));
    // A moved-from value is not to be relied on; the explicit null lets the next room open.
    room_ = nullptr;
}

void RunReportWriter::FollowPerksAndWeapons(const Json& dump) {
    if (dump["perks"].is_object()) {
        for (const auto& [name, perk] : dump["perks"].items()) {
            const double uses = Number(JsonField(perk, "uses"));
            // Adds the name once for each use since the last look: going from 1 to 3 adds it
            // twice. A perk not seen before starts from 0.
            for (double taken = Number(JsonField(perkUses_, name.c_str())); taken < uses; taken += 1.0) {
                report_["perks"].push_back(name);
            }
            perkUses_[name] = uses;
        }
    }
    const Json& equipped = JsonField(dump["weapons"], "equipped");
    Json& weapons = report_["weapons"];
    // Each weapon is listed once, in the order it was first seen equipped.
    if (equipped.is_string() && std::find(weapons.begin(), weapons.end(), equipped) == weapons.end()) {
        weapons.push_back(equipped);
    }
}

void RunReportWriter::FollowOutcome(const Json& dump) {
    const Json& state = dump["gameState"];
    if (state != "GameComplete" && state != "GameOver") return;
    ended_ = true;
    // The regular look may be up to 29 frames old, so a last one catches a perk or weapon taken
    // just before the end.
    FollowPerksAndWeapons(engine::Automation::Dump({"perks", "weapons"}));
    Sample(Number(report_["seconds"]));
    if (state == "GameComplete") {
        report_["outcome"] = "won";
        return;
    }
    report_["outcome"] = "lost";
    const Json actors = engine::Automation::Dump({"train", "player", "level"});
    // Only a train explicitly reported as not alive takes the blame; a missing value counts as the
    // player's fall.
    report_["lostBy"] = JsonField(actors["train"], "alive") == false ? "train" : "player";
    const Json& rooms = report_["rooms"];
    // A room still open is the one being played, so it comes first; otherwise the last finished
    // room is named, or null if there was none.
    report_["lostIn"] = !room_.is_null()    ? room_["name"]
                        : !rooms.empty() ? rooms.back()["name"]
                                         : Json(nullptr);
}

Json RunReportWriter::Figures() const { return report_; }

std::string RunReportWriter::Write(const std::filesystem::path& file) const {
    const std::string problem = WriteOutputFile(file, report_.dump(2) + "\n");
    if (!problem.empty()) return "cannot write the run report to '" + file.string() + "': " + problem;
    return {};
}

}  // namespace railguard
