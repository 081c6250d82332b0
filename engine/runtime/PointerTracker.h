#pragma once

#include <cstdint>
#include <optional>

#include "engine/runtime/Input.h"
#include "engine/core/Math.h"

namespace engine {

// One mouse or touch event as the window reports it.
struct PointerEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, FingerDown, FingerMove, FingerUp };
    Kind kind = Kind::MouseMove;
    Vec2 position{0.0f};      // mouse: window units; finger: shares of the window, 0..1
    std::int64_t finger = 0;  // which finger, for touch events
    bool leftButton = true;   // mouse buttons other than the left one are ignored
    bool synthetic = false;   // a mouse event the system made up from a touch
};

// Folds device events into the one pointer: the mouse, or the first finger to
// touch the screen. Other fingers are ignored until the first one lifts.
class PointerTracker {
public:
    // `toPixels`: drawable pixels per window unit; `drawable`: the picture's size in pixels.
    void Apply(const PointerEvent& event, PointerState& pointer, Vec2 toPixels, Vec2 drawable);

private:
    std::optional<std::int64_t> finger_;
};

}  // namespace engine
