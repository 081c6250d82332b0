#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HistoryRing.h"

#include "engine/runtime/EngineSystem.h"

namespace engine {

// Vibration patterns by name ("Selection", "Success", "HeavyImpact" ...).
// Phones play them on their own motor; on a desktop the only motor is a
// gamepad's, which a caller may rule out. The engine keeps a short history of
// the patterns asked for, whatever the device.
class HapticsDevice : public EngineSystem {
public:
    struct Played {
        std::string pattern;
        bool gamepadAllowed = false;
        std::uint64_t frame = 0;
    };

    virtual ~HapticsDevice() = default;
    void Play(const std::string& pattern, bool allowGamepadRumble, std::uint64_t frame);
    // The patterns of the last `kHistory` plays, oldest first.
    std::vector<Played> history() const { return history_.Items(); }
    static constexpr std::size_t kHistory = 64;

protected:
    virtual void Output(const std::string& /*pattern*/, bool /*allowGamepadRumble*/) {}

private:
    HistoryRing<Played, kHistory> history_;
};

class Haptics {
public:
    static void Play(const std::string& pattern, bool allowGamepadRumble = true);
};

}  // namespace engine
