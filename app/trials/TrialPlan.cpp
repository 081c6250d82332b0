/*
 * Builds the script of a kill trial together with a model of the progress stored after each of its
 * operations, then judges what a killed run left against that model. The constructor fills lines_
 * and states_ in parallel through Add, and ackAt_ marks the state that each echo vouches for.
 * LastEchoedStep turns a run's output into the step number that Allows takes as its lower bound.
 */
#include "app/trials/TrialPlan.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/SettingsStore.h"
#include "engine/scene/Reflect.h"
#include "game/flow/StoredKeys.h"

namespace railguard {

namespace {

constexpr std::string_view kEcho = "step ";

}  // namespace

std::string TrialProgress::Describe() const {
    std::ostringstream text;
    text << "coins " << coins << ", sound " << (soundOn ? "on" : "off") << ", level " << level;
    return text.str();
}

TrialProgress ReadProgress(const engine::SettingsStore& store) {
    TrialProgress p;
    p.coins = store.GetFloat(StoredKeys::ResourceAmount("Coins"), 0.0f);
    p.soundOn = store.GetInt(StoredKeys::SoundOn, 1) == 1;
    p.level = store.GetInt(StoredKeys::CurrentGameLevel, 1);
    // GetInt cannot tell a missing key from a stored default, so the key's presence is kept apart
    // for Script.
    p.levelStored = store.HasKey(StoredKeys::CurrentGameLevel);
    p.soundStored = store.HasKey(StoredKeys::SoundOn);
    return p;
}

TrialPlan::TrialPlan(const TrialProgress& start, int steps) : steps_(steps) {
    states_.push_back(start);
    ackAt_.push_back(0);
    TrialProgress p = start;
    // With 4 steps, step 1 adds states 1 to 3, so ackAt_[1] is 3; step 4 also wipes, so ackAt_[4]
    // is 13.
    for (int k = 1; k <= steps; ++k) {
        p.coins = static_cast<float>(k);
        Add(R"({"call": "Resources.Set", "args": ["Coins", )" + std::to_string(k) + "]}", p);
        p.soundOn = !p.soundOn;
        Add(R"({"call": "UI.ToggleSound"})", p);
        ++p.level;
        Add(R"({"call": "GameManager.LevelCompleted"})", p);
        if (k % 4 == 0) {
            p.coins = 0.0f;  // the wipe keeps only the level count and the switches
            Add(R"({"call": "DataManager.ResetData"})", p);
        }
        lines_.push_back(R"({"echo": ")" + std::string(kEcho) + std::to_string(k) + "\"}");
        ackAt_.push_back(states_.size() - 1);
        lines_.push_back(R"({"frames": 1})");
    }
}

void TrialPlan::Add(std::string line, const TrialProgress& after) {
    lines_.push_back(std::move(line));
    states_.push_back(after);
}

std::string TrialPlan::Script() const {
    const TrialProgress& start = states_.front();
    engine::Json expects = engine::Json::object();
    // Only keys the start really had are expected; on a fresh folder no expect line is written at
    // all.
    if (start.levelStored) expects["store/" + std::string(StoredKeys::CurrentGameLevel)] = start.level;
    if (start.soundStored) expects["store/" + std::string(StoredKeys::SoundOn)] = start.soundOn ? 1 : 0;
    std::string text;
    if (!expects.empty()) text += engine::Json{{"expect", expects}}.dump() + "\n";
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

bool TrialPlan::Allows(int acked, const TrialProgress& found, bool finished) const {
    if (acked < 0 || acked > steps_) return false;
    if (finished) return acked == steps_ && states_.back().SameAs(found);
    // Of 4 steps with 1 echoed, states 3 to 6 pass: all of step 2 may have run before its echo
    // came out.
    const std::size_t from = ackAt_[static_cast<std::size_t>(acked)];
    const std::size_t to = acked < steps_ ? ackAt_[static_cast<std::size_t>(acked) + 1] : states_.size() - 1;
    for (std::size_t i = from; i <= to; ++i) {
        if (states_[i].SameAs(found)) return true;
    }
    return false;
}

int LastEchoedStep(const std::string& output) {
    int last = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kEcho)) continue;
        int step = 0;
        const char* begin = line.data() + kEcho.size();
        const char* end = line.data() + line.size();
        const auto [ptr, ec] = std::from_chars(begin, end, step);
        // The number must fill the rest of the line, so "step 12x" or a bare "step " is passed
        // over.
        if (ec == std::errc() && ptr == end && ptr != begin) last = step;
    }
    return last;
}

}  // namespace railguard
