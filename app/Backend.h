#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Platform.h"

namespace railguard {

// What a run draws and plays through besides the headless platform: the
// executable passes the desktop's (a window, an offscreen picture, sound and
// gamepad rumble); tests that need no picture pass none.
struct Backend {
    // Null with a reason in `error` when it cannot open.
    std::function<std::unique_ptr<engine::Platform>(int width, int height, bool fullscreen, std::string& error)>
        window;
    std::function<std::unique_ptr<engine::Platform>(int width, int height, std::string& error)> offscreen;
    // Adds the sound output and the haptics device; `soundError` says why there is no sound.
    std::function<void(std::vector<std::unique_ptr<engine::EngineSystem>>& devices, std::string& soundError)> devices;
};

// The desktop's: SDL window, OpenGL ES, SDL_mixer, gamepads.
Backend DesktopBackend();

}  // namespace railguard
