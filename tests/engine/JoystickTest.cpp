/*
 * Drives an on-screen stick with injected pointer input in a headless engine and checks what the
 * player sees and what the game reads. A fixture builds canvas, zone, base and knob as a chain of
 * parents, wires the stick to them and runs one frame. From then on each test moves the pointer
 * with `PointerAt`, which injects a state and steps a frame, and compares screen positions and
 * `Input::Joystick()` afterwards. Screen y grows downwards while the stick's y grows upwards, so
 * the expected signs differ between positions and values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Ui.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kStickScreen{720, 1280};

// The reference points at the component on the object, so the fixture can keep its address in
// `base` and `knob`. Pivot and offset stay at their defaults.
engine::UiRect& StickRect(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.size = size;
    return rect;
}

// Takes the middle of the resolved screen rectangle, so the result is in pixels whatever the
// rect's pivot or the canvas scale.
Vec2 StickCentre(const engine::UiRect& rect) {
    const engine::ScreenRect area = rect.Rect(kStickScreen);
    return (area.min + area.max) * 0.5f;
}

// A stick zone over the lower half of the screen, (0, 640) to (720, 1280), its
// base resting in the middle of it at (360, 960), with a knob. The canvas is
// `canvasUnits` big: at 720 x 1280 a unit is a pixel.
class JoystickTest : public ::testing::Test {
protected:
    // The objects come from the default member initialisers below, which run before this body, so
    // the body only adds components to them.
    explicit JoystickTest(Vec2 canvasUnits = kStickScreen) : engine(Options()) {
        canvas.AddComponent<engine::Canvas>().referenceResolution = canvasUnits;
        // With a size of zero the rect is exactly the area its anchors span: x from 0 to 720 and y
        // from 0.5 * 1280 = 640 to 1280.
        StickRect(zone, {0.0f, 0.5f}, {1.0f, 1.0f}, {0, 0});
        zone.AddComponent<engine::UiImage>().color = {1, 1, 1, 0};
        base = &StickRect(baseObject, Vec2{0.5f}, Vec2{0.5f}, {200, 200});
        knob = &StickRect(knobObject, Vec2{0.5f}, Vec2{0.5f}, {80, 80});
        stick = &zone.AddComponent<engine::Joystick>();
        stick->baseRect = base;
        stick->knobRect = knob;
        stick->radius = 100.0f;
        stick->deadZone = 0.1f;
        stick->springBackTime = 0.1f;
        // The first frame runs only after all the stick's fields are set, so every test starts
        // from a stick that is wired up and at rest.
        engine.Step();
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.platform = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, false, kStickScreen);
        return options;
    }
    // One call is one frame. A drag is a second call with `down` still true, a release is a call
    // with `down` false, and the results can be read as soon as it returns.
    void PointerAt(Vec2 point, bool down) {
        engine::Input::InjectPointer(point, down);
        engine.Step();
    }

    // Must stay above the objects: their initialisers call `engine.scene()`, and members are
    // initialised in the order they are declared.
    engine::Engine engine;
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    GameObject& zone = engine.scene().CreateObject("Zone", &canvas.transform());
    GameObject& baseObject = engine.scene().CreateObject("Base", &zone.transform());
    GameObject& knobObject = engine.scene().CreateObject("Knob", &baseObject.transform());
    engine::UiRect* base = nullptr;
    engine::UiRect* knob = nullptr;
    engine::Joystick* stick = nullptr;
};

constexpr Vec2 kPress{200, 800};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(JoystickTest, TheBaseComesToThePressAndTheKnobFollowsTheDragWithinTheRadius) {
    PointerAt(kPress, true);
    ASSERT_TRUE(stick->isHeld());
    ExpectNear(StickCentre(*base), kPress, "base where pressed");
    ExpectNear(engine::Input::Joystick(), {0, 0}, "a press alone does not push");
    struct Case {
        const char* what;
        Vec2 drag;   // pixels from the press
        Vec2 value;  // x right, y up
        Vec2 knob;   // knob centre's pixels from the press
    };
    // The range outside the dead zone is stretched to run from 0 to 1. A 50 pixel drag is 0.5 of
    // the radius, which gives (0.5 - 0.1) / 0.9, about 0.444, and a full radius gives exactly 1.
    const float past = (0.5f - 0.1f) / 0.9f;
    const Case cases[] = {
        {"half way right", {50, 0}, {past, 0}, {50, 0}},
        {"up the screen is +y", {0, -50}, {0, past}, {0, -50}},
        {"down the screen is -y", {0, 50}, {0, -past}, {0, 50}},
        {"beyond the rim: full, knob on the rim", {300, 0}, {1, 0}, {100, 0}},
        {"diagonal beyond the rim keeps its direction", {-300, -400}, {-0.6f, 0.8f}, {-60, -80}},
        {"inside the dead zone reads centred", {6, -6}, {0, 0}, {6, -6}},
    };
    // The pointer stays down through all the cases, so this is one long hold. Each drag counts
    // from the first press, not from the case before. For (-300, -400) the length is 500 and the
    // direction (-0.6, -0.8): the knob stops at 100 times that, and the value has its y flipped.
    for (const Case& c : cases) {
        PointerAt(kPress + c.drag, true);
        ExpectNear(stick->value(), c.value, c.what);
        ExpectNear(engine::Input::Joystick(), c.value, c.what);
        // The knob follows the finger even inside the dead zone: (6, -6) is about 8.5 pixels long,
        // under the 10 that count, so the value is zero though the knob has moved.
        ExpectNear(StickCentre(*knob), kPress + c.knob, c.what);
        ExpectNear(StickCentre(*base), kPress, c.what);
    }
}

TEST_F(JoystickTest, LettingGoCentresTheStickAtOnceAndSpringsTheKnobBackToTheRestingBase) {
    const Vec2 rest = StickCentre(*base);
    PointerAt(kPress, true);
    PointerAt(kPress + Vec2{100, 0}, true);
    PointerAt(kPress + Vec2{100, 0}, false);
    EXPECT_FALSE(stick->isHeld());
    ExpectNear(engine::Input::Joystick(), {0, 0}, "released");
    // Measured from the base, as the knob is its child and would otherwise carry the base's own
    // position. One frame of the 0.1 second spring has passed, so the knob must lie strictly
    // between the centre and the rim.
    const float knobOut = StickCentre(*knob).x - StickCentre(*base).x;
    EXPECT_GT(knobOut, 1.0f) << "still springing back";
    EXPECT_LT(knobOut, 100.0f) << "on its way";
    ExpectNear(StickCentre(*base), kPress, "the base waits for the knob");
    // Ten frames of 1/60 second are about 0.167 seconds, more than the spring needs, so both the
    // knob and the base must have come to rest.
    for (int i = 0; i < 10; ++i) engine.Step();
    ExpectNear(StickCentre(*knob), rest, "knob centred");
    ExpectNear(StickCentre(*base), rest, "base back where it rests");
    EXPECT_TRUE(baseObject.activeSelf());
}

TEST_F(JoystickTest, AHiddenStickShowsOnlyWhileHeldAndAfterItsSpringBack) {
    stick->hideWhenReleased = true;
    stick->springBackTime = 0.0f;
    // The fixture has already run a frame with the old settings, so the stick needs another one to
    // hide its base.
    engine.Step();
    EXPECT_FALSE(baseObject.activeSelf());
    PointerAt(kPress, true);
    EXPECT_TRUE(baseObject.activeSelf());
    PointerAt(kPress + Vec2{0, -100}, true);
    ExpectNear(engine::Input::Joystick(), {0, 1}, "pushed up");
    PointerAt(kPress, false);
    // The hiding is checked one frame after the release, not in the release frame itself.
    engine.Step();
    EXPECT_FALSE(baseObject.activeSelf());
    ExpectNear(knob->offset, {0, 0}, "knob centred");
}

TEST_F(JoystickTest, PressesOutsideTheZoneOrWhileNotInteractableAreIgnored) {
    const Vec2 rest = StickCentre(*base);
    // y = 300 is above the zone's top edge at 640. The next call moves into the zone with the
    // pointer still down, which must not count as a press there.
    PointerAt({360, 300}, true);
    PointerAt({360, 900}, true);
    EXPECT_FALSE(stick->isHeld()) << "pressed above the zone, dragged into it";
    ExpectNear(engine::Input::Joystick(), {0, 0}, "no stick");
    ExpectNear(StickCentre(*base), rest, "the base stays");
    // Lets go first, so that the next `PointerAt` with `down` true is a new press and not more of
    // the same drag.
    PointerAt({360, 900}, false);

    // The group sits on the canvas, two levels above the base, and still has to stop presses on
    // the zone below it.
    canvas.AddComponent<engine::CanvasGroup>().interactable = false;
    PointerAt(kPress, true);
    PointerAt(kPress + Vec2{100, 0}, true);
    EXPECT_FALSE(stick->isHeld()) << "under a group that takes no presses";
    ExpectNear(engine::Input::Joystick(), {0, 0}, "no stick");
}

TEST_F(JoystickTest, AButtonDrawnOverTheZoneStillGetsItsPress) {
    // Created after the zone under the same parent, so it is the later sibling and lies on top
    // where the two overlap.
    GameObject& buttonObject = engine.scene().CreateObject("Button", &canvas.transform());
    auto& rect = StickRect(buttonObject, Vec2{0.0f}, Vec2{0.0f}, {200, 100});
    rect.pivot = Vec2{0.0f};
    rect.offset = {100, 1000};  // (100, 1000) to (300, 1100), inside the zone
    buttonObject.AddComponent<engine::UiImage>();
    auto& button = buttonObject.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick += [&clicks] { ++clicks; };
    PointerAt({200, 1050}, true);
    PointerAt({200, 1050}, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(stick->isHeld());
    // x = 500 is to the right of the button, which ends at 300, but still inside the zone.
    PointerAt({500, 1050}, true);
    EXPECT_TRUE(stick->isHeld()) << "the zone beside the button still works";
}

TEST_F(JoystickTest, SwitchingTheZoneOffWhileHeldLetsGoOfTheStick) {
    PointerAt(kPress, true);
    PointerAt(kPress + Vec2{100, 0}, true);
    ExpectNear(engine::Input::Joystick(), {1, 0}, "held");
    // The pointer is still down here, so the stick has to drop its value without ever seeing a
    // release.
    zone.SetActive(false);
    engine.Step();
    ExpectNear(engine::Input::Joystick(), {0, 0}, "let go with its zone");
    PointerAt(kPress + Vec2{0, 100}, true);
    ExpectNear(engine::Input::Joystick(), {0, 0}, "drags no longer reach it");
    // Switching the zone back on under a pointer that is still down must not resume the hold.
    zone.SetActive(true);
    engine.Step();
    EXPECT_FALSE(stick->isHeld());
    ExpectNear(knob->offset, {0, 0}, "knob centred");
}

// Half as many canvas units as pixels: the radius is 200 pixels.
class ScaledJoystickTest : public JoystickTest {
protected:
    // The anchors keep the zone on the lower half of the screen, so `kPress` still lands in it.
    // Only sizes and the radius double in pixels.
    ScaledJoystickTest() : JoystickTest({360, 640}) {}
};

TEST_F(ScaledJoystickTest, TheRadiusIsInCanvasUnits) {
    PointerAt(kPress, true);
    PointerAt(kPress + Vec2{100, 0}, true);
    // 100 pixels are 50 canvas units, half of the radius of 100, so the value equals that of a 50
    // pixel drag on the unscaled canvas.
    ExpectNear(engine::Input::Joystick(), {(0.5f - 0.1f) / 0.9f, 0}, "half the radius");
    ExpectNear(StickCentre(*knob), kPress + Vec2{100, 0}, "knob under the finger");
    PointerAt(kPress + Vec2{400, 0}, true);
    ExpectNear(engine::Input::Joystick(), {1, 0}, "beyond the rim");
    ExpectNear(StickCentre(*knob), kPress + Vec2{200, 0}, "knob on the rim");
}

}  // namespace
