#include "engine/runtime/Publisher.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/runtime/Engine.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

// Appends the line and its newline in one go; a write that fails part way
// (a full disk) is cut back off, so the file holds whole lines only.
// Empty on success, else the problem.
std::string AppendLine(const std::filesystem::path& file, const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return SystemErrorText(errno);
    struct stat before {};
    const std::string text = line + '\n';
    std::string problem;
    if (::fstat(fd, &before) != 0) {
        problem = SystemErrorText(errno);
    } else if (!WriteAll(fd, text.data(), text.size())) {
        problem = SystemErrorText(errno);
        if (::ftruncate(fd, before.st_size) != 0) problem += " (a part of the line may be left at its end)";
    }
    ::close(fd);
    return problem;
}

}  // namespace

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
    const std::string problem = AppendLine(file_, line);
    // One message per run of failures, not one per report.
    if (!problem.empty() && !writeFailing_) Log::Warning("cannot write the report to ", file_.string(), ": ", problem);
    writeFailing_ = !problem.empty();
}

Publisher* CurrentPublisher() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<Publisher>() : nullptr;
}

}  // namespace engine
