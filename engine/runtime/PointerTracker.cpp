/*
 * Folds mouse and touch events into a PointerState whose position is in drawable pixels. The
 * pressed and released flags are only ever set here, so clearing them is left to the code that
 * owns the state.
 */
#include "engine/runtime/PointerTracker.h"

namespace engine {

void PointerTracker::Apply(const PointerEvent& event, PointerState& pointer, Vec2 toPixels, Vec2 drawable) {
    using Kind = PointerEvent::Kind;
    switch (event.kind) {
        case Kind::MouseMove:
            // The touch behind a synthetic event arrives as a finger event too, and would
            // otherwise count twice.
            if (event.synthetic) return;
            pointer.position = event.position * toPixels;
            return;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (event.synthetic || !event.leftButton) return;
            pointer.position = event.position * toPixels;
            pointer.down = event.kind == Kind::MouseDown;
            (pointer.down ? pointer.pressed : pointer.released) = true;
            return;
        case Kind::FingerDown:
            if (finger_) return;
            finger_ = event.finger;
            pointer.position = event.position * drawable;
            pointer.down = pointer.pressed = true;
            return;
        case Kind::FingerMove:
            if (finger_ != event.finger) return;
            pointer.position = event.position * drawable;
            return;
        case Kind::FingerUp:
            // An empty finger_ equals no id, so a lift that follows no tracked touch is dropped as
            // well.
            if (finger_ != event.finger) return;
            finger_.reset();
            pointer.position = event.position * drawable;
            pointer.down = false;
            pointer.released = true;
            return;
    }
}

}  // namespace engine
