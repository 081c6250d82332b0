#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace railguard {

// The stored progress a kill trial follows, read as the game reads it (a
// missing key is its default).
struct TrialProgress {
    float coins = 0.0f;
    bool soundOn = true;
    int level = 1;
    bool levelStored = false;  // the level count has a key of its own
    bool soundStored = false;

    bool SameAs(const TrialProgress& other) const {
        return coins == other.coins && soundOn == other.soundOn && level == other.level;
    }
    std::string Describe() const;
};

TrialProgress ReadProgress(const engine::SettingsStore& store);

// One trial's script: steps that change the stored progress through the game's
// own operations (coins set, the sound switch flipped, a level completed, and
// every fourth step the progress wiped as after a level), each followed by an
// echo of "step N" once what it stored is saved. The plan knows the progress
// after every operation, so it can tell what a killed run may have left.
class TrialPlan {
public:
    TrialPlan(const TrialProgress& start, int steps);

    // JSON lines; the first checks that the restarted game sees the start.
    std::string Script() const;

    // Whether a run that echoed `acked` steps may have left `found`: the
    // progress of that step, or of any operation after it that may have run
    // before the kill, but before the next echo. A run that finished must
    // have left the last.
    bool Allows(int acked, const TrialProgress& found, bool finished) const;
    // The progress once `step` is saved (held to the steps there are).
    const TrialProgress& AfterStep(int step) const {
        return states_[ackAt_[static_cast<std::size_t>(std::clamp(step, 0, steps_))]];
    }

private:
    void Add(std::string line, const TrialProgress& after);

    int steps_;
    std::vector<std::string> lines_;
    std::vector<TrialProgress> states_;  // [0]: the start, then after each operation
    std::vector<std::size_t> ackAt_;     // [k]: the state echoed as step k ([0]: the start)
};

// The last "step N" a run's output holds; 0 when none.
int LastEchoedStep(const std::string& output);

}  // namespace railguard
