/*
 * Keeps the process-wide list of modules and supplies the runtime module itself. RegisterModule
 * runs a module's one-time registration straight away, while its install hook waits until an
 * Engine is constructed and walks the list in order. The runtime module's one-time part offers
 * automation calls and dump sections, which look up what is current each time they run and so are
 * not tied to a single engine.
 */
#include "engine/runtime/EngineModule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Publisher.h"
#include "engine/runtime/SettingsStore.h"

namespace engine {

namespace {

std::vector<const EngineModule*>& Modules() {
    // Built on first use, so a module can be registered even while another source file's globals
    // are still being set up.
    static std::vector<const EngineModule*> modules;
    return modules;
}

void InstallRuntime(Engine& engine, EngineOptions& options) {
    const std::filesystem::path& dataDir = engine.dataDir();
    SettingsStore& store =
        engine.Own(dataDir.empty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(dataDir));
    // The lifecycle is handed the store, so the store is added first; systems end in reverse
    // order, which keeps the store alive until the lifecycle is gone.
    engine.Own(std::make_unique<AppLifecycle>(store));
    engine.Own(std::make_unique<Publisher>(dataDir, options.publisherDelay));
    // The path is moved out, so modules installed later cannot read it from options. Without a
    // folder no Content is added here, and code that looks for one must cope with null.
    if (!options.assetsRoot.empty()) engine.Own(std::make_unique<Content>(engine, std::move(options.assetsRoot)));
    engine.Own(std::make_unique<DebugLines>(options.debugLines));
}

// "debugView": whether the developer view is on and how many lines it draws.
Json DumpDebugView() {
    Engine* engine = Engine::CurrentOrNull();
    const DebugLines* lines = engine ? engine->Find<DebugLines>() : nullptr;
    if (!lines) return Json(nullptr);
    // Collect runs the sources just to count their lines; while the view is off it returns none
    // and the count is 0.
    return {{"on", lines->on()}, {"lines", lines->Collect().size()}};
}

// "joystick": the stick the game reads, to four places, and which source drives it.
Json DumpJoystick() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return Json(nullptr);
    const InputState& input = engine->input();
    const Vec2 value = input.joystick.Combined(input.held);
    // Works in double so that the rounded value prints short: 0.70710678 becomes 0.7071.
    const auto places = [](float v) { return std::round(double(v) * 1e4) / 1e4; };
    return {{"value", {places(value.x), places(value.y)}},
            {"source", JoystickSourceName(input.joystick.Active(input.held))}};
}

// "app": whether the app is in the background, and the flushes of the
// settings it made on the way out.
Json DumpApp() {
    const AppLifecycle* app = CurrentAppLifecycle();
    if (!app) return Json(nullptr);
    return {{"background", app->inBackground()}, {"flushes", app->flushes()}, {"flushError", app->flushError()}};
}

void OnApp(void (AppLifecycle::*change)()) {
    if (AppLifecycle* app = CurrentAppLifecycle()) (app->*change)();
}

void RegisterRuntimeOnce() {
    Automation::RegisterCall("App.EnterBackground",
                             std::function<void()>([] { OnApp(&AppLifecycle::EnterBackground); }));
    Automation::RegisterCall("App.EnterForeground",
                             std::function<void()>([] { OnApp(&AppLifecycle::EnterForeground); }));
    Automation::RegisterSection("app", &DumpApp);
    Automation::RegisterSection("debugView", &DumpDebugView);
    Automation::RegisterSection("joystick", &DumpJoystick);
}

}  // namespace

void RegisterModule(const EngineModule& module) {
    std::vector<const EngineModule*>& modules = Modules();
    // Modules are matched by name, not by address, so a second object with a known name is ignored
    // and its hooks never run.
    const bool known = std::any_of(modules.begin(), modules.end(),
                                   [&module](const EngineModule* m) { return m->name == module.name; });
    if (known) return;
    // Only the address is kept, so the module has to live as long as engines are still being made;
    // a static object, as in RuntimeModule, does.
    modules.push_back(&module);
    if (module.registerOnce) module.registerOnce();
}

const std::vector<const EngineModule*>& RegisteredModules() { return Modules(); }

const EngineModule& RuntimeModule() {
    static const EngineModule module{"runtime", &RegisterRuntimeOnce, &InstallRuntime};
    return module;
}

}  // namespace engine
