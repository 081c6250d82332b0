/*
 * Watches the dumped game state at the end of each frame and alternates between two phases. When
 * the state turns to GameComplete or GameOver, it adds a row for the level and waits; once another
 * scene has loaded and run a frame, it completes that row and goes back to watching. The finished
 * rows are judged against the soak limits, and the resulting figures are written with the run's
 * seed, bot and wall time.
 */
#include "app/bot/SoakRecorder.h"

#include <chrono>
#include <cmath>

#include "app/OutputFile.h"
#include "app/ResidentMemory.h"
#include "app/bot/JsonField.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "game/flow/StoredKeys.h"

namespace railguard {

namespace {

std::string LevelType() {
    const engine::Json dump = engine::Automation::Dump({"level"});
    const engine::Json& type = JsonField(dump["level"], "levelType");
    return type.is_string() ? type.get<std::string>() : std::string();
}

}  // namespace

SoakRecorder::SoakRecorder(std::uint64_t seed, std::string bot, int level, std::uint64_t levelsWanted)
    : seed_(seed), bot_(std::move(bot)), levelsWanted_(levelsWanted), level_(level) {}

void SoakRecorder::OnEndOfFrame(engine::Engine& engine) {
    if (waiting_) {
        const engine::Content* content = engine.Find<engine::Content>();
        // Until the load count moves on from the value taken at the level's end, no new scene has
        // arrived to be measured.
        if (!content || content->sceneLoadPending() || content->scenesLoaded() == loadsAtEnd_) return;
        // The frame the scene loaded in ends first; the next one has run its first frame.
        if (!nextSceneRan_) {
            nextSceneRan_ = true;
            return;
        }
        Measure(engine);
        return;
    }
    const engine::Json dump = engine::Automation::Dump({"gameState"});
    const engine::Json& state = dump["gameState"];
    const std::string now = state.is_string() ? state.get<std::string>() : std::string();
    if (now == state_) return;
    state_ = now;
    if (now == "GameComplete") LevelEnded(engine, "won");
    if (now == "GameOver") LevelEnded(engine, "lost");
}

void SoakRecorder::LevelEnded(engine::Engine& engine, const std::string& outcome) {
    SoakLevel level;
    level.level = level_;
    level.type = LevelType();
    level.outcome = outcome;
    level.seconds = engine.time().time - startedAt_;
    level.frames = engine.time().frame - startFrame_;
    levels_.push_back(std::move(level));
    waiting_ = true;
    nextSceneRan_ = false;
    const engine::Content* content = engine.Find<engine::Content>();
    loadsAtEnd_ = content ? content->scenesLoaded() : 0;
}

void SoakRecorder::Measure(engine::Engine& engine) {
    // waiting_ is set only after a row was pushed, so there is a last row to complete.
    SoakLevel& level = levels_.back();
    level.measured = true;
    level.measuredIn = LevelType();
    level.frame = engine.time().frame;
    // Memory that could not be read is entered as 0 KB.
    level.residentKB = ResidentBytes().value_or(0) / 1024;
    level.liveObjects = engine::Object::LiveCount();
    const engine::Content* content = engine.Find<engine::Content>();
    level.dataAssets = content ? content->assetsLoaded() : 0;
    level.warnings = engine::Log::Written(engine::LogLevel::Warning);
    level.errors = engine::Log::Written(engine::LogLevel::Error);
    waiting_ = false;
    // The state was not followed during the wait. Forgetting it lets the next level's end count
    // even when it equals the last one seen.
    state_.clear();
    // Read back instead of counted up, since a level may be played again; the old number is the
    // fallback.
    level_ = engine.Get<engine::SettingsStore>().GetInt(StoredKeys::CurrentGameLevel, level_);
    // The next level is timed from here, so the time between a level's end and its measurement
    // belongs to no row.
    startedAt_ = engine.time().time;
    startFrame_ = engine.time().frame;
}

SoakVerdict SoakRecorder::Judge() const {
    SoakLimits limits;
    limits.levelsWanted = levelsWanted_;
    // Counted at the call, so messages logged after the last measurement weigh on the verdict too.
    return JudgeSoak(levels_, engine::Log::Written(engine::LogLevel::Warning),
                     engine::Log::Written(engine::LogLevel::Error), limits);
}

std::string SoakRecorder::Write(const std::filesystem::path& file, const SoakVerdict& verdict) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    engine::Json figures = {{"seed", seed_}, {"bot", bot_}, {"wallSeconds", std::round(wall * 10.0) / 10.0}};
    figures.update(verdict.figures);
    if (std::string problem = WriteOutputFile(file, figures.dump(2) + "\n"); !problem.empty()) {
        return "cannot write the soak report to '" + file.string() + "': " + problem;
    }
    return {};
}

}  // namespace railguard
