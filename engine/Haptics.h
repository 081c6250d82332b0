#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace engine {

// Vibration patterns by name ("Selection", "Success", "HeavyImpact" ...).
// Phones play them on their own motor; on a desktop the only motor is a
// gamepad's, which a caller may rule out. The engine keeps a short history of
// the patterns asked for, whatever the device.
class HapticsDevice {
public:
    struct Played {
        std::string pattern;
        bool gamepadAllowed = false;
        std::uint64_t frame = 0;
    };

    virtual ~HapticsDevice() = default;
    void Play(const std::string& pattern, bool allowGamepadRumble, std::uint64_t frame);
    const std::deque<Played>& history() const { return history_; }
    static constexpr std::size_t kHistory = 64;

protected:
    virtual void Output(const std::string& /*pattern*/, bool /*allowGamepadRumble*/) {}

private:
    std::deque<Played> history_;
};

// Rumbles the first connected gamepad that can, through SDL, when allowed.
class GamepadHaptics final : public HapticsDevice {
public:
    GamepadHaptics();
    ~GamepadHaptics() override;

protected:
    void Output(const std::string& pattern, bool allowGamepadRumble) override;

private:
    void* controller_ = nullptr;
};

class Haptics {
public:
    static void Play(const std::string& pattern, bool allowGamepadRumble = true);
};

}  // namespace engine
