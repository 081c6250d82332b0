/*
 * Chooses the one source that drives the stick and works out its value. Active tries the on-screen
 * stick, the keys and the gamepad in that order and falls back to the script, and Combined returns
 * the chosen source's value, so sources are never added together. Keys and gamepad count only when
 * their processed value is not zero, while the on-screen stick wins by merely being set, even at
 * its centre.
 */
#include "engine/runtime/JoystickSources.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

bool Held(const std::vector<std::string>& heldKeys, std::string_view a, std::string_view b) {
    return std::any_of(heldKeys.begin(), heldKeys.end(), [&](const std::string& key) { return key == a || key == b; });
}

}  // namespace

Vec2 DirectionFromKeys(const std::vector<std::string>& heldKeys) {
    Vec2 direction{0.0f};
    if (Held(heldKeys, "Right", "D")) direction.x += 1.0f;
    if (Held(heldKeys, "Left", "A")) direction.x -= 1.0f;
    if (Held(heldKeys, "Up", "W")) direction.y += 1.0f;
    if (Held(heldKeys, "Down", "S")) direction.y -= 1.0f;
    // Opposite keys cancel to zero, which must not be divided. Right and Up give (1, 1), scaled to
    // about (0.707, 0.707) so that diagonals are no faster.
    const float length = glm::length(direction);
    return length > 0.0f ? direction / length : direction;
}

Vec2 PastDeadZone(Vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (!std::isfinite(length) || !(length > 0.0f)) return Vec2{0.0f};
    deadZone = std::clamp(std::isnan(deadZone) ? 0.0f : deadZone, 0.0f, 1.0f);
    // A dead zone of 1 would make the division below divide by zero.
    if (length <= deadZone || deadZone >= 1.0f) return Vec2{0.0f};
    // Rescales what lies past the dead zone so that output starts at 0 there and reaches 1 at full
    // tilt: with a dead zone of 0.2, a length of 0.6 gives 0.5.
    const float past = (std::min(length, 1.0f) - deadZone) / (1.0f - deadZone);
    return stick / length * past;
}

const char* JoystickSourceName(JoystickSource source) {
    switch (source) {
        case JoystickSource::OnScreen: return "screen";
        case JoystickSource::Keys: return "keys";
        case JoystickSource::Gamepad: return "gamepad";
        case JoystickSource::Script: return "script";
    }
    return "script";
}

JoystickSource JoystickSources::Active(const std::vector<std::string>& heldKeys) const {
    if (onScreen) return JoystickSource::OnScreen;
    if (DirectionFromKeys(heldKeys) != Vec2{0.0f}) return JoystickSource::Keys;
    if (PastDeadZone(gamepad, kGamepadDeadZone) != Vec2{0.0f}) return JoystickSource::Gamepad;
    return JoystickSource::Script;
}

Vec2 JoystickSources::Combined(const std::vector<std::string>& heldKeys) const {
    switch (Active(heldKeys)) {
        case JoystickSource::OnScreen: return *onScreen;
        case JoystickSource::Keys: return DirectionFromKeys(heldKeys);
        case JoystickSource::Gamepad: return PastDeadZone(gamepad, kGamepadDeadZone);
        case JoystickSource::Script: break;
    }
    return script;
}

}  // namespace engine
