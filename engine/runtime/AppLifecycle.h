#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Engine;
class SettingsStore;

// Whether the app is in front or sent away (the home button, a call), where
// the system may end it without a word. Leaving announces it, then makes the
// stored settings durable, so whatever the game saves on the way out is kept.
// Leaving twice, or coming back without having left, does nothing.
class AppLifecycle final : public EngineSystem {
public:
    // Each starts with one empty handler, so raising never finds them empty.
    static inline StaticEvent<> OnEnterBackground{[] {}};
    static inline StaticEvent<> OnEnterForeground{[] {}};

    explicit AppLifecycle(SettingsStore& store);

    void EnterBackground();
    void EnterForeground();
    // The system is ending the app: the settings are made durable and the
    // frame loop asked to stop.
    void Terminate(Engine& engine);

    bool inBackground() const { return inBackground_; }
    // Flushes of the settings this made that reached the disk.
    std::uint64_t flushes() const { return flushes_; }
    // Why the latest of them failed, as the store said it; empty once one succeeds.
    const std::string& flushError() const { return flushError_; }

    // Whether the running engine's app is in the background; false without one.
    static bool InBackground();

private:
    void FlushStore();

    SettingsStore& store_;
    std::uint64_t flushes_ = 0;
    std::string flushError_;
    bool inBackground_ = false;
};

// The running engine's lifecycle, or null.
AppLifecycle* CurrentAppLifecycle();

}  // namespace engine
