#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/JoystickSources.h"

namespace engine {

class Component;

// The one pointer: the mouse, or the first finger on a touch screen.
struct PointerState {
    Vec2 position{0.0f};    // in window pixels, from the top left
    bool down = false;      // held
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

// Input as the game reads it, whatever fed it: the window's devices or a script.
struct InputState {
    JoystickSources joystick;  // what Input::Joystick() combines
    PointerState pointer;
    std::vector<std::string> pressed;  // keys pressed this frame
    std::vector<std::string> held;     // keys held down now, as the window reports them; none without one
    std::vector<std::string> queued;   // keys pressed since, seen next frame
    // Pointer edges fed since, seen next frame.
    bool queuedPointerPressed = false;
    bool queuedPointerReleased = false;

    void BeginFrame();  // queued presses and pointer edges become this frame's
};

class Input {
public:
    // The stick the player steers with, x right and y up, inside the unit
    // circle; see JoystickSources for which device drives it.
    static Vec2 Joystick();
    // What a script holds the stick at, until it sets another; longer vectors
    // are scaled back onto the unit circle. The devices take over while in use.
    static void SetJoystick(Vec2 value);
    // True while the window reports the key held down.
    static bool KeyHeld(std::string_view name);
    // True during the one frame after the key went down.
    static bool KeyPressed(std::string_view name);
    static void PressKey(std::string name);
    static PointerState Pointer();
    // Moves the pointer and holds it down or lets it go, as a device would:
    // a change of `down` is seen as pressed or released in the next frame.
    static void InjectPointer(Vec2 position, bool down);
};

// A thing a pointer can press, such as a button; scripts press them by object path.
class Pressable {
public:
    virtual ~Pressable() = default;
    // False when it cannot be pressed now (disabled, hidden ...).
    virtual bool Press() = 0;
};

}  // namespace engine
