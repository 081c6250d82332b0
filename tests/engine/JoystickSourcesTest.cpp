/*
 * Checks where the joystick value comes from and which source wins when several are in use. Two
 * table tests cover the pure conversions from held keys and from a raw stick reading. The fixture
 * then runs a whole engine on a fake platform, whose held keys and gamepad stick the test sets
 * directly and the engine picks up when it polls. From the script's value up, the ranking is
 * controller, keys, then a finger on the on-screen stick, and a source that is let go uncovers the
 * one below it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/JoystickSources.h"
#include "engine/runtime/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Ui.h"

namespace {

using engine::Vec2;

// Compares each axis on its own, with the text naming the table row or step that failed.
void ExpectSourceNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(JoystickSources, HeldDirectionKeysMakeAUnitVector) {
    // Each part of a diagonal is sqrt(0.5), about 0.707, so its length is 1 and a diagonal is no
    // faster than a straight push.
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<std::string> held;
        Vec2 direction;
    };
    // Opposite keys cancel, two keys for the same direction count once, and keys without a
    // direction are ignored. Up, Down and Right together leave plain right.
    const Case cases[] = {
        {{}, {0, 0}},
        {{"Up"}, {0, 1}},
        {{"S"}, {0, -1}},
        {{"A"}, {-1, 0}},
        {{"Right"}, {1, 0}},
        {{"W", "D"}, {d, d}},
        {{"Down", "Left"}, {-d, -d}},
        {{"Left", "Right"}, {0, 0}},
        {{"Up", "W"}, {0, 1}},
        {{"Up", "Down", "Right"}, {1, 0}},
        {{"Space", "Q"}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& key : c.held) what += key + " ";
        ExpectSourceNear(engine::DirectionFromKeys(c.held), c.direction, what);
    }
}

TEST(JoystickSources, TheDeadZoneCentresSmallReadingsAndRampsUpFromItsEdge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 stick;
        float deadZone;
        Vec2 result;
    };
    // Past the edge the reading is rescaled: 0.6 with a dead zone of 0.2 gives (0.6 - 0.2) / (1 -
    // 0.2) = 0.5. The reading (3, 4) has length 5 and is cut to length 1. A NaN stick counts as
    // centred, and a NaN dead zone as none.
    const Case cases[] = {
        {{0.15f, 0}, 0.2f, {0, 0}},   {{0.2f, 0}, 0.2f, {0, 0}},      {{0.6f, 0}, 0.2f, {0.5f, 0}},
        {{0, -1}, 0.2f, {0, -1}},     {{3, 4}, 0.2f, {0.6f, 0.8f}},   {{0.3f, 0.4f}, 0.0f, {0.3f, 0.4f}},
        {{0.9f, 0}, 1.0f, {0, 0}},    {{nan, 0.5f}, 0.2f, {0, 0}},    {{0.6f, 0}, nan, {0.6f, 0}},
    };
    for (const Case& c : cases) {
        ExpectSourceNear(engine::PastDeadZone(c.stick, c.deadZone), c.result,
                         std::to_string(c.stick.x) + ", " + std::to_string(c.stick.y) + " dead " +
                             std::to_string(c.deadZone));
    }
}

// A window's devices, set by the test: the keys it reports held and its controller's stick.
class SourcesTestPlatform final : public engine::Platform {
public:
    // A fixed step keeps frames independent of real time.
    double NextFrameDelta(const engine::Engine&) override { return 1.0 / 60.0; }
    void PollInput(engine::Engine& engine) override {
        // Overwrites the engine's state on each poll, so a change to these fields shows only after
        // the next Step.
        engine.input().held = held;
        engine.input().joystick.gamepad = gamepad;
    }
    bool IsHeadless() const override { return true; }
    Vec2 ScreenSize() const override { return {720, 1280}; }

    std::vector<std::string> held;
    Vec2 gamepad{0.0f};
};

// A stick zone over the whole screen of that platform.
class JoystickSourcesTest : public ::testing::Test {
protected:
    JoystickSourcesTest() : engine(Options(devices)) {
        engine::GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& zone = engine.scene().CreateObject("Zone", &canvas.transform());
        auto& rect = zone.AddComponent<engine::UiRect>();
        rect.anchorMin = Vec2{0.0f};
        // Anchors at opposite corners with a size of 0 stretch the zone over its whole parent, so
        // a touch anywhere lands on it.
        rect.anchorMax = Vec2{1.0f};
        rect.size = Vec2{0.0f};
        zone.AddComponent<engine::UiImage>();
        zone.AddComponent<engine::Joystick>().radius = 100.0f;
        engine.Step();
    }
    static engine::EngineOptions Options(SourcesTestPlatform*& devices) {
        auto platform = std::make_unique<SourcesTestPlatform>();
        // Keeps a plain pointer to the platform before ownership moves into the options. It stays
        // usable as long as the engine holds the platform.
        devices = platform.get();
        engine::EngineOptions options;
        options.platform = std::move(platform);
        return options;
    }

    // The stick the game reads and the source that drives it.
    void ExpectStick(Vec2 value, engine::JoystickSource source, const std::string& what) {
        ExpectSourceNear(engine::Input::Joystick(), value, what);
        // Compares the sources by name, so a failure prints words instead of enum numbers.
        EXPECT_STREQ(engine::JoystickSourceName(engine.input().joystick.Active(engine.input().held)),
                     engine::JoystickSourceName(source))
            << what;
    }

    // Must stay declared before engine. Members are initialised in this order, and building engine
    // fills the pointer in through Options; the other way round, nullptr would overwrite it.
    SourcesTestPlatform* devices = nullptr;
    engine::Engine engine;
};

TEST_F(JoystickSourcesTest, TheStickInUseDrivesItAndTheScriptsValueWaitsUnderneath) {
    const float d = std::sqrt(0.5f);
    engine::Input::SetJoystick({0.3f, 0.0f});
    engine.Step();
    ExpectStick({0.3f, 0}, engine::JoystickSource::Script, "only the script");

    // This reading has a length of about 0.14, which is too small to take over from the script.
    devices->gamepad = {0.1f, 0.1f};
    engine.Step();
    ExpectStick({0.3f, 0}, engine::JoystickSource::Script, "a controller resting in its dead zone");

    devices->gamepad = {0.0f, -1.0f};
    engine.Step();
    ExpectStick({0, -1}, engine::JoystickSource::Gamepad, "the controller over the script");

    // W points up and Left points left, so keys from both sets combine into one diagonal.
    devices->held = {"W", "Left"};
    engine.Step();
    ExpectStick({-d, d}, engine::JoystickSource::Keys, "keys over the controller");
    EXPECT_TRUE(engine::Input::KeyHeld("W"));
    // Held keys are reported by their own names; W being down says nothing about D.
    EXPECT_FALSE(engine::Input::KeyHeld("D"));

    // The point first touched becomes the stick's centre, so the value is zero, yet the finger
    // already outranks the keys.
    engine::Input::InjectPointer({300, 600}, true);
    engine.Step();
    ExpectStick({0, 0}, engine::JoystickSource::OnScreen, "a finger on the screen stick, not yet pushing");
    // Moves 100 to the right of the first touch, as far as the radius set in the fixture, for a
    // full push.
    engine::Input::InjectPointer({400, 600}, true);
    engine.Step();
    ExpectStick({1, 0}, engine::JoystickSource::OnScreen, "the screen stick over the keys");
    // Stored although the finger hides it. It comes back as (0, 0.5) at the end, once the other
    // sources are idle.
    engine::Input::SetJoystick({0.0f, 0.5f});
    ExpectStick({1, 0}, engine::JoystickSource::OnScreen, "a script line under a held finger");

    engine::Input::InjectPointer({400, 600}, false);
    engine.Step();
    ExpectStick({-d, d}, engine::JoystickSource::Keys, "finger up: the keys again");
    devices->held.clear();
    engine.Step();
    ExpectStick({0, -1}, engine::JoystickSource::Gamepad, "keys up: the controller again");
    devices->gamepad = {};
    engine.Step();
    ExpectStick({0, 0.5f}, engine::JoystickSource::Script, "the script's last value");
}

}  // namespace
