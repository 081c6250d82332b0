#include "engine/runtime/AppLifecycle.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"

namespace engine {

AppLifecycle::AppLifecycle(SettingsStore& store) : store_(store) {}

void AppLifecycle::EnterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    OnEnterBackground.Raise();
    FlushStore();
}

void AppLifecycle::EnterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    OnEnterForeground.Raise();
}

void AppLifecycle::Terminate(Engine& engine) {
    FlushStore();
    engine.RequestQuit();
}

// A failure is logged by the store itself, once for a run of them; the
// changes stay pending and the next flush tries again.
void AppLifecycle::FlushStore() {
    if (store_.Sync()) {
        ++flushes_;
        flushError_.clear();
    } else if (!store_.saveError().empty()) {
        flushError_ = store_.saveError();
    }
}

bool AppLifecycle::InBackground() {
    const AppLifecycle* lifecycle = CurrentAppLifecycle();
    return lifecycle && lifecycle->inBackground();
}

AppLifecycle* CurrentAppLifecycle() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<AppLifecycle>() : nullptr;
}

}  // namespace engine
