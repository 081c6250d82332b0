/*
 * Checks the tween system frame by frame against a simulated clock, from single tweens through
 * loops, delays and kills to sequences and their nesting. Tests make tweens that write to locals
 * or components, step the engine a known number of frames, then compare the values and the log of
 * callbacks. Each log entry carries the frame it was made in, so one comparison covers both order
 * and timing. Frames count from 1 and a tween first moves in the frame after its creation, so one
 * made before any step with a duration of n frames ends in frame n.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/ui/UiTweens.h"
#include "engine/anim/TweenSystem.h"
#include "engine/ui/Ui.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using ::testing::ElementsAre;

// A plain value inside a component, so that its storage goes away together with its object.
struct Gauge : engine::Component {
    float value = 0.0f;
};

// Runs a function from its Update once, in the frame it is armed for.
struct UpdateHook : engine::Component {
    std::function<void()> run;

protected:
    void Update() override {
        // The function is moved out before it is called, which leaves `run` empty: it cannot fire
        // again next frame, and it may arm a new one while it runs.
        if (run) std::exchange(run, nullptr)();
    }
};

void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Frames are 1/60 s, so a 0.5 s tween takes 30 frames.
class TweenTest : public ::testing::Test {
protected:
    // Reads 0 until the first step, so callbacks fired by a Kill before any frame are logged as
    // "@0".
    std::uint64_t Frame() const { return engine.time().frame; }

    // A linear float tween on `x`.
    Tween Linear(float& x, float end, float duration) {
        // The lambdas hold a reference to `x`, so the variable has to outlive the tween or at
        // least its last update.
        return Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Record(std::string what) {
        // The frame is read when the callback runs, not when Record is called: "done" fired in
        // frame 30 gives "done@30".
        return [this, what] { events.push_back(what + "@" + std::to_string(Frame())); };
    }

    engine::Engine engine;
    std::vector<std::string> events;
};

TEST_F(TweenTest, AFloatMovesEachFrameByThatFramesDeltaAndEndsExactlyOnItsEndValue) {
    float x = 100.0f;
    Tween t = Linear(x, 8.0f, 0.5f).OnComplete(Record("done"));
    x = 2.0f;  // the start value is read when the tween starts, not when it is made
    for (int k = 1; k < 30; ++k) {
        engine.Step();
        // Linear from 2 to 8 over 30 frames adds 0.2 a frame, for instance 5.0 at frame 15. Had
        // the start been read at creation, the values would run down from 100.
        EXPECT_NEAR(x, 2.0f + 6.0f * static_cast<float>(k) / 30.0f, 1e-4f) << "frame " << k;
    }
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(events.empty());

    engine.Step();
    // Compared without tolerance: the last update must give the end value itself, not a sum of
    // rounded steps.
    EXPECT_EQ(x, 8.0f);
    EXPECT_THAT(events, ElementsAre("done@30"));
    EXPECT_FALSE(t.IsActive());

    x = -1.0f;
    engine.RunFrames(5);
    EXPECT_EQ(x, -1.0f) << "an ended tween sets nothing more";
    EXPECT_THAT(events, ElementsAre("done@30"));
}

TEST_F(TweenTest, TweensMadeDuringAFrameFirstMoveInTheNextOne) {
    UpdateHook& hook = engine.scene().CreateObject("hook").AddComponent<UpdateHook>();
    float x = 0.0f, y = 0.0f, z = 0.0f;
    engine.RunFrames(2);
    hook.run = [&] { Linear(x, 30.0f, 0.5f); };  // in frame 3's update, before the tween system's
    engine.Step();
    // The system's update comes later in the same frame, so without the rule x would already be 1
    // here.
    EXPECT_EQ(x, 0.0f);
    engine.Step();
    EXPECT_NEAR(x, 1.0f, 1e-4f);

    // One made by an OnComplete during the system's own update waits too.
    Linear(y, 1.0f, 2.0f / 60.0f).OnComplete([&] { Linear(z, 30.0f, 0.5f); });
    // The tween on y lasts two frames and ends in the second of these. The one on z is made in
    // that moment and must still be at 0 afterwards.
    engine.RunFrames(2);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);
    engine.Step();
    EXPECT_NEAR(z, 1.0f, 1e-4f);
}

TEST_F(TweenTest, AZeroDurationTweenJumpsToItsEndOnItsFirstUpdate) {
    float x = 0.0f;
    Linear(x, 5.0f, 0.0f).OnComplete(Record("done"));
    // Making the tween sets nothing, even with no duration; the jump needs a frame.
    EXPECT_EQ(x, 0.0f);
    engine.Step();
    EXPECT_EQ(x, 5.0f);
    EXPECT_THAT(events, ElementsAre("done@1"));
}

TEST_F(TweenTest, TheDelayPassesBeforeTheStartValueIsRead) {
    float x = 0.0f;
    // The delay takes 15 frames and the move 30, which puts the end in frame 45.
    Tween t = Linear(x, 35.0f, 0.5f).SetDelay(0.25f).OnComplete(Record("done"));
    engine.RunFrames(10);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(t.IsActive());
    x = 5.0f;  // changed during the delay: the tween starts from here
    engine.RunFrames(5);
    EXPECT_EQ(x, 5.0f) << "frame 15 ends the delay at the start value";
    engine.Step();
    // First frame of movement: 5 + 30/30 = 6. A start value read at creation would give 35/30
    // instead.
    EXPECT_NEAR(x, 6.0f, 1e-4f);
    engine.RunFrames(29);
    EXPECT_EQ(x, 35.0f);
    EXPECT_THAT(events, ElementsAre("done@45"));
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    engine::Time::SetScale(0.5f);
    float scaled = 0.0f, real = 0.0f;
    Linear(scaled, 1.0f, 0.5f).OnComplete(Record("scaled"));
    Linear(real, 1.0f, 0.5f).SetUnscaled().OnComplete(Record("real"));
    engine.RunFrames(70);
    // At half scale each frame brings 1/120 s of game time, so 0.5 s takes 60 frames, while the
    // unscaled tween needs its usual 30.
    EXPECT_THAT(events, ElementsAre("real@30", "scaled@60"));
}

TEST_F(TweenTest, EasesShapeTheProgressOutQuadByDefault) {
    float byDefault = 0.0f, inCubic = 0.0f, curved = 0.0f;
    Tweens::To([&] { return byDefault; }, [&](float v) { byDefault = v; }, 10.0f, 0.5f);
    // Linear has already set an ease on this tween, so this also shows that a later SetEase
    // replaces an earlier one.
    Linear(inCubic, 10.0f, 0.5f).SetEase(Ease::InCubic);
    Linear(curved, 10.0f, 0.5f).SetEase(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    engine.RunFrames(15);
    // Halfway through, out-quad gives 1 - 0.5 * 0.5 = 0.75, in-cubic gives 0.5 cubed = 0.125, and
    // the symmetric curve gives 0.5, each times 10.
    EXPECT_NEAR(byDefault, 7.5f, 1e-4f);
    EXPECT_NEAR(inCubic, 1.25f, 1e-4f);
    EXPECT_NEAR(curved, 5.0f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_EQ(byDefault, 10.0f);
    EXPECT_EQ(curved, 10.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
    float x = 0.0f, forever = 0.0f;
    // One loop is 15 frames at 1 per frame. Frame 20 is therefore 5 into the second loop, and
    // three loops end in frame 45 with a single OnComplete.
    Linear(x, 15.0f, 0.25f).SetLoops(3).OnComplete(Record("done"));
    Tween endless = Linear(forever, 15.0f, 0.25f).SetLoops(-1);
    engine.RunFrames(20);
    EXPECT_NEAR(x, 5.0f, 1e-3f) << "a third into the second loop";
    engine.RunFrames(25);
    EXPECT_EQ(x, 15.0f);
    EXPECT_THAT(events, ElementsAre("done@45"));
    engine.RunFrames(200);
    EXPECT_TRUE(endless.IsActive());
    // 245 frames are 16 whole loops and 5 frames more, so the value is 5 again. A loop count of -1
    // runs until it is killed.
    EXPECT_NEAR(forever, 5.0f, 1e-3f);
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    float stopped = 0.0f, completed = 0.0f;
    Tween a = Linear(stopped, 30.0f, 0.5f).OnComplete(Record("stopped"));
    Tween b = Linear(completed, 30.0f, 0.5f).OnComplete(Record("completed"));
    engine.RunFrames(10);
    a.Kill();
    b.Kill(true);
    // Ten of 30 frames at 1 per frame. A plain Kill leaves the value there and does not call
    // OnComplete.
    EXPECT_NEAR(stopped, 10.0f, 1e-4f);
    EXPECT_EQ(completed, 30.0f) << "at once, not at the next frame";
    EXPECT_THAT(events, ElementsAre("completed@10"));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // The tween has already ended, so completing it again must not log a second "completed".
    b.Kill(true);
    engine.RunFrames(30);
    EXPECT_NEAR(stopped, 10.0f, 1e-4f);
    EXPECT_THAT(events, ElementsAre("completed@10"));
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    engine::Transform& t = engine.scene().CreateObject("box").transform();
    t.SetLocalScale(Vec3(2.0f));
    float x = 1.0f;
    Tween punch = Tweens::PunchScale(t, Vec3(1.0f), 0.5f).OnComplete(Record("punch"));
    Linear(x, 4.0f, 0.5f).SetDelay(1.0f).OnComplete(Record("to")).Kill(true);
    // No frame has run, so the punch has not yet read the scale. If it completed without doing so,
    // it would have no start to return to and the scale of 2 would be lost.
    punch.Kill(true);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(t.localScale(), Vec3(2.0f)) << "a punch ends where it started";
    // Both complete inside their Kill calls, in call order and in frame 0; the one second delay is
    // skipped.
    EXPECT_THAT(events, ElementsAre("to@0", "punch@0"));
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusesItsPlace) {
    float x = 0.0f, y = 0.0f;
    // Ends in its first update, which frees its place for the next tween made.
    Tween old = Linear(x, 1.0f, 0.0f);
    engine.Step();
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Linear(y, 30.0f, 0.5f);
    old.Kill();
    // If the stale handle reached the fresh tween, the Kill would end it, or the delay would hold
    // y at 0 rather than 1 after the next frame.
    old.SetDelay(5.0f).OnComplete(Record("old"));
    engine.Step();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    EXPECT_NE(old, fresh);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndMakeTweensSafely) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f, e = 0.0f;
    // Declared before they are assigned, because the setters refer to the handles by reference and
    // use them only once the tweens run.
    Tween ta, tb;
    // A setter that kills its own tween.
    ta = Tweens::To([&] { return a; },
                    [&](float v) {
                        a = v;
                        // The value rises by 1 a frame, so the tween kills itself in frame 3 and a
                        // stays at 3.
                        if (v >= 3.0f) ta.Kill();
                    },
                    30.0f, 0.5f)
             .SetEase(Ease::Linear);
    // A setter that completes its own tween: the end value is set from inside it.
    tb = Tweens::To([&] { return b; },
                    [&](float v) {
                        b = v;
                        // Completing calls this same setter again with 10, and the upper bound
                        // keeps that inner call from completing once more. The value grows by a
                        // third a frame, so 2.5 is first passed in frame 8.
                        if (v >= 2.5f && v < 10.0f) tb.Kill(true);
                    },
                    10.0f, 0.5f)
             .SetEase(Ease::Linear)
             .OnComplete(Record("b"));
    // An OnComplete that kills a tween, completes itself again and makes another.
    Tween td = Linear(d, 30.0f, 0.5f);
    // Must exist before the assignment below, since the callback captures it by reference in order
    // to complete its own tween.
    Tween tc;
    tc = Linear(c, 1.0f, 2.0f / 60.0f).OnComplete([&] {
        td.Kill();
        tc.Kill(true);
        Linear(e, 30.0f, 0.5f);
        Record("c")();
    });
    engine.RunFrames(40);
    // One update per frame means each of these values shows the frame in which its tween was
    // ended.
    EXPECT_NEAR(a, 3.0f, 1e-4f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_NEAR(d, 2.0f, 1e-4f) << "killed in frame 2, after its own update";
    EXPECT_EQ(e, 30.0f) << "made in frame 2, runs frames 3 to 32";
    // A single "c" shows that the Kill(true) made from inside the OnComplete did not run the
    // callback again.
    EXPECT_THAT(events, ElementsAre("c@2", "b@8"));
    EXPECT_EQ(engine.Get<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, ATweenEndsSilentlyWhenItsTargetIsDestroyed) {
    engine::GameObject& object = engine.scene().CreateObject("panel");
    Gauge& gauge = object.AddComponent<Gauge>();
    engine::CanvasGroup& group = object.AddComponent<engine::CanvasGroup>();
    engine::GameObject& other = engine.scene().CreateObject("other");
    // This one reaches the component directly; only its binding keeps it from freed memory.
    Tween raw = Tweens::To([&gauge] { return gauge.value; }, [&gauge](float v) { gauge.value = v; }, 1.0f, 1.0f, &gauge)
                    .OnComplete(Record("raw"));
    // This tween is bound to the group and the next one to the transform, so removing the group
    // alone must end this one and leave the move running.
    Tween fade = Tweens::Fade(group, 0.0f, 1.0f).OnComplete(Record("fade"));
    Tween move = Tweens::Move(object.transform(), Vec3(5.0f), 1.0f).OnComplete(Record("move"));
    Tweens::Move(other.transform(), Vec3(5.0f), 1.0f).OnComplete(Record("bystander"));

    engine.RunFrames(10);
    engine.scene().Destroy(group);
    // Destroy takes effect when the frame ends, so the checks need this step in between.
    engine.Step();  // destroyed at the end of this frame
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());

    // Takes the gauge and the transform along, which ends the raw tween and the move without
    // calling their OnComplete.
    engine.scene().Destroy(object);
    engine.Step();
    EXPECT_FALSE(raw.IsActive());
    EXPECT_FALSE(move.IsActive());
    engine.RunFrames(60);
    // 72 frames have passed, more than the 60 that each tween here lasts, so any that had survived
    // its target would have logged by now.
    EXPECT_THAT(events, ElementsAre("bystander@60"));
    EXPECT_EQ(other.transform().position(), Vec3(5.0f));
    EXPECT_EQ(engine.Get<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfKillsOnlyThatTargetsTweens) {
    engine::GameObject& a = engine.scene().CreateObject("a");
    engine::GameObject& b = engine.scene().CreateObject("b");
    engine::CanvasGroup& group = a.AddComponent<engine::CanvasGroup>();
    Tween moveA = Tweens::MoveLocal(a.transform(), Vec3(1.0f), 0.5f);
    Tween scaleA = Tweens::Scale(a.transform(), Vec3(2.0f), 0.5f);
    Tween fadeA = Tweens::Fade(group, 0.0f, 0.5f).OnComplete(Record("fade"));
    Tween moveB = Tweens::MoveLocal(b.transform(), Vec3(1.0f), 0.5f);

    // Tweens are matched by the component they were made for, so the move and the scale go
    // together while the fade on the same object stays.
    Tweens::KillTweensOf(a.transform());
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(fadeA.IsActive()) << "the group is its own target";
    EXPECT_TRUE(moveB.IsActive());
    Tweens::KillTweensOf(group, true);
    // With true the tweens are completed in the call itself: the alpha is at its end and the
    // callback logged before any frame runs.
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_THAT(events, ElementsAre("fade@0"));

    engine.RunFrames(30);
    // Killed before their first update, so neither position nor scale has moved from its default.
    EXPECT_EQ(a.transform().localPosition(), Vec3(0.0f));
    EXPECT_EQ(a.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(b.transform().localPosition(), Vec3(1.0f));
}

TEST_F(TweenTest, TransformTweensReachTheirWorldAndLocalTargets) {
    engine::GameObject& parent = engine.scene().CreateObject("parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    engine::Transform& child = engine.scene().CreateObject("child", &parent.transform()).transform();
    engine::Transform& local = engine.scene().CreateObject("local", &parent.transform()).transform();
    // Move aims at a world position although the child has a parent at x = 10. It starts from
    // (10,0,0) in the world and ends at (-10,2,0) in local terms.
    Tweens::Move(child, {0.0f, 2.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveLocal(local, {1.0f, 2.0f, 3.0f}, 0.5f);
    Tweens::Scale(local, {3.0f, 3.0f, 3.0f}, 0.25f).SetEase(Ease::Linear);
    float fx = 0.0f;
    Vec3 v(0.0f);
    // The vector overload of To: all three parts share one progress, so half the time gives (1.5,
    // 3, 4.5).
    Tweens::To([&] { return v; }, [&](const Vec3& p) { v = p; }, Vec3(3.0f, 6.0f, 9.0f), 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return fx; }, [&](float p) { fx = p; }, 2.0f, 0.5f);
    engine.RunFrames(15);
    ExpectVec(child.position(), {5.0f, 1.0f, 0.0f});
    ExpectVec(v, {1.5f, 3.0f, 4.5f});
    engine.RunFrames(15);
    ExpectVec(child.position(), {0.0f, 2.0f, 0.0f});
    ExpectVec(child.localPosition(), {-10.0f, 2.0f, 0.0f});
    EXPECT_EQ(local.localPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(local.localScale(), Vec3(3.0f));
    EXPECT_EQ(v, Vec3(3.0f, 6.0f, 9.0f));
    EXPECT_EQ(fx, 2.0f);
}

TEST_F(TweenTest, FadesChangeOnlyTheAlpha) {
    engine::GameObject& object = engine.scene().CreateObject("ui");
    engine::UiImage& image = object.AddComponent<engine::UiImage>();
    engine::UiText& text = object.AddComponent<engine::UiText>();
    engine::CanvasGroup& group = object.AddComponent<engine::CanvasGroup>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    text.color = {0.9f, 0.8f, 0.7f, 0.0f};
    group.alpha = 0.0f;
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(text, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear);
    engine.RunFrames(15);
    // Red, green and blue are compared without tolerance, because a fade must leave them untouched
    // rather than write back near values.
    EXPECT_EQ(image.color.r, 0.2f);
    EXPECT_EQ(image.color.g, 0.4f);
    EXPECT_EQ(image.color.b, 0.6f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_EQ(image.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(text.color, (engine::Color{0.9f, 0.8f, 0.7f, 1.0f}));
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(TweenTest, PunchScaleSwingsByThePunchAndReturnsExactlyToTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
        float lowest;  // in punches below the start
    };
    // The lowest point scales with the punch of 0.5: a `lowest` of -0.5 means 2 - 0.25 = 1.75.
    // With elasticity 0 the scale never goes under its start.
    const Case cases[] = {{1, 1.0f, -1.0f}, {1, 0.5f, -0.5f}, {3, 1.0f, -0.889f}, {3, 0.0f, 0.0f}, {10, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + ", elasticity " + std::to_string(c.elasticity));
        engine::Transform& t = engine.scene().CreateObject("box").transform();
        // The punch is along x only, so y and z start at 1 and must stay there throughout.
        t.SetLocalScale({2.0f, 1.0f, 1.0f});
        // 2 s: the first peak, at a quarter of the first swing, falls on a frame.
        Tween punch = Tweens::PunchScale(t, {0.5f, 0.0f, 0.0f}, 2.0f, c.vibrato, c.elasticity);
        float highest = 2.0f, lowest = 2.0f;
        int swingsOut = 0;
        bool above = false;
        // Two seconds are 120 frames. The loop covers 119 of them so that the tween can be seen
        // active just before the step that ends it.
        for (int frame = 1; frame < 120; ++frame) {
            engine.Step();
            const float x = t.localScale().x;
            highest = std::max(highest, x);
            lowest = std::min(lowest, x);
            // Counts the moments of rising above the start, not the frames spent there, which
            // gives one per outward swing. The small margin keeps rounding noise around 2 from
            // counting.
            if (!above && x > 2.0f + 1e-3f) ++swingsOut;
            above = x > 2.0f + 1e-3f;
            EXPECT_EQ(t.localScale().y, 1.0f);
        }
        EXPECT_TRUE(punch.IsActive());
        engine.Step();
        EXPECT_FALSE(punch.IsActive());
        EXPECT_EQ(t.localScale(), Vec3(2.0f, 1.0f, 1.0f)) << "exactly the start scale";
        EXPECT_NEAR(highest, 2.5f, 1e-4f) << "the first swing peaks at start + punch";
        EXPECT_EQ(swingsOut, c.vibrato);
        if (c.elasticity == 0.0f) {
            EXPECT_GE(lowest, 2.0f) << "never below the start";
        } else {
            // The tolerance is wider than for the peak, as the lowest point need not fall on a
            // frame.
            EXPECT_NEAR(lowest, 2.0f + 0.5f * c.lowest, 0.05f);
        }
    }
}

TEST_F(TweenTest, ASequencePlaysItsStepsInOrderWithCallbacksOnTheirFrame) {
    engine::CanvasGroup& group = engine.scene().CreateObject("ui").AddComponent<engine::CanvasGroup>();
    engine::Transform& mover = engine.scene().CreateObject("mover").transform();
    Tween fade = Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Record("faded"));
    Tween move = Tweens::Move(mover, {3.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(Record("moved"));
    Tween sequence = Tweens::Sequence()
                         .Append(fade)
                         .AppendInterval(0.25f)
                         .AppendCallback(Record("callback"))
                         .Append(move)
                         .OnComplete(Record("sequence"));
    // The expected frames add up from the steps: the fade ends at 30, the interval at 45 and the
    // move at 75.
    engine.RunFrames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(mover.position(), Vec3(0.0f)) << "a step does not run on its own";
    engine.RunFrames(25);
    // Frame 40, five before the interval ends. The move reads its start only when its turn comes,
    // so it has 2 units left to cover, not 3.
    mover.SetPosition({1.0f, 0.0f, 0.0f});  // in the interval: the move starts from here
    engine.RunFrames(5);
    EXPECT_THAT(events, ElementsAre("faded@30", "callback@45"));
    EXPECT_EQ(mover.position(), Vec3(1.0f, 0.0f, 0.0f));
    engine.Step();
    // Frame 46 is the first of the move's 30 frames, so a thirtieth of the 2 units has been
    // covered.
    ExpectVec(mover.position(), {1.0f + 2.0f / 30.0f, 0.0f, 0.0f});
    EXPECT_TRUE(sequence.IsActive());
    engine.RunFrames(40);
    // The last step's own callback comes before that of the sequence, both in frame 75.
    EXPECT_THAT(events, ElementsAre("faded@30", "callback@45", "moved@75", "sequence@75"));
    EXPECT_EQ(mover.position(), Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(engine.Get<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, AJoinedStepRunsWithTheStepBeforeIt) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tweens::Sequence()
        .Append(Linear(a, 30.0f, 0.5f).OnComplete(Record("a")))
        .Join(Linear(b, 60.0f, 1.0f).OnComplete(Record("b")))
        .Append(Linear(c, 30.0f, 0.5f).OnComplete(Record("c")))
        .OnComplete(Record("sequence"));
    engine.Step();
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    // Both move from the first frame on: a by 30/30 and b by 60/60.
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    engine.RunFrames(59);
    // Frame 60, in which b ends. The step on a ended 30 frames earlier, but that does not let c
    // begin.
    EXPECT_NEAR(c, 0.0f, 1e-4f) << "the next step waits for the longer of the two";
    engine.Step();
    EXPECT_NEAR(c, 1.0f, 1e-4f);
    engine.RunFrames(40);
    EXPECT_THAT(events, ElementsAre("a@30", "b@60", "c@90", "sequence@90"));
}

TEST_F(TweenTest, SequencesNestAndKeepTheirStepsDelays) {
    float a = 0.0f;
    engine::TweenSequence inner = Tweens::Sequence().AppendCallback(Record("inner start"));
    // The returned handle is dropped, yet both steps are in `inner` afterwards: the calls change
    // the sequence itself, not a copy.
    inner.AppendInterval(0.25f).AppendCallback(Record("inner end"));
    Tweens::Sequence()
        .AppendInterval(0.25f)
        .Append(inner)
        .Append(Linear(a, 1.0f, 0.25f).SetDelay(0.5f).OnComplete(Record("delayed")))
        .OnComplete(Record("outer"));
    engine.RunFrames(100);
    // The outer interval ends at 15 and the inner one at 30. Then come 30 frames of delay, kept
    // although the tween is now a step, and 15 of movement, which makes 75.
    EXPECT_THAT(events, ElementsAre("inner start@15", "inner end@30", "delayed@75", "outer@75"));
}

TEST_F(TweenTest, KillingASequenceKillsItsSteps) {
    float a = 0.0f, b = 0.0f;
    Tween first = Linear(a, 30.0f, 0.5f).OnComplete(Record("a"));
    Tween second = Linear(b, 30.0f, 0.5f).OnComplete(Record("b"));
    Tween sequence =
        Tweens::Sequence().Append(first).AppendCallback(Record("callback")).Append(second).OnComplete(Record("seq"));
    engine.RunFrames(10);
    sequence.Kill();
    // The first step was running and the second still waiting for its turn; both handles go
    // inactive with the sequence.
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    engine.RunFrames(100);
    EXPECT_NEAR(a, 10.0f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    // Not even the callback step is logged, since a plain Kill plays none of what was left.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine.Get<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, CompletingASequencePlaysEveryStepToItsEndInOrder) {
    float a = 0.0f, b = 0.0f;
    Tween sequence = Tweens::Sequence()
                         .Append(Linear(a, 30.0f, 0.5f).OnComplete(Record("a")))
                         .AppendCallback(Record("callback"))
                         .Append(Linear(b, 30.0f, 0.5f).OnComplete(Record("b")))
                         .OnComplete(Record("seq"));
    engine.RunFrames(10);
    // Runs through the remaining steps inside this call, including the one that had not started,
    // so all four events carry frame 10.
    sequence.Kill(true);
    EXPECT_EQ(a, 30.0f);
    EXPECT_EQ(b, 30.0f);
    EXPECT_THAT(events, ElementsAre("a@10", "callback@10", "b@10", "seq@10"));
    engine.RunFrames(60);
    // Nothing is played a second time in later frames.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenTest, OnlyFreshTweensJoinASequence) {
    float running = 0.0f, fresh = 0.0f;
    Tween alreadyRunning = Linear(running, 30.0f, 0.5f);
    // One frame is enough to make the tween a running one, which Append below then leaves out.
    engine.Step();
    engine::TweenSequence outer = Tweens::Sequence();
    engine::TweenSequence inner = Tweens::Sequence().Append(Linear(fresh, 30.0f, 0.5f));
    outer.Append(alreadyRunning).Append(inner);
    inner.Append(outer);  // would put the outer sequence inside itself
    outer.OnComplete(Record("outer"));
    engine.RunFrames(30);
    EXPECT_EQ(running, 30.0f) << "it kept running on its own";
    // The fresh tween first moves in frame 2 and needs 30 frames, which gives 31. Had the running
    // tween joined, the sequence would have lasted longer.
    EXPECT_THAT(events, ElementsAre("outer@31")) << "the outer sequence holds only the inner one";
    EXPECT_EQ(fresh, 30.0f);
}

// Uses TEST rather than the fixture, because the fixture would create the engine that this test
// needs to be absent.
TEST(TweenWithoutEngine, CreationGivesAnInactiveHandleThatIgnoresEverything) {
    ASSERT_EQ(engine::Engine::CurrentOrNull(), nullptr);
    float x = 0.0f;
    bool called = false;
    Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::InQuad).OnComplete([&] {
        called = true;
    });
    EXPECT_FALSE(t.IsActive());
    // Even a completing Kill has nothing to act on here: it neither sets x nor calls OnComplete.
    t.Kill(true);
    EXPECT_FALSE(Tweens::Sequence().Append(t).AppendInterval(1.0f).IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(x, 0.0f);
}

}  // namespace
