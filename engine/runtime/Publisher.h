#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/scene/Reflect.h"

namespace engine {

// The publisher's services: a ready signal at start, and the reports the game
// sends (what happened, with its details). This one signals ready after a
// delay and appends one JSON line per report to analytics.jsonl in the data
// folder: {"event": ..., then the details' fields}. A report that cannot be
// written is kept in memory and said once, and leaves no half line in the file.
class Publisher final : public EngineSystem {
public:
    static constexpr std::string_view kReportFile = "analytics.jsonl";

    // `dataDir` empty: reports are kept in memory only. `readyDelay` is in real seconds.
    Publisher(std::filesystem::path dataDir, double readyDelay);

    bool IsReady() const { return ready_; }
    // Raised once, when the services become ready (at the first frame when there is no delay).
    Event<> OnReady;

    // `details`: an object whose fields follow the event's name; anything else is left out.
    void Report(std::string_view event, const Json& details);
    void Report(std::string_view event);

    // Every report so far, as the JSON lines written.
    const std::vector<std::string>& reports() const { return reports_; }

    void OnUpdate(Engine& engine) override;

private:
    void Write(const std::string& line);

    std::filesystem::path file_;
    double readyDelay_;
    bool ready_ = false;
    bool announced_ = false;
    bool writeFailing_ = false;
    std::vector<std::string> reports_;
};

// The running engine's publisher, or null.
Publisher* CurrentPublisher();

}  // namespace engine
