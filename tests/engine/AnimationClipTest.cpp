// Clip data of the animator: lengths, looping, events, controller speed,
// per-object overrides, and the clip sets content holds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipData.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Named, not anonymous: test files are compiled in batches of eight.
namespace animation_clip_test {

// Writes down every animation event its object raises, with the frame it came in.
class Listener : public engine::Component, public engine::AnimationEventReceiver {
public:
    // The frame is kept with the name so that tests can measure the delay from a trigger and tell
    // apart passes that share a frame.
    struct Heard {
        std::uint64_t frame;
        std::string name;
    };
    std::vector<Heard> heard;

    // Copies the name into a string of its own, so the record does not depend on how long the
    // viewed text lives.
    void OnAnimationEvent(std::string_view name) override {
        heard.push_back({engine::Engine::Current().time().frame, std::string(name)});
    }
    std::size_t Count(std::string_view name) const {
        return static_cast<std::size_t>(
            std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == name; }));
    }
};

// Builds clip data in one expression. The values are given by position: name, length in seconds,
// looping, events.
engine::AnimationClipData Clip(std::string name, float length, bool loop,
                               std::vector<engine::AnimationEvent> events = {}) {
    return {std::move(name), length, loop, std::move(events)};
}

// Event times lie between frames (1/60 s), so the frame that passes them is plain.
constexpr float kStrikeTime = 0.255f;

// A running engine with one animated model, its right arm and a listener on the model. The member
// order matters: the engine is built first because the references below are taken from it, and the
// animator exists before the listener is added. The arm is a child of the model, and tests read
// its rotation to see the pose.
struct Rig {
    engine::Engine engine;  // 1/60 s frames
    engine::AnimationClipLibrary& clips = *engine.Find<engine::AnimationClipLibrary>();
    engine::GameObject& model = engine.scene().CreateObject("Model");
    engine::GameObject& arm = engine.scene().CreateObject("ArmRight", &model.transform());
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    Listener& listener = model.AddComponent<Listener>();

    // Gives every rig a one-shot Attack of 0.5 s with a single event. Its time lies between frame
    // 15 (0.25 s) and frame 16 (0.267 s), so rounding cannot move it to a neighbouring frame.
    Rig() { clips.Add(Clip("Attack", 0.5f, false, {{kStrikeTime, "OnAttackAnimationHit"}})); }

    // Runs the nearest whole number of frames: 0.1 s gives 6 and 0.25 s gives 15. It counts
    // unscaled frames, so with a time scale of 10 a call for 1.5 s runs 90 frames but 15 s of game
    // time.
    void Seconds(float s) { engine.RunFrames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
    std::uint64_t frame() { return engine.time().frame; }
};

// Frames counted from the one in which the trigger is taken (the clip is then at 0).
struct StrikeCase {
    // Serves both as the test's name and as its text in failure messages, so it keeps to letters,
    // digits and underscores and must differ between cases.
    const char* name;
    float controllerSpeed;
    float timeScale;        // 10: one frame is 1/6 s and steps over the event's time
    std::uint64_t atFrame;  // 0: never
    // How many times the event is expected for one trigger; 0 goes together with atFrame 0.
    std::size_t perAttack;
};

// GoogleTest finds this by the argument's type, so it has to stay in StrikeCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StrikeCase& c, std::ostream* out) { *out << c.name; }

class AttackEvent : public ::testing::TestWithParam<StrikeCase> {};

// Sets the trigger, steps once so that the state is entered with the clip at 0, and takes that
// frame as the origin. After n more frames the clip stands at n * speed * scale / 60 s, and the
// event belongs to the first n that brings it past 0.255. The second round shows that an event
// comes again when the state is entered anew.
TEST_P(AttackEvent, FiresOncePerAttackAtTheFrameTheClipPassesItsTime) {
    const StrikeCase& c = GetParam();
    Rig rig;
    rig.animator.speed = c.controllerSpeed;
    rig.engine.time().scale = c.timeScale;
    rig.Seconds(0.1f);
    for (int attack = 1; attack <= 2; ++attack) {
        SCOPED_TRACE(attack);
        // Cleared per attack, so the count and the first entry below belong to this round alone.
        rig.listener.heard.clear();
        rig.animator.SetTrigger("Attack");
        rig.engine.Step();
        const std::uint64_t entered = rig.frame();
        if (c.controllerSpeed > 0.0f) {
            EXPECT_EQ(rig.animator.state(), "Attack");
        }
        // Long enough for the 0.5 s clip to end at both speeds above 0, so a second, unwanted
        // event would be counted too.
        rig.Seconds(1.5f);
        EXPECT_EQ(rig.listener.Count("OnAttackAnimationHit"), c.perAttack);
        if (c.atFrame == 0) {
            EXPECT_TRUE(rig.listener.heard.empty());
        } else if (!rig.listener.heard.empty()) {
            // The outer check for an empty list protects front(): a failed EXPECT above does not
            // stop the test.
            EXPECT_EQ(rig.listener.heard.front().frame - entered, c.atFrame);
        }
        if (c.controllerSpeed > 0.0f) {
            EXPECT_EQ(rig.animator.state(), "Idle") << "the attack played once";
        }
    }
}

// The last case moves the clip by 2 * 10 / 60 = 0.333 s per frame, so the very first frame after
// the trigger's passes 0.255.
INSTANTIATE_TEST_SUITE_P(Speeds, AttackEvent,
                         ::testing::Values(
                             // 0.255 s into the clip: past 15 frames of 1/60 s, so in the 16th after the trigger's.
                             StrikeCase{"at_speed_1", 1.0f, 1.0f, 16, 1},
                             // Twice as fast: past 7.65 frames, so in the 8th.
                             StrikeCase{"at_speed_2", 2.0f, 1.0f, 8, 1},
                             StrikeCase{"at_speed_0_never", 0.0f, 1.0f, 0, 0},
                             // Frames of 1/6 s: the clip goes 0.167 -> 0.333, over 0.255, in the 2nd frame.
                             StrikeCase{"one_frame_steps_over_it", 1.0f, 10.0f, 2, 1},
                             StrikeCase{"stepping_over_it_at_speed_2", 2.0f, 10.0f, 1, 1}),
                         [](const ::testing::TestParamInfo<StrikeCase>& param) {
                             // GoogleTest builds the full test name from this and accepts only
                             // letters, digits and underscores, without duplicates.
                             return std::string(param.param.name);
                         });

TEST(AnimationClip, SpeedZeroFreezesTheClipItsEventsAndThePose) {
    Rig rig;
    rig.animator.SetTrigger("Attack");
    // Six frames: the first takes the trigger at clip time 0 and the other five bring it to 0.083
    // s, well before the event at 0.255 s.
    rig.Seconds(0.1f);
    ASSERT_EQ(rig.animator.state(), "Attack");
    const float clipTime = rig.animator.CurrentClipTime();
    // Copies of the clip time and the rotation, to be compared with the live values after the
    // freeze.
    const engine::Quat pose = rig.arm.transform().localRotation();
    ASSERT_FALSE(engine::SameRotation(pose, engine::IdentityQuat())) << "the strike has begun";

    rig.animator.speed = 0.0f;
    // At speed 0 neither a changed parameter nor a new trigger may lead out of the state, so both
    // are tried.
    rig.animator.SetFloat("Speed", 6.0f);
    rig.animator.SetTrigger("Hit");
    rig.Seconds(2.0f);
    EXPECT_EQ(rig.animator.state(), "Attack");
    // Exact equality is meant: a frozen clip gains no time, so there is no rounding to allow for.
    EXPECT_EQ(rig.animator.CurrentClipTime(), clipTime);
    EXPECT_TRUE(engine::SameRotation(rig.arm.transform().localRotation(), pose));
    EXPECT_TRUE(rig.listener.heard.empty());

    // The Hit trigger set during the freeze is withdrawn so that it cannot draw the animator out
    // of the attack before the event.
    rig.animator.ResetTrigger("Hit");
    rig.animator.speed = 1.0f;
    // Twelve more frames take the clip from 0.083 s to 0.283 s, past the event at 0.255 s.
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.listener.Count("OnAttackAnimationHit"), 1u) << "thawed, the clip goes on";
}

TEST(AnimationClip, ALoopingClipRaisesItsEventsOnEveryLoop) {
    Rig rig;
    rig.clips.Add(Clip("Idle", 0.5f, true, {{0.0f, "Breath"}, {0.105f, "Blink"}}));
    rig.Seconds(2.9f);
    // Blink at 0.105, 0.605 ... 2.605; Breath at 0, 0.5 ... 2.5.
    EXPECT_EQ(rig.listener.Count("Blink"), 6u);
    EXPECT_EQ(rig.listener.Count("Breath"), 6u);
    EXPECT_TRUE(rig.animator.CurrentClipLoops());
    // 2.9 s is five whole loops of 0.5 s and 0.4 s of the sixth. The normalized time keeps the
    // loops: 2.9 / 0.5 = 5.8.
    EXPECT_NEAR(rig.animator.CurrentClipTime(), 0.4f, 1e-3f);
    EXPECT_NEAR(rig.animator.CurrentNormalizedTime(), 5.8f, 1e-3f) << "the loops played count";

    // Frames of 0.6 s (a scale of 36): each steps over a whole loop and more, raising each pass once.
    rig.listener.heard.clear();
    rig.engine.time().scale = 36.0;
    rig.engine.RunFrames(5);  // 3 s: to 5.9 s of clip time, loops 6 to 11
    EXPECT_EQ(rig.listener.Count("Blink"), 6u);
    EXPECT_EQ(rig.listener.Count("Breath"), 6u);
    // In each frame the passes come in time order.
    for (std::size_t i = 1; i < rig.listener.heard.size(); ++i) {
        // Breath and Blink alternate in time, so two equal neighbours within a frame would mean
        // that passes were grouped by event and not sorted by time.
        if (rig.listener.heard[i].frame == rig.listener.heard[i - 1].frame) {
            EXPECT_NE(rig.listener.heard[i].name, rig.listener.heard[i - 1].name);
        }
    }
}

TEST(AnimationClip, ManyPassesInOneFrameComeInTimeOrderWithTheirWholeNames) {
    Rig rig;
    const std::string longName(60, 'x');  // longer than a name copied in place
    // The later event is listed first on purpose: the order heard must come from the times, not
    // from the list.
    rig.clips.Add(Clip("Idle", 0.1f, true, {{0.07f, longName}, {0.02f, "Tick"}}));
    rig.engine.Step();
    rig.listener.heard.clear();
    rig.engine.time().scale = 60.0;  // one frame is a second: ten loops, twenty passes
    // The clip goes from 0.017 s to 1.017 s. Tick passes at 0.02 to 0.92 and the long name at 0.07
    // to 0.97, ten times each; the next Tick, at 1.02, is not reached.
    rig.engine.Step();
    ASSERT_EQ(rig.listener.heard.size(), 20u);
    for (std::size_t i = 0; i < rig.listener.heard.size(); ++i) {
        EXPECT_EQ(rig.listener.heard[i].name, i % 2 == 0 ? std::string("Tick") : longName) << i;
    }
}

TEST(AnimationClip, AnEventAtTimeZeroComesAsTheStateIsEntered) {
    Rig rig;
    rig.clips.Add(Clip("Hit", 0.3f, false, {{0.0f, "Flinch"}, {0.3f, "Recovered"}}));
    rig.animator.SetTrigger("Hit");
    rig.engine.Step();
    EXPECT_EQ(rig.animator.state(), "Hit");
    EXPECT_EQ(rig.listener.Count("Flinch"), 1u);
    EXPECT_EQ(rig.listener.Count("Recovered"), 0u);
    // Runs far past the 0.3 s clip. The event at 0 must not come again, and the one at exactly the
    // clip's length must not be lost when the state is left.
    rig.Seconds(1.0f);
    EXPECT_EQ(rig.listener.Count("Flinch"), 1u);
    EXPECT_EQ(rig.listener.Count("Recovered"), 1u) << "an event at the very end still comes";
}

TEST(AnimationClip, AnOverrideChangesTheClipOfThatAnimatorOnly) {
    Rig rig;
    rig.clips.Add(Clip("Brute/Attack", 1.0f, false, {{0.705f, "OnAttackAnimationHit"}, {0.805f, "Stomp"}}));
    engine::GameObject& brute = rig.engine.scene().CreateObject("Brute");
    engine::Animator& bruteAnimator = brute.AddComponent<engine::Animator>();
    Listener& bruteListener = brute.AddComponent<Listener>();
    // The override is set for the state's name and points to a clip by its name in the library.
    // The state itself is still called Attack, so triggers and state checks stay the same.
    bruteAnimator.SetOverride("Attack", engine::AnimationClip("Brute/Attack"));

    rig.animator.SetTrigger("Attack");
    bruteAnimator.SetTrigger("Attack");
    rig.engine.Step();
    EXPECT_EQ(rig.animator.CurrentClip().path(), "Attack");
    EXPECT_EQ(bruteAnimator.CurrentClip().path(), "Brute/Attack");
    EXPECT_FLOAT_EQ(rig.animator.CurrentClipLength(), 0.5f);
    EXPECT_FLOAT_EQ(bruteAnimator.CurrentClipLength(), 1.0f);

    // 36 frames after entry both clips have had 0.6 s: the shared Attack of 0.5 s is over, while
    // the brute's is still short of its first event at 0.705 s.
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.animator.state(), "Idle");
    EXPECT_EQ(bruteAnimator.state(), "Attack") << "the brute's clip is longer";
    EXPECT_EQ(rig.listener.Count("OnAttackAnimationHit"), 1u);
    EXPECT_EQ(bruteListener.Count("OnAttackAnimationHit"), 0u);
    // Another 0.6 s makes 1.2 s, past both of the brute's events and the end of its 1 s clip.
    rig.Seconds(0.6f);
    EXPECT_EQ(bruteAnimator.state(), "Idle");
    EXPECT_EQ(bruteListener.Count("OnAttackAnimationHit"), 1u);
    EXPECT_EQ(bruteListener.Count("Stomp"), 1u);
    EXPECT_EQ(rig.listener.Count("Stomp"), 0u);
}

TEST(AnimationClip, AClipWithoutDataPlaysTheBuiltInTimingAndRaisesNothing) {
    Rig rig;
    // No clip of this name is in the library. The rig's own Attack also lasts 0.5 s, so the length
    // alone proves little; the null data and the silent listener show that it is not used as a
    // substitute.
    rig.animator.SetOverride("Attack", engine::AnimationClip("Nobody/Attack"));
    rig.animator.SetTrigger("Attack");
    rig.engine.Step();
    EXPECT_EQ(rig.animator.CurrentClipData(), nullptr);
    EXPECT_FLOAT_EQ(rig.animator.CurrentClipLength(), 0.5f);
    // 15 frames, 0.25 s of the built-in 0.5 s, where the arm is expected to be raised.
    rig.Seconds(0.25f);
    EXPECT_GT(rig.arm.transform().forward().y, 0.5f) << "the built-in strike, half way";
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.animator.state(), "Idle");
    EXPECT_TRUE(rig.listener.heard.empty());

    // The other way round: an override replacing a clip without data by one with it.
    rig.clips.Add(Clip("Zombie/Hit", 0.4f, false, {{0.105f, "Ouch"}}));
    rig.animator.SetOverride("Hit", engine::AnimationClip("Zombie/Hit"));
    rig.animator.SetTrigger("Hit");
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.listener.Count("Ouch"), 1u);
}

// Follows the arm through a clip twice as long as the built-in one. If the strike kept its own
// timing, the highest point would come near 0.25 s and not at 0.5 s.
TEST(AnimationClip, TheStrikeFollowsTheClipsLength) {
    Rig rig;
    rig.clips.Add(Clip("Slow/Attack", 1.0f, false));
    rig.animator.SetOverride("Attack", engine::AnimationClip("Slow/Attack"));
    rig.animator.SetTrigger("Attack");
    rig.engine.Step();
    // A direction of length 1 has no y below -1, so the first frame that rises above it replaces
    // the start value.
    float highest = -1.0f, highestAt = 0.0f;
    // 59 frames after entry the clip stands at 0.983 s, just before its end, which is why the
    // state is still Attack after the loop.
    for (int frame = 1; frame <= 59; ++frame) {
        rig.engine.Step();
        if (rig.arm.transform().forward().y > highest) {
            highest = rig.arm.transform().forward().y;
            highestAt = rig.animator.CurrentClipTime();
        }
    }
    // Frames sample the motion every 1/60 s, so the peak is known to within one frame.
    EXPECT_NEAR(highestAt, 0.5f, 1.0f / 60.0f) << "highest half way through a clip of 1 s";
    EXPECT_EQ(rig.animator.state(), "Attack");
}

TEST(AnimationClip, EventsGoToTheAnimatorsObjectOnlyAndToEnabledComponents) {
    Rig rig;
    engine::GameObject& parent = rig.engine.scene().CreateObject("Enemy");
    // Puts the model between a listening parent and a listening child, so an event passed up or
    // down the hierarchy would be noticed.
    rig.model.transform().SetParent(&parent.transform());
    Listener& onParent = parent.AddComponent<Listener>();
    Listener& onChild = rig.arm.AddComponent<Listener>();
    // A second listener on the same object as the first. It differs in being disabled, so its
    // silence can be put down to that.
    Listener& disabled = rig.model.AddComponent<Listener>();
    disabled.SetEnabled(false);
    rig.animator.SetTrigger("Attack");
    rig.Seconds(1.0f);
    EXPECT_EQ(rig.listener.Count("OnAttackAnimationHit"), 1u);
    EXPECT_TRUE(onParent.heard.empty());
    EXPECT_TRUE(onChild.heard.empty());
    EXPECT_TRUE(disabled.heard.empty());
}

// ---- clip sets in content -------------------------------------------------------

class ClipContent : public ::testing::Test {
protected:
    // Builds a minimal project in an emptied folder, since an interrupted run may have left files
    // behind. Tests write their clip sets before they create the engine. The engine is local to
    // the test body, so it is gone before TearDown deletes the folder.
    void SetUp() override {
        // One folder per test: CTest may run them side by side.
        root_ = std::filesystem::temp_directory_path() /
                (std::string("railguard-animation-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data" / "animation");
        std::ofstream(root_ / "project.json") << R"({"layers": {}, "tags": [], "scenes": []})";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Takes a path relative to the project's root and replaces a file already there. It creates no
    // directories; data/animation comes from SetUp.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    engine::EngineOptions Options() const {
        engine::EngineOptions options;
        options.assetsRoot = root_;
        return options;
    }

    std::filesystem::path root_;
};

// The clips are spread over two files and no set is loaded by name, so the animator has to gather
// them from the content itself.
TEST_F(ClipContent, TheAnimatorFindsItsClipsInTheContentsClipSets) {
    Write("data/animation/Humanoid.json", R"({"type": "AnimationClipSet", "fields": {"clips": [
        {"name": "Attack", "length": 0.75, "events": [{"time": 0.405, "name": "OnAttackAnimationHit"}]},
        {"name": "Walk", "length": 1.2, "loop": true}]}})");
    Write("data/animation/Runner.json", R"({"type": "AnimationClipSet", "fields": {"clips": [
        {"name": "Zombie_Runner/Attack", "length": 0.25}]}})");
    engine::Engine engine(Options());
    engine::Content& content = *engine.Find<engine::Content>();
    engine::GameObject& model = engine.scene().CreateObject("Model");
    auto& animator = model.AddComponent<engine::Animator>();
    auto& listener = model.AddComponent<Listener>();
    animator.SetTrigger("Attack");
    // After the trigger's frame the clip gets 59/60 s, which covers the event at 0.405 s and the
    // end at 0.75 s, so the animator can go on to Walk next.
    engine.RunFrames(60);
    EXPECT_EQ(listener.Count("OnAttackAnimationHit"), 1u);
    animator.SetFloat("Speed", 1.0f);
    engine.Step();
    EXPECT_EQ(animator.state(), "Walk");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 1.2f);
    animator.SetOverride("Attack", engine::AnimationClip("Zombie_Runner/Attack"));
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 1.2f) << "an override of another state changes nothing now";
    animator.SetTrigger("Attack");
    engine.Step();
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.25f);
    EXPECT_TRUE(content.CheckAll().ok());
}

// Covers a negative length, an event beyond the clip's end, missing names, a loop without length
// and a name used twice. Paths in the messages count from 0, so "clips/2" is the third clip.
TEST_F(ClipContent, BadClipsAreReportedOnceWithTheirFileAndFieldPath) {
    Write("data/animation/Bad.json", R"({"type": "AnimationClipSet", "fields": {"clips": [
        {"name": "Attack", "length": -1},
        {"name": "Hit", "length": 0.5, "events": [{"time": 0.75, "name": "Late"}, {"time": 0.1}]},
        {"length": 0.5},
        {"name": "Idle", "length": 0, "loop": true}]}})");
    Write("data/animation/Twice.json", R"({"type": "AnimationClipSet", "fields": {"clips": [
        {"name": "Walk", "length": 1}, {"name": "Run", "length": 1}, {"name": "Walk", "length": 2}]}})");
    std::vector<std::string> messages;
    {
        // Declared before the engine and therefore destroyed after it, so it is in place for the
        // engine's whole life.
        engine::LogCapture quiet;
        engine::Engine engine(Options());
        // An animator looks its clips up first: the problems are found then, and not again by the check.
        engine::GameObject& model = engine.scene().CreateObject("Model");
        auto& animator = model.AddComponent<engine::Animator>();
        engine.RunFrames(2);
        EXPECT_EQ(animator.CurrentClipData(), nullptr) << "a broken set gives no clips";
        // The errors are turned into text here because the engine and its content end with this
        // block.
        for (const auto& e : engine.Find<engine::Content>()->CheckAll().errors) messages.push_back(e.ToString());
    }
    const std::string bad = "data/animation/Bad.json: /fields/clips/";
    // The order of the messages is left open, but each must match exactly one entry, so a problem
    // reported twice fails the test.
    EXPECT_THAT(messages,
                ::testing::UnorderedElementsAre(
                    bad + "0/length: a clip's length may not be negative, got -1",
                    bad + "1/events/0/time: an event's time lies within the clip, [0, 0.5], got 0.75",
                    bad + "1/events/1: missing required field 'name'", bad + "2: missing required field 'name'",
                    bad + "3/length: a looping clip needs a length above 0",
                    "data/animation/Twice.json: /fields/clips/2/name: the clip 'Walk' is also in "
                    "data/animation/Twice.json, which is the one used"));
}

TEST(AnimationClipContent, TheShippedHumanoidClipsAreCleanAndRaiseTheAttackHit) {
    engine::EngineOptions options;
    // Uses the project's real assets, two levels above the test fixtures, so changes to the
    // shipped clip set can make this test fail.
    options.assetsRoot = std::filesystem::path(RAILGUARD_TEST_FIXTURES) / ".." / ".." / "assets";
    engine::Engine engine(std::move(options));
    auto* set = engine.Find<engine::Content>()->Load<engine::AnimationClipSet>("data/animation/Humanoid.json");
    ASSERT_NE(set, nullptr);
    for (const char* state : {"Idle", "Walk", "Run", "Attack", "Hit", "Special", "Death"}) {
        SCOPED_TRACE(state);
        const engine::AnimationClipData* clip = set->Find(state);
        // Ends the whole test, not just this state's turn, because the next line reads through the
        // pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length, 0.0f);
    }
    engine::GameObject& model = engine.scene().CreateObject("Model");
    auto& animator = model.AddComponent<engine::Animator>();
    auto& listener = model.AddComponent<Listener>();
    animator.SetTrigger("Attack");
    // The attack gets 59/60 s after the trigger's frame, so the shipped hit event has to lie
    // within that time and come exactly once.
    engine.RunFrames(60);
    EXPECT_EQ(listener.Count("OnAttackAnimationHit"), 1u);
}

}  // namespace animation_clip_test
