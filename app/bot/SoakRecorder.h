#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot/SoakVerdict.h"
#include "engine/runtime/EngineSystem.h"

namespace railguard {

// Follows a long bot run level by level: how each level ended, then, once the
// next level's scene has loaded and played its first frame, the resident
// memory, the live objects and the warnings and errors logged so far.
class SoakRecorder final : public engine::EngineSystem {
public:
    // `level`: the level the run starts at (1 = the first); `levelsWanted`:
    // how many it is to play (0: as many as it does).
    SoakRecorder(std::uint64_t seed, std::string bot, int level, std::uint64_t levelsWanted);

    void OnEndOfFrame(engine::Engine& engine) override;

    const std::vector<SoakLevel>& levels() const { return levels_; }
    SoakVerdict Judge() const;
    // Writes the run's seed, bot and wall time, the rows and the verdict as
    // JSON; the reason it could not, or empty.
    std::string Write(const std::filesystem::path& file, const SoakVerdict& verdict) const;

private:
    void LevelEnded(engine::Engine& engine, const std::string& outcome);
    void Measure(engine::Engine& engine);

    std::uint64_t seed_;
    std::string bot_;
    std::uint64_t levelsWanted_;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
    int level_;
    std::string state_;              // the game state last seen
    std::vector<SoakLevel> levels_;  // the last one waits for its measurement while `waiting_`
    bool waiting_ = false;
    std::uint64_t loadsAtEnd_ = 0;   // scenes loaded when the level ended
    bool nextSceneRan_ = false;      // ... and the next one has played its first frame
    double startedAt_ = 0.0;
    std::uint64_t startFrame_ = 0;
};

}  // namespace railguard
