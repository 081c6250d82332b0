/*
 * Keeps at most one controller open and reads its left stick as a vector. Refresh picks the
 * controller, at construction and whenever it is called again; Read only queries the one it holds.
 */
#include "engine/backend/GamepadStick.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace engine {

namespace {

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's axes run from -32768 to 32767, so full negative would come out just below -1 without
    // the clamp.
    return std::clamp(float(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

GamepadStick::GamepadStick() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) Refresh();
}

GamepadStick::~GamepadStick() {
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void GamepadStick::Refresh() {
    auto* open = static_cast<SDL_GameController*>(controller_);
    if (open && SDL_GameControllerGetAttached(open)) return;
    if (open) SDL_GameControllerClose(open);
    // The loop below runs only while this is null, and goes on to the next index if opening one
    // fails.
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
}

Vec2 GamepadStick::Read() const {
    auto* controller = static_cast<SDL_GameController*>(controller_);
    if (!controller) return Vec2{0.0f};
    // SDL's y grows downwards.
    return Vec2{Axis(controller, SDL_CONTROLLER_AXIS_LEFTX), -Axis(controller, SDL_CONTROLLER_AXIS_LEFTY)};
}

}  // namespace engine
