/*
 * Carries one start of the program from its arguments to its exit code. Run parses the options,
 * turns away bad paths, and hands the modes that are not a normal game to their own functions.
 * Otherwise it builds a platform and an engine, loads the first scene, and attaches optional
 * systems that watch or steer the frames. After the loop it detaches them and writes their
 * outputs. Failures before the loop return at once, while later ones only set the code, so that
 * the remaining outputs are still written.
 */
#include "app/Runner.h"

#include <csignal>
#include <fstream>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "app/FrameRecorder.h"
#include "app/OutputFile.h"
#include "app/PlotCurves.h"
#include "app/bot/Autoplay.h"
#include "app/bot/DemoFolder.h"
#include "app/bot/DemoReporter.h"
#include "app/bot/PlayerView.h"
#include "app/bot/RunReportWriter.h"
#include "app/bot/SoakRecorder.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/Version.h"
#include "app/balance/RunBalance.h"
#include "app/trials/KillTrials.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "game/flow/StoredKeys.h"

namespace railguard {

namespace {

// This type can be written in a signal handler and read by normal code; volatile makes each frame
// read it afresh.
volatile std::sig_atomic_t stopSignal = 0;

// Only sets the flag, since very little is allowed inside a handler; OnInput turns it into a quit
// request.
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Ends the run cleanly, at the end of the frame, on Ctrl+C or a termination
// request, or when content loaded during the run turns out broken.
class StopOnSignal final : public engine::EngineSystem {
public:
    // The flag is cleared before the handlers are installed, so a signal left from an earlier run
    // in the same process does not end this one.
    StopOnSignal() {
        stopSignal = 0;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    // Gives both signals their default action back, so from then on Ctrl+C ends the process at
    // once.
    ~StopOnSignal() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    void OnInput(engine::Engine& engine) override {
        if (stopSignal) engine.RequestQuit();
    }
    void OnEndOfFrame(engine::Engine& engine) override {
        if (engine.Find<engine::Content>() && !engine.Find<engine::Content>()->ok()) engine.RequestQuit();
    }
};

// A variable that is not set gives a null pointer, from which a string must not be built; here
// unset and empty look the same to the caller.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Prints no details, because the content's problems were logged when they were found.
int ContentFailed(std::ostream& err) {
    err << "railguard: stopped: the content has errors (see above)\n";
    return kExitContent;
}

// Loads everything once; every problem is logged as it is found.
int CheckAssets(const std::filesystem::path& root, std::ostream& out, std::ostream& err) {
    engine::EngineOptions options;
    options.assetsRoot = root;
    engine::Engine engine(std::move(options));
    const engine::ContentReport report = engine.Find<engine::Content>()->CheckAll();
    if (report.ok()) {
        out << "railguard: the content in " << root.string() << " has no problems\n";
        return kExitOk;
    }
    err << "railguard: " << report.errors.size() << (report.errors.size() == 1 ? " problem" : " problems")
        << " in the content in " << root.string() << "\n";
    return kExitContent;
}

// Headless runs draw nothing; --offscreen, --screenshot and --record draw
// without a window; everything else opens the game window.
std::unique_ptr<engine::Platform> MakePlatform(const Options& options, bool scripted, const Backend& backend,
                                              std::string& error) {
    // Headless is decided first, so it works even with a backend that has no picture. Among the
    // drawing modes, offscreen comes before the window, so --fullscreen has no effect together
    // with --screenshot or --record.
    const auto [width, height] = options.windowSize;
    if (options.headless) {
        // A run without a limit keeps real time; a script or a limited run goes as fast as it can.
        const bool paced = !options.frames && !options.seconds && !scripted;
        // With --headless alone paced is true; adding --frames 600, a script or the bot makes it
        // false.
        return std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, paced, engine::Vec2{float(width), float(height)});
    }
    if (!backend.window || !backend.offscreen) {
        error = "this build draws no picture; run with --headless";
        return nullptr;
    }
    if (options.offscreen || options.screenshot || options.record) {
        auto offscreen = backend.offscreen(width, height, error);
        if (!offscreen) error = "cannot draw the game: " + error;
        return offscreen;
    }
    auto window = backend.window(width, height, options.fullscreen, error);
    if (!window) {
        // Appended, so the reason given by the backend stays in front of the advice.
        error +=
            "; run with --headless to play without a picture, or with --screenshot FILE.png --frames N "
            "to take a picture without a display";
    }
    return window;
}

// Says how a recorded script was made and how it replays.
std::string RecordedScriptHeader(const Options& options) {
    // Falls back to 1 just as the engine's seed does in Run, so the header names the seed that was
    // really used. With seed 7 and level 3 the replay command holds "--seed 7 --level 3"; without
    // a level that part is left out.
    const std::string seed = std::to_string(options.seed.value_or(1));
    const std::string level = options.level ? " --level " + std::to_string(*options.level) : std::string();
    return "Recorded by railguard --autoplay --bot " + options.bot + " --seed " + seed + level +
           ": the bot's taps and joystick, each on the frame it made them,\n"
           "and the room display's wave and counters as they changed. Replays with\n"
           "railguard --headless --seed " + seed + level + " --script FILE on a fresh data folder.";
}

// The first output file written at the end of the run that could not be written.
std::string OutputsProblem(const Options& options) {
    // Holds pointers to the options, so no path is copied. The order of the rows decides which
    // problem is told when there are several.
    const std::pair<std::string_view, const std::optional<std::filesystem::path>*> outputs[] = {
        {"--run-report", &options.runReport},
        {"--dump-state", &options.dumpState},
        {"--screenshot", &options.screenshot},
        {"--record-script", &options.recordScript},
        {"--soak-report", &options.soakReport},
    };
    for (const auto& [name, file] : outputs) {
        // Options not given are skipped, and so is "-", which is not checked as a file path.
        if (!*file || **file == "-") continue;
        if (std::string problem = OutputFileProblem(**file); !problem.empty()) {
            return "cannot write " + std::string(name) + " '" + (*file)->string() + "': " + problem;
        }
    }
    return {};
}

// Says how the soak went in one line; false when it failed or its report could not be written.
bool WriteSoakReport(const SoakRecorder& soak, const std::filesystem::path& file, std::ostream& out,
                     std::ostream& err) {
    // The report is written before the verdict is acted on, so a failed soak leaves a file that
    // the message can point to.
    const SoakVerdict verdict = soak.Judge();
    if (std::string problem = soak.Write(file, verdict); !problem.empty()) {
        err << "railguard: " << problem << "\n";
        return false;
    }
    if (!verdict.ok) {
        err << "railguard: soak failed: " << verdict.reason << " (see " << file.string() << ")\n";
        return false;
    }
    out << "railguard: soak passed: " << soak.levels().size() << " levels, see " << file.string() << "\n";
    return true;
}

}  // namespace

// A folder given with --assets is returned as it is, without looking for the project file.
// Otherwise the first candidate holding that file wins. For /opt/game/bin/railguard these are
// /opt/game/bin/assets, then /opt/game/share/railguard/assets, then the source tree. An empty path
// means none fits.
std::filesystem::path FindContentRoot(const Options& options) {
    if (options.assets) return *options.assets;
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    // The link leads to the running executable, so the search does not depend on the current
    // folder. If it cannot be read, only the source tree is tried.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path() / ".." / "share" / "railguard" / "assets");
    }
    candidates.emplace_back(RAILGUARD_SOURCE_ASSETS);
    for (const auto& c : candidates) {
        if (std::filesystem::is_regular_file(c / std::string(engine::Content::kProjectFile), ec)) {
            // Removes the ".." of the second candidate, so messages show a plain path.
            return c.lexically_normal();
        }
    }
    return {};
}

// Takes --data-dir first, then XDG_DATA_HOME, then HOME. With only HOME=/home/player the result is
// /home/player/.local/share/railguard. An empty path means no place is known, and Run stops on it.
std::filesystem::path ResolveDataDir(const Options& options) {
    if (options.dataDir) return *options.dataDir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const std::filesystem::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "railguard";
    const std::string home = EnvOrEmpty("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / ".local" / "share" / "railguard";
}

int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, const Backend& backend) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.ok()) {
        err << "railguard: " << parsed.error << " (see railguard --help)\n";
        return kExitUsage;
    }
    // A copy that the demo may change below, while parsed.options keeps what was typed.
    Options options = parsed.options;
    if (options.help) {
        out << UsageText();
        return kExitOk;
    }
    if (options.version) {
        out << "railguard " << kVersion << "\n";
        return kExitOk;
    }

    // Bad paths stop the run before anything is created or played.
    if (options.assets && !std::filesystem::is_directory(*options.assets)) {
        err << "railguard: --assets expects a folder, got '" << options.assets->string() << "'\n";
        return kExitUsage;
    }
    if (std::string problem = OutputsProblem(options); !problem.empty()) {
        err << "railguard: " << problem << "\n";
        return kExitUsage;
    }
    // The trials play on folders of their own; the player's is never touched.
    if (options.killTrials) return RunKillTrials(options, out, err);

    // The demo is the good bot's Level1, drawn offscreen, on a data folder of its own.
    std::optional<DemoFolder> demo;
    if (options.demo) {
        std::string problem;
        demo = DemoFolder::Make(*options.demo, problem);
        if (!demo) {
            err << "railguard: " << problem << "\n";
            return kExitFailure;
        }
        // The second argument is true while the typed window size equals the default of 720 by
        // 1280. Everything after this line must read options, not parsed.options, to see the
        // demo's changes.
        demo->Apply(options, parsed.options.windowSize == Options{}.windowSize);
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

    const std::filesystem::path contentRoot = FindContentRoot(options);
    if (contentRoot.empty()) {
        err << "railguard: no content folder found next to the game or in its source tree; pass --assets DIR\n";
        return kExitContent;
    }

    // These modes need the content folder but not the game loop. If several are given, the first
    // in this order runs and the others are ignored.
    if (options.checkAssets) return CheckAssets(contentRoot, out, err);
    if (options.plotCurves) return PlotCurves(contentRoot, *options.plotCurves, out, err);
    if (options.balance) return RunBalance(options, contentRoot, out, err);

    // The whole script is checked before the game starts.
    std::optional<Script> script;
    if (options.script) {
        std::string problem;
        script = Script::Load(*options.script, problem);
        if (!script) {
            err << "railguard: " << problem << "\n";
            return kExitUsage;
        }
        // Every bad line is printed before the run stops, so a script can be corrected in one go.
        for (const std::string& line : script->badLines()) err << line << "\n";
        if (!script->badLines().empty()) return kExitUsage;
    }

    std::optional<BotSettings> bot;
    if (options.autoplay) {
        std::string problem;
        bot = BotSettings::Load(contentRoot, options.bot, problem);
        if (!bot) {
            err << "railguard: " << problem << "\n";
            return kExitUsage;
        }
    }
    RegisterPlayerView();

    std::string platformError;
    // The bot counts as a script here, so a headless bot run is not held to real time even without
    // a limit.
    std::unique_ptr<engine::Platform> platform =
        MakePlatform(options, script.has_value() || options.autoplay, backend, platformError);
    if (!platform) {
        err << "railguard: " << platformError << "\n";
        return kExitFailure;
    }

    engine::EngineOptions engineOptions;
    // The run report, the soak report and the script header use the same default of 1; change them
    // together, or they will name a seed the engine did not have.
    engineOptions.seed = options.seed.value_or(1);
    engineOptions.dataDir = dataDir;
    engineOptions.assetsRoot = contentRoot;
    engineOptions.publisherDelay = options.sdkDelay;
    engineOptions.debugLines = options.debugView;
    // Sound is heard only with the window; other runs record what would play.
    if (!platform->IsHeadless() && backend.devices) {
        std::string audioError;
        backend.devices(engineOptions.devices, audioError);
        if (!audioError.empty()) err << "railguard: playing without sound: " << audioError << "\n";
    }
    engineOptions.platform = std::move(platform);
    engine::Engine engine(std::move(engineOptions));
    // Checked before the store is first changed, so a run never goes on with settings that could
    // not be opened.
    if (!engine.Get<engine::SettingsStore>().openError().empty()) {
        err << "railguard: " << engine.Get<engine::SettingsStore>().openError() << "\n";
        return kExitFailure;
    }
    // A later level starts as if the ones before it were won.
    if (options.level) engine.Get<engine::SettingsStore>().SetInt(StoredKeys::CurrentGameLevel, *options.level);
    engine::Time::SetTargetFrameRate(60);
    engine::Content& content = *engine.Find<engine::Content>();
    if (!content.ok()) return ContentFailed(err);
    if (content.buildList().empty()) {
        err << "railguard: " << engine::Content::kProjectFile << " lists no scenes\n";
        return kExitContent;
    }
    // Comes after --level has been put in the store, so whatever the scene reads from there
    // already sees the chosen level.
    if (!content.LoadSceneNow(0)) return ContentFailed(err);

    // Outputs that cannot be written stop the run before it starts.
    std::ofstream recordedScript;
    if (options.recordScript) {
        // Opening empties an existing file right away. The stream is declared before autoplay,
        // which gets a pointer to it, and so outlives it.
        recordedScript.open(*options.recordScript, std::ios::binary | std::ios::trunc);
        if (!recordedScript) {
            err << "railguard: cannot write the recorded script '" << options.recordScript->string() << "'\n";
            return kExitFailure;
        }
    }
    std::optional<FrameRecorder> recorder;
    // emplace returns the new recorder, so it is built and started in one expression; without
    // --record it stays empty and is skipped below.
    if (options.record && !recorder.emplace(*options.record, err).Start(engine)) return kExitFailure;

    StopOnSignal stopOnSignal;
    // The engine is given a reference to a local object, here and for the systems below. They are
    // declared after the engine and so destroyed before it, which is why they are taken out again
    // after the loop.
    engine.AddSystem(stopOnSignal);
    if (recorder) engine.AddSystem(*recorder);
    std::optional<ScriptRunner> runner;
    if (script) {
        runner.emplace(*script, out, err);
        engine.AddSystem(*runner);
    }
    std::optional<RunReportWriter> report;
    if (options.runReport) {
        // A run without the bot passes an empty bot name. The starting level is read from the
        // store, so it covers both --level and progress saved earlier, with 1 when nothing is
        // stored.
        report.emplace(options.seed.value_or(1), options.autoplay ? options.bot : std::string(),
                       engine.Get<engine::SettingsStore>().GetInt(StoredKeys::CurrentGameLevel, 1));
        engine.AddSystem(*report);
    }
    std::optional<DemoReporter> demoReporter;
    // The reporter is built on the run report, so it exists only when there is one.
    if (demo && report) {
        demoReporter.emplace(*report, err, isatty(STDERR_FILENO) != 0, options.windowSize.first, options.windowSize.second);
        engine.AddSystem(*demoReporter);
    }
    std::optional<SoakRecorder> soak;
    if (options.soakReport) {
        // Without --levels the last argument is 0.
        soak.emplace(options.seed.value_or(1), options.bot,
                     engine.Get<engine::SettingsStore>().GetInt(StoredKeys::CurrentGameLevel, 1),
                     options.levels.value_or(0));
        engine.AddSystem(*soak);
    }
    std::optional<Autoplay> autoplay;
    if (bot) {
        // A null stream is passed when no script is to be recorded.
        autoplay.emplace(Bot(*bot), options.levels, options.recordScript ? &recordedScript : nullptr,
                         RecordedScriptHeader(options));
        engine.AddSystem(*autoplay);
    }
    // A frame limit wins over a time limit when both are given. With neither, the loop lasts until
    // something asks the engine to quit, such as a signal or broken content.
    if (options.frames) {
        engine.RunFrames(*options.frames);
    } else if (options.seconds) {
        engine.RunSeconds(*options.seconds);
    } else {
        engine.Run();
    }
    int code = kExitOk;
    if (runner) engine.RemoveSystem(*runner);
    if (autoplay) {
        engine.RemoveSystem(*autoplay);
        // The script is finished before the flush, so the test below also covers its last lines.
        autoplay->FinishScript(engine);
        if (recordedScript.is_open() && !recordedScript.flush()) {
            err << "railguard: cannot write the recorded script '" << options.recordScript->string() << "'\n";
            code = kExitFailure;
        }
    }
    if (report) engine.RemoveSystem(*report);
    if (recorder && !recorder->Finish(engine)) code = kExitFailure;
    engine.RemoveSystem(stopOnSignal);

    // A run can end before its script does, for instance with --frames 100 and a line still
    // waiting at that point. That counts as a failure, and the message names the line. A script
    // that failed by itself is left to the next test, so it does not get this message as well.
    if (runner && !runner->failed() && !runner->finished()) {
        err << script->name() << ":" << runner->pendingLine() << ": the run ended before this line was done\n";
        code = kExitFailure;
    }
    if (runner && runner->failed()) code = kExitFailure;
    if (demoReporter) {
        engine.RemoveSystem(*demoReporter);
        // The demo can be used without a test, because demoReporter is only made when there is
        // one.
        const std::filesystem::path sheet = demo->SheetFile();
        std::string problem = demoReporter->sheet().Write(sheet);
        if (!problem.empty()) err << "railguard: cannot write the pictures to " << sheet.string() << ": " << problem << "\n";
        // An empty name tells the reporter that no sheet was written.
        demoReporter->Finish(problem.empty() ? sheet.string() : std::string());
    }
    if (report) {
        if (std::string problem = report->Write(*options.runReport); !problem.empty()) {
            err << "railguard: " << problem << "\n";
            code = kExitFailure;
        }
    }
    if (soak) {
        engine.RemoveSystem(*soak);
        if (!WriteSoakReport(*soak, *options.soakReport, out, err)) code = kExitFailure;
    }
    if (options.screenshot) {
        // Taken after the loop while the engine still lives, so it shows the state in which the
        // run ended.
        if (std::string problem = engine.platform().SaveScreenshot(engine, *options.screenshot); !problem.empty()) {
            err << "railguard: cannot save the screenshot " << options.screenshot->string() << ": " << problem << "\n";
            code = kExitFailure;
        }
    }
    if (options.dumpState) {
        if (std::string problem = WriteStateDump(options.dumpState->string(), out); !problem.empty()) {
            err << "railguard: " << problem << "\n";
            code = kExitFailure;
        }
    }
    // Changes the disk would not take are said, not lost quietly.
    engine::SettingsStore& store = engine.Get<engine::SettingsStore>();
    // Flushed before saveError is read, so the answer includes changes still waiting to be saved.
    store.Flush();
    if (!store.saveError().empty()) {
        err << "railguard: the latest changes were not saved (" << store.saveError()
            << "); the saved settings keep what was saved before\n";
        code = kExitFailure;
    }
    // Broken content outranks the other failures: its exit code replaces the one collected above.
    // This is also where a run that StopOnSignal ended because of bad content gets its message.
    return content.ok() ? code : ContentFailed(err);
}

}  // namespace railguard
