#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Everything that can move the stick the game reads. One source drives it at a
// time: the on-screen stick while a finger holds it, else the direction keys
// held, else a game controller's left stick past its dead zone, else the last
// value a script set (which stays until the script sets another).
// x is right, y is up; each source stays inside the unit circle.
enum class JoystickSource { OnScreen, Keys, Gamepad, Script };

struct JoystickSources {
    std::optional<Vec2> onScreen;  // set by the on-screen stick while it is held
    Vec2 gamepad{0.0f};            // a controller's left stick as read, -1..1 each, up is +y
    Vec2 script{0.0f};             // Input::SetJoystick

    JoystickSource Active(const std::vector<std::string>& heldKeys) const;
    Vec2 Combined(const std::vector<std::string>& heldKeys) const;
};

// "screen", "keys", "gamepad", "script".
const char* JoystickSourceName(JoystickSource source);

// Share of the controller stick's travel that reads as centred.
inline constexpr float kGamepadDeadZone = 0.2f;

// The arrow keys and W, A, S, D ("Up", "Left" ... "W", "A" ...): a unit
// vector, diagonals included; zero when nothing or only opposite keys are held.
Vec2 DirectionFromKeys(const std::vector<std::string>& heldKeys);

// Zero inside the dead zone, then growing from zero to full at the rim, so the
// stick has no jump where the dead zone ends; longer readings are cut to length 1.
Vec2 PastDeadZone(Vec2 stick, float deadZone);

}  // namespace engine
