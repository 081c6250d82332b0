/*
 * Runs short scripts in a real engine, without a window or the game, and checks what they pressed,
 * printed, reported and how many frames they took. Play parses the text, hooks a runner into the
 * engine, runs it and hands back the outcome as a Played. Much of the timing rests on one rule:
 * the first lines run at the end of frame 1, so a script that waits n frames ends at frame n + 1.
 * Engines used for several scripts go on counting frames, while calls and sections are registered
 * globally and can hold references to a test's locals.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/runtime/Automation.h"
#include "engine/scene/Component.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/SettingsStore.h"

namespace {

class TestButton : public engine::Component, public engine::Pressable {
public:
    bool interactable = true;
    int presses = 0;
    // A refused press returns false and is not counted, which lets the runner tell a disabled
    // button from a missing one.
    bool Press() override {
        if (!interactable) return false;
        ++presses;
        return true;
    }
};

// Runs a script in an engine with a scene built in code; the script ends the run.
struct Played {
    std::ostringstream out, err;
    bool failed = false;
    bool finished = false;
    // The engine's own frame number at the end, not the length of this script, so it includes
    // earlier scripts played in the same engine.
    std::uint64_t frames = 0;
};

// `frameLimit` is a ceiling for scripts that do not end by themselves; `finished` tells the two
// outcomes apart.
Played Play(engine::Engine& engine, const std::string& text, std::uint64_t frameLimit = 1000) {
    Played played;
    const railguard::Script script = railguard::Script::Parse(text, "test.jsonl");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.badLines().empty()) << script.badLines().front();
    railguard::ScriptRunner runner(script, played.out, played.err);
    engine.AddSystem(runner);
    engine.RunFrames(frameLimit);
    // The runner is a local object, so it has to leave the engine before this function returns;
    // the engine may be used again.
    engine.RemoveSystem(runner);
    played.failed = runner.failed();
    played.finished = runner.finished();
    played.frames = engine.time().frame;
    return played;
}

TEST(ScriptRunner, TapPressesTheButtonAtThePath) {
    engine::Engine engine;
    auto& canvas = engine.scene().CreateObject("Canvas");
    auto& menu = engine.scene().CreateObject("Menu", &canvas.transform());
    // Shares its name with the real target and is created before it, so a lookup by name alone
    // could press the wrong one.
    auto& decoy = engine.scene().CreateObject("Play", &canvas.transform());
    auto& play = engine.scene().CreateObject("Play", &menu.transform());
    auto& button = play.AddComponent<TestButton>();
    auto& wrong = decoy.AddComponent<TestButton>();

    const Played played = Play(engine, R"({"tap": "Canvas/Menu/Play"})"
                                       "\n"
                                       R"({"tap": "Canvas/Menu/Play"})");
    EXPECT_FALSE(played.failed) << played.err.str();
    EXPECT_EQ(button.presses, 2);
    EXPECT_EQ(wrong.presses, 0);
}

TEST(ScriptRunner, TapFailuresNameTheLineAndThePath) {
    struct Case {
        const char* path;
        const char* message;
    };
    for (const Case& c : {Case{"Canvas/Gone", "test.jsonl:2: no active object at 'Canvas/Gone'"},
                          Case{"Canvas", "test.jsonl:2: 'Canvas' is not something that can be pressed"},
                          Case{"Canvas/Off", "test.jsonl:2: 'Canvas/Off' cannot be pressed now"},
                          Case{"Canvas/Hidden", "test.jsonl:2: no active object at 'Canvas/Hidden'"}}) {
        SCOPED_TRACE(c.path);
        engine::Engine engine;
        auto& canvas = engine.scene().CreateObject("Canvas");
        engine.scene().CreateObject("Off", &canvas.transform()).AddComponent<TestButton>().interactable = false;
        auto& hidden = engine.scene().CreateObject("Hidden", &canvas.transform());
        hidden.AddComponent<TestButton>();
        hidden.SetActive(false);
        const Played played = Play(engine, "{\"frames\": 1}\n{\"tap\": \"" + std::string(c.path) + "\"}");
        EXPECT_TRUE(played.failed);
        // Comparing the whole error text also proves that the failure is reported once and nothing
        // else is printed.
        EXPECT_EQ(played.err.str(), std::string(c.message) + "\n");
    }
}

TEST(ScriptRunner, FramesAndWaitsHoldTheScriptForThatLong) {
    engine::Engine engine;
    int seen = 0;
    // The call captures a local by reference, so it must not be invoked after this test has ended.
    engine::Automation::RegisterCall("Test.Mark", std::function<void()>([&] { ++seen; }));
    // The first lines run at the end of the first frame.
    const Played played = Play(engine, "{\"frames\": 10}\n{\"wait\": 0.5}\n{\"frames\": 0}\n{\"call\": \"Test.Mark\"}");
    EXPECT_TRUE(played.finished);
    EXPECT_EQ(seen, 1);
    // The `frames` line with 0 adds nothing: 1 + 10 + 30 = 41 already accounts for the whole run.
    EXPECT_EQ(played.frames, 1u + 10u + 30u) << "10 frames, then half a second of 1/60 s frames";
}

TEST(ScriptRunner, JoystickHoldsAndKeysPressForOneFrame) {
    engine::Engine engine;
    std::vector<bool> pressed;
    std::vector<engine::Vec2> stick;
    struct Probe : engine::EngineSystem {
        // Pointers, because a struct declared inside a function cannot use that function's local
        // variables directly.
        std::vector<bool>* pressed;
        std::vector<engine::Vec2>* stick;
        void OnUpdate(engine::Engine&) override {
            pressed->push_back(engine::Input::KeyPressed("Space"));
            stick->push_back(engine::Input::Joystick());
        }
    } probe;
    probe.pressed = &pressed;
    probe.stick = &stick;
    engine.AddSystem(probe);
    const Played played = Play(engine, "{\"joystick\": [3, 4]}\n{\"key\": \"Space\"}\n{\"frames\": 3}");
    // Play takes out only its own runner, so the probe has to be removed here.
    engine.RemoveSystem(probe);
    ASSERT_TRUE(played.finished);
    // Lines run at the end of the first frame; the key is down during the next one only.
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false}));
    // The stick (3, 4) has length 5, so it is divided down to (0.6, 0.8).
    EXPECT_FLOAT_EQ(stick.back().x, 0.6f) << "scaled back onto the unit circle";
    EXPECT_FLOAT_EQ(stick.back().y, 0.8f);
}

TEST(ScriptRunner, ExpectReportsThePathTheValueAndWhatItFound) {
    engine::Engine engine;
    engine.Get<engine::SettingsStore>().SetInt("Coins", 7);
    struct Case {
        const char* line;
        const char* message;
    };
    // Covers a wrong value, a path that does not exist and a wrong type: the text "7" does not
    // equal the number 7, and the quotes in the message show the difference.
    for (const Case& c : {
             Case{R"({"expect": {"store/Coins": 8}})", "test.jsonl:1: expected store/Coins to be 8, got 7"},
             Case{R"({"expect": {"store/Gems": 1}})",
                  "test.jsonl:1: expected store/Gems to be 1, got nothing (the state dump has no such path)"},
             Case{R"({"expect": {"store/Coins": "7"}})", "test.jsonl:1: expected store/Coins to be \"7\", got 7"},
         }) {
        SCOPED_TRACE(c.line);
        const Played played = Play(engine, c.line);
        EXPECT_TRUE(played.failed);
        EXPECT_EQ(played.err.str(), std::string(c.message) + "\n");
    }
    // A leading slash makes no difference to a path, and 7.0 matches the stored integer 7 because
    // numbers compare by value.
    const Played passing = Play(engine, R"({"expect": {"store/Coins": 7, "/store/Coins": 7.0}})");
    EXPECT_FALSE(passing.failed) << passing.err.str();
}

TEST(ScriptRunner, UntilHoldsTheScriptTillTheValuesMatchOrFailsWhenItsTimeIsUp) {
    engine::Engine engine;
    struct Counter : engine::EngineSystem {
        engine::SettingsStore* store = nullptr;
        int frames = 0;
        // Stores the number of frames it has seen, which gives `until` a value that comes true at
        // a known frame.
        void OnUpdate(engine::Engine&) override { store->SetInt("Frames", ++frames); }
    } counter;
    counter.store = &engine.Get<engine::SettingsStore>();
    engine.AddSystem(counter);
    int marks = 0;
    engine::Automation::RegisterCall("Test.Mark", std::function<void()>([&] { ++marks; }));

    const Played met = Play(engine, "{\"until\": {\"store/Frames\": 20}, \"within\": 1}\n{\"call\": \"Test.Mark\"}");
    EXPECT_TRUE(met.finished) << met.err.str();
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(met.frames, 20u) << "the next line ran at the end of the frame the value came true";

    const Played late = Play(engine, "{\"until\": {\"store/Frames\": 1000}, \"within\": 0.5}\n{\"call\": \"Test.Mark\"}");
    engine.RemoveSystem(counter);
    EXPECT_TRUE(late.failed);
    EXPECT_EQ(marks, 1) << "nothing after a failed until runs";
    // rfind with position 0 matches only at the start, so the test fixes the message up to the
    // value found and leaves that value open.
    EXPECT_EQ(late.err.str().rfind("test.jsonl:1: still not so after 0.5 game seconds: expected store/Frames to be 1000, got ", 0), 0u)
        << late.err.str();
    // The engine goes on from frame 20: one frame until the line first runs, then 30 frames of
    // 1/60 s for the 0.5 seconds, 51 in all.
    EXPECT_EQ(late.frames, 20u + 1u + 30u) << "it gave up when half a second had passed";
}

TEST(ScriptRunner, AnExpectationBuildsOnlyTheSectionsItsPathsReachWhileADumpBuildsThemAll) {
    engine::Engine engine;
    int reached = 0, elsewhere = 0;
    engine::Automation::RegisterSection("testReached", [&] {
        ++reached;
        return engine::Json{{"value", 3}};
    });
    engine::Automation::RegisterSection("testElsewhere", [&] {
        ++elsewhere;
        return engine::Json{{"value", 4}};
    });

    // Both values already hold at the first check, at the end of frame 1, so the reached section
    // is built exactly once.
    const Played checked = Play(engine, R"({"until": {"testReached/value": 3, "frame": 1}, "within": 1})");
    EXPECT_TRUE(checked.finished) << checked.err.str();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(elsewhere, 0) << "no path reaches that section";

    const Played dumped = Play(engine, R"({"dump": "-"})");
    EXPECT_EQ(engine::Json::parse(dumped.out.str())["testElsewhere"]["value"], 4);
    EXPECT_EQ(elsewhere, 1);
    // Sections outlive the test's engine: put them back to nothing.
    engine::Automation::RegisterSection("testReached", [] { return engine::Json(); });
    engine::Automation::RegisterSection("testElsewhere", [] { return engine::Json(); });
}

TEST(ScriptRunner, DumpToTheStandardOutputIsTheWholeState) {
    engine::Engine engine;
    engine.Get<engine::SettingsStore>().SetFloat("Speed", 0.25f);
    engine.Get<engine::SettingsStore>().SetString("Name", "Rail");
    const Played played = Play(engine, R"({"dump": "-"})");
    const engine::Json dump = engine::Json::parse(played.out.str());
    // 0.25 is exact in both float and double, so plain equality works; a value such as 0.1 would
    // not survive the widening unchanged.
    EXPECT_EQ(dump["store"]["Speed"], 0.25);
    EXPECT_EQ(dump["store"]["Name"], "Rail");
    EXPECT_EQ(dump["frame"], 1);
}

TEST(ScriptRunner, EchoPrintsWhenItsLineRunsAfterWhatCameBefore) {
    engine::Engine engine;
    const Played played = Play(engine, "{\"echo\": \"start\"}\n{\"frames\": 3}\n{\"echo\": \"after 3\"}\n");
    EXPECT_TRUE(played.finished);
    EXPECT_EQ(played.out.str(), "start\nafter 3\n");
    // One frame before the first line runs plus the three waited for; the echoes themselves take
    // no frame.
    EXPECT_EQ(played.frames, 4u);
}

}  // namespace
