#pragma once

#include "engine/core/Math.h"

namespace engine {

// The left stick of the first connected game controller, through SDL.
class GamepadStick {
public:
    GamepadStick();
    ~GamepadStick();
    GamepadStick(const GamepadStick&) = delete;
    GamepadStick& operator=(const GamepadStick&) = delete;

    // After a controller came or went: keeps the open one while it is
    // attached, else opens the first one there is.
    void Refresh();
    // -1..1 each, up is +y; zero without a controller. The dead zone is the engine's.
    Vec2 Read() const;

private:
    void* controller_ = nullptr;
};

}  // namespace engine
