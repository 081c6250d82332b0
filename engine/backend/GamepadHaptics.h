#pragma once

#include <string>

#include "engine/audio/Haptics.h"

namespace engine {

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

}  // namespace engine
