/*
 * Fills a Backend with three functions that wrap the engine's window, offscreen, sound and gamepad
 * classes. Building it opens nothing: a device opens when the caller invokes its function, and a
 * failure is told through that function's error string.
 */
#include "app/Backend.h"

#include "engine/backend/GamepadHaptics.h"
#include "engine/backend/GlPlatform.h"
#include "engine/backend/MixerAudioDevice.h"

namespace railguard {

Backend DesktopBackend() {
    Backend backend;
    backend.window = [](int width, int height, bool fullscreen, std::string& error) {
        return std::unique_ptr<engine::Platform>(engine::WindowPlatform::Create(width, height, fullscreen, error));
    };
    backend.offscreen = [](int width, int height, std::string& error) {
        return std::unique_ptr<engine::Platform>(engine::OffscreenPlatform::Create(
            width, height, 1.0 / 60.0, error, engine::OffscreenPlatform::Drawing::OnScreenshot));
    };
    backend.devices = [](std::vector<std::unique_ptr<engine::EngineSystem>>& devices, std::string& soundError) {
        // Sound is optional: when Open gives null, no audio device is added, and the gamepad
        // haptics below are added either way.
        if (std::unique_ptr<engine::MixerAudioDevice> audio = engine::MixerAudioDevice::Open(soundError)) {
            devices.push_back(std::move(audio));
        }
        devices.push_back(std::make_unique<engine::GamepadHaptics>());
    };
    return backend;
}

}  // namespace railguard
