#include "engine/runtime/Publisher.h"

#include <fstream>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

Publisher::Publisher(std::filesystem::path dataDir, double readyDelay)
    : file_(dataDir.empty() ? std::filesystem::path() : dataDir / kReportFile),
      readyDelay_(readyDelay),
      ready_(readyDelay <= 0.0) {}

void Publisher::OnUpdate(Engine& engine) {
    if (announced_) return;
    if (!ready_ && engine.time().unscaledTime + 1e-9 < readyDelay_) return;
    // Without a delay the services are ready from the start; listeners still hear it once, at the first frame.
    ready_ = true;
    announced_ = true;
    OnReady.Raise();
}

void Publisher::Report(std::string_view event, const Json& details) {
    Json line = {{"event", event}};
    if (details.is_object()) {
        for (const auto& [key, value] : details.items()) {
            if (key != "event") line[key] = value;
        }
    }
    Write(line.dump());
}

void Publisher::Report(std::string_view event) { Report(event, Json::object()); }

void Publisher::Write(const std::string& line) {
    reports_.push_back(line);
    if (file_.empty()) return;
    std::ofstream out(file_, std::ios::app);
    out << line << '\n';
    if (!out) Log::Warning("cannot write the report to ", file_.string());
}

Publisher* CurrentPublisher() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<Publisher>() : nullptr;
}

}  // namespace engine
