/*
 * Turns level events into one-line JSON reports and raises the ready signal from the frame update.
 * A report is kept in memory before the file is tried, so a file that cannot be opened costs a
 * warning, not the report.
 */
#include "engine/Publisher.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflect.h"

namespace engine {

Publisher::Publisher(std::filesystem::path dataDir, double readyDelay)
    : file_(dataDir.empty() ? std::filesystem::path() : dataDir / kReportFile),
      readyDelay_(readyDelay),
      ready_(readyDelay <= 0.0) {}

void Publisher::OnUpdate(Engine& engine) {
    if (announced_) return;
    // The 1e-9 absorbs rounding in the clock: with a delay of 0.5, a time of 0.4999999999 already
    // counts as ready.
    if (!ready_ && engine.time().unscaledTime + 1e-9 < readyDelay_) return;
    // Without a delay the services are ready from the start; listeners still hear it once, at the first frame.
    ready_ = true;
    // Set before raising, so a listener that leads back here cannot raise the signal twice.
    announced_ = true;
    OnReady.Raise();
}

void Publisher::LevelStarted(int levelIndex) { Report(Json{{"event", "level_started"}, {"level", levelIndex}}.dump()); }

void Publisher::LevelCompleted() { Report(Json{{"event", "level_completed"}}.dump()); }

void Publisher::LevelFailed(std::string_view reason, std::string_view detail) {
    Report(Json{{"event", "level_failed"}, {"reason", reason}, {"detail", detail}}.dump());
}

void Publisher::Checkpoint(std::string_view text) { Report(Json{{"event", "checkpoint"}, {"text", text}}.dump()); }

void Publisher::Report(const std::string& line) {
    reports_.push_back(line);
    if (file_.empty()) return;
    // Append mode keeps the lines of earlier runs.
    std::ofstream out(file_, std::ios::app);
    out << line << '\n';
    if (!out) Log::Warning("cannot write the report to ", file_.string());
}

Publisher* CurrentPublisher() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->publisher() : nullptr;
}

}  // namespace engine
