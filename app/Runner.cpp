#include "app/Runner.h"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <system_error>

#include "app/Version.h"
#include "engine/Engine.h"

namespace railguard {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Ends the run cleanly, at the end of the frame, on Ctrl+C or a termination request.
class StopOnSignal final : public engine::EngineSystem {
public:
    StopOnSignal() {
        stopSignal = 0;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    ~StopOnSignal() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    void OnInput(engine::Engine& engine) override {
        if (stopSignal) engine.RequestQuit();
    }
};

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ResolveDataDir(const Options& options) {
    if (options.dataDir) return *options.dataDir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const std::filesystem::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "railguard";
    const std::string home = EnvOrEmpty("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / ".local" / "share" / "railguard";
}

int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.ok()) {
        err << "railguard: " << parsed.error << " (see railguard --help)\n";
        return kExitUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << UsageText();
        return kExitOk;
    }
    if (options.version) {
        out << "railguard " << kVersion << "\n";
        return kExitOk;
    }

    const std::filesystem::path dataDir = ResolveDataDir(options);
    if (dataDir.empty()) {
        err << "railguard: no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir\n";
        return kExitFailure;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        err << "railguard: cannot use data folder '" << dataDir.string()
            << "': " << (ec ? ec.message() : "not a folder") << "\n";
        return kExitFailure;
    }

    const bool unlimited = !options.frames && !options.seconds;
    if (!options.headless) {
        err << "railguard: the game window is not built yet, so the game runs headless"
            << (unlimited ? " until stopped (Ctrl+C)" : "") << "\n";
    }

    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed.value_or(1);
    engineOptions.dataDir = dataDir;
    // A run without a limit keeps real time instead of spinning through frames.
    engineOptions.platform = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, unlimited);
    engine::Engine engine(std::move(engineOptions));
    engine::Time::SetTargetFrameRate(60);

    StopOnSignal stopOnSignal;
    engine.AddSystem(stopOnSignal);
    if (options.frames) {
        engine.RunFrames(*options.frames);
    } else if (options.seconds) {
        engine.RunSeconds(*options.seconds);
    } else {
        engine.Run();
    }
    engine.RemoveSystem(stopOnSignal);
    return kExitOk;
}

}  // namespace railguard
