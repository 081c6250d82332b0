#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Event.h"

namespace engine {

// The publisher's services: a ready signal at start, and the level and room
// reports the game sends. This one signals ready after a delay and appends one
// JSON line per report to analytics.jsonl in the data folder.
class Publisher final : public EngineSystem {
public:
    static constexpr std::string_view kReportFile = "analytics.jsonl";

    // `dataDir` empty: reports are kept in memory only. `readyDelay` is in real seconds.
    Publisher(std::filesystem::path dataDir, double readyDelay);

    bool IsReady() const { return ready_; }
    // Raised once, when the services become ready (at the first frame when there is no delay).
    Event<> OnReady;

    void LevelStarted(int levelIndex);
    void LevelCompleted();
    void LevelFailed(std::string_view reason, std::string_view detail);
    void Checkpoint(std::string_view text);

    // Every report so far, as the JSON lines written.
    const std::vector<std::string>& reports() const { return reports_; }

    void OnUpdate(Engine& engine) override;

private:
    void Report(const std::string& line);

    std::filesystem::path file_;
    double readyDelay_;
    bool ready_ = false;
    bool announced_ = false;
    std::vector<std::string> reports_;
};

// The running engine's publisher, or null.
Publisher* CurrentPublisher();

}  // namespace engine
