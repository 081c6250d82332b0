/*
 * Feeds mouse and finger events to a pointer tracker and checks the single pointer state that
 * comes out, in drawable pixels. A small window stand holds the tracker and the state together,
 * since the tracker updates a state passed to it with each event. Tests send events in order and
 * clear the one-frame flags between frames.
 */
#include <gtest/gtest.h>

#include "engine/runtime/PointerTracker.h"

namespace {

using engine::PointerEvent;
using Kind = PointerEvent::Kind;

// A high-density window: 360 x 640 window units drawn at 720 x 1280 pixels.
struct Window {
    engine::PointerTracker tracker;
    engine::PointerState pointer;

    // Mouse positions are multiplied by the scale, so (100, 200) becomes (200, 400). Finger
    // positions are fractions of the drawable size, so (0.5, 0.25) becomes (360, 320).
    void Send(PointerEvent event) { tracker.Apply(event, pointer, {2.0f, 2.0f}, {720.0f, 1280.0f}); }
    // Clears the one-frame flags by hand; down and position carry over to the next frame.
    void NextFrame() { pointer.pressed = pointer.released = false; }
};

TEST(PointerTracker, TheMouseMovesPressesAndReleasesInDrawablePixels) {
    Window w;
    w.Send({Kind::MouseMove, {100, 200}});
    EXPECT_EQ(w.pointer.position, engine::Vec2(200, 400));
    EXPECT_FALSE(w.pointer.down);
    w.Send({Kind::MouseDown, {110, 210}});
    EXPECT_TRUE(w.pointer.down && w.pointer.pressed);
    EXPECT_EQ(w.pointer.position, engine::Vec2(220, 420));
    w.NextFrame();
    w.Send({Kind::MouseUp, {120, 220}});
    EXPECT_FALSE(w.pointer.down);
    EXPECT_TRUE(w.pointer.released);
}

TEST(PointerTracker, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    Window w;
    w.Send({Kind::MouseDown, {10, 10}, 0, false});
    EXPECT_FALSE(w.pointer.down);
    // The last flag marks a mouse event made from a touch. It is dropped even though the button is
    // the right one, so the position stays at (0, 0).
    w.Send({Kind::MouseDown, {10, 10}, 0, true, true});
    w.Send({Kind::MouseMove, {50, 50}, 0, true, true});
    EXPECT_FALSE(w.pointer.pressed);
    EXPECT_EQ(w.pointer.position, engine::Vec2(0, 0));
}

TEST(PointerTracker, TheFirstFingerIsThePointerUntilItLifts) {
    Window w;
    w.Send({Kind::FingerDown, {0.5f, 0.25f}, 7});
    EXPECT_TRUE(w.pointer.down && w.pointer.pressed);
    EXPECT_EQ(w.pointer.position, engine::Vec2(360, 320));
    w.NextFrame();

    // A second finger neither moves, presses nor releases the pointer.
    w.Send({Kind::FingerDown, {0.9f, 0.9f}, 8});
    w.Send({Kind::FingerMove, {0.8f, 0.8f}, 8});
    w.Send({Kind::FingerUp, {0.8f, 0.8f}, 8});
    EXPECT_TRUE(w.pointer.down);
    EXPECT_FALSE(w.pointer.pressed || w.pointer.released);
    EXPECT_EQ(w.pointer.position, engine::Vec2(360, 320));

    // Finger 7 still steers after finger 8 has come and gone: 0.25 of 720 is 180 and 0.5 of 1280
    // is 640.
    w.Send({Kind::FingerMove, {0.25f, 0.5f}, 7});
    EXPECT_EQ(w.pointer.position, engine::Vec2(180, 640));
    w.Send({Kind::FingerUp, {0.25f, 0.5f}, 7});
    EXPECT_FALSE(w.pointer.down);
    EXPECT_TRUE(w.pointer.released);
    w.NextFrame();

    // Once it has lifted, the next finger down takes over.
    w.Send({Kind::FingerDown, {0.1f, 0.1f}, 8});
    EXPECT_TRUE(w.pointer.pressed);
    EXPECT_EQ(w.pointer.position, engine::Vec2(72, 128));
}

}  // namespace
