/*
 * Gives game code static access to the current engine's input, and lets scripts feed it. Key
 * presses and pointer edges are queued as they arrive, and BeginFrame turns them into the state of
 * a single frame. With no engine running, reads return a neutral value and writes are dropped.
 */
#include "engine/runtime/Input.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Engine.h"

namespace engine {

void InputState::BeginFrame() {
    pressed = std::move(queued);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    queued.clear();
    pointer.pressed = std::exchange(queuedPointerPressed, false);
    pointer.released = std::exchange(queuedPointerReleased, false);
}

PointerState Input::Pointer() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->input().pointer : PointerState{};
}

void Input::InjectPointer(Vec2 position, bool down) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    InputState& input = engine->input();
    input.pointer.position = position;
    // Repeating the same state only moves the pointer. A press and a release fed between two
    // frames set both flags, so a quick tap is not lost.
    if (input.pointer.down == down) return;
    input.pointer.down = down;
    (down ? input.queuedPointerPressed : input.queuedPointerReleased) = true;
}

Vec2 Input::Joystick() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return Vec2{0.0f};
    const InputState& input = engine->input();
    return input.joystick.Combined(input.held);
}

void Input::SetJoystick(Vec2 value) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const float length = glm::length(value);
    // For example, (3, 4) has length 5 and becomes (0.6, 0.8).
    if (!(length <= 1.0f)) value = length > 0.0f ? value / length : Vec2{0.0f};  // also catches NaN
    engine->input().joystick.script = value;
}

bool Input::KeyHeld(std::string_view name) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return false;
    const auto& held = engine->input().held;
    return std::find(held.begin(), held.end(), name) != held.end();
}

bool Input::KeyPressed(std::string_view name) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return false;
    const auto& pressed = engine->input().pressed;
    return std::find(pressed.begin(), pressed.end(), name) != pressed.end();
}

void Input::PressKey(std::string name) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->input().queued.push_back(std::move(name));
}

}  // namespace engine
