/*
 * Tests time-based value and scale animations, a linear easing function and a breadth-first search
 * for a named child. The animations are routines that take their first step inside the starting
 * call and then one step per engine frame, so the tests count frames at 1/60 s and compare the
 * recorded values. Callbacks write into records owned by the test, and completion is observed
 * through a separate callback. The search tests use a small fixed tree in which a depth-first
 * search would give a different answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "game/core/Bounce.h"
#include "game/core/Easing.h"
#include "game/core/RoutineHost.h"
#include "game/core/TolvarTools.h"
#include "game/core/TransformDeepChildExtension.h"
#include "tests/support/VectorExpect.h"

namespace {

using TolvarLibrary::Core::RoutineHost;
using TolvarLibrary::Core::TolvarTools;

// An engine one frame in, so routines started now see a real frame time (1/60 s).
class ToolsTest : public testing::Test {
protected:
    ToolsTest() { engine.Step(); }

    // Steps until `done` holds after a frame, at most `limit` frames; the frames it took.
    template <class Done>
    int StepUntil(Done done, int limit = 200) {
        int frames = 0;
        do {
            engine.Step();
            ++frames;
        } while (!done() && frames < limit);
        return frames;
    }

    engine::Engine engine;
};

// What an interpolation reported and when it completed.
struct InterpRecord {
    std::vector<float> values;
    std::uint64_t lastReportFrame = 0;
    std::uint64_t completedFrame = 0;
    int completions = 0;

    // The returned callbacks hold a pointer to this record, so it has to stay in place for as long
    // as the routine may call them.
    auto Callback() {
        return [this](float value) {
            values.push_back(value);
            lastReportFrame = engine::Time::FrameCount();
        };
    }
    auto OnComplete() {
        return [this] {
            ++completions;
            completedFrame = engine::Time::FrameCount();
        };
    }
};

TEST_F(ToolsTest, InterpRisesToExactlyTheEndValueAndCompletesOneFrameLater) {
    InterpRecord record;
    engine::RoutineHandle handle =
        TolvarTools::Interp(record.Callback(), 0.0f, 10.0f, 1.0f, 0.0f,
                            TolvarLibrary::Core::EasingTools::Easing::EaseLinear, record.OnComplete());
    EXPECT_TRUE(handle.IsRunning());
    StepUntil([&] { return record.completions > 0; });

    ASSERT_EQ(record.completions, 1);
    // Sixty steps of 1/60 s make one second, but rounding in the sum can leave it just short and
    // need one more step.
    ASSERT_GE(record.values.size(), 60u);
    EXPECT_LE(record.values.size(), 61u);
    // The first report comes from within the Interp call and already includes one frame of
    // progress: 10 / 60, about 0.167.
    EXPECT_NEAR(record.values.front(), 10.0f / 60.0f, 1e-4f);
    // is_sorted fails when the comparison holds for a value and the one before it, so less_equal
    // also rejects equal neighbours and demands a strict rise.
    EXPECT_TRUE(std::is_sorted(record.values.begin(), record.values.end(), std::less_equal<>())) << "values only rise";
    EXPECT_EQ(record.values.back(), 10.0f);
    EXPECT_LT(record.values[record.values.size() - 2], 10.0f) << "the end value comes once";
    EXPECT_EQ(record.completedFrame, record.lastReportFrame + 1);
    EXPECT_FALSE(handle.IsRunning());

    engine.RunFrames(10);
    EXPECT_EQ(record.completions, 1);
    EXPECT_EQ(record.values.back(), 10.0f);
}

TEST_F(ToolsTest, InterpWithoutEaseMethodIsLinear) {
    InterpRecord record;
    TolvarTools::Interp(record.Callback(), 4.0f, 2.0f, 0.5f);
    engine.RunFrames(15);
    // One value comes from the call itself and fifteen from the frames.
    ASSERT_EQ(record.values.size(), 16u);
    // One frame is 1/30 of the half second, and the range runs downwards by 2, so the first value
    // is about 3.933. Index 14 is the fifteenth step, at 0.25 s.
    EXPECT_NEAR(record.values[0], 4.0f - 2.0f / 30.0f, 1e-4f);
    EXPECT_NEAR(record.values[14], 3.0f, 1e-4f) << "halfway after a quarter second";
}

TEST_F(ToolsTest, InterpKeepsAnOvershootingEaseWithinTheRange) {
    InterpRecord record;
    // At t = 0.1 this gives -0.7, which has to be held at 2. It reaches 1 at t = 2/3, so the value
    // sits at 6 for the last third while time still runs on.
    const auto overshoot = [](float t) { return 3.0f * t - 1.0f; };  // below 0 early, above 1 late
    TolvarTools::Interp(record.Callback(), 2.0f, 6.0f, 1.0f, 0.0f, overshoot, record.OnComplete());
    StepUntil([&] { return record.completions > 0; });

    ASSERT_EQ(record.completions, 1);
    EXPECT_EQ(*std::min_element(record.values.begin(), record.values.end()), 2.0f);
    EXPECT_EQ(*std::max_element(record.values.begin(), record.values.end()), 6.0f);
    EXPECT_GE(record.values.size(), 60u) << "progress, not the eased value, decides the end";
}

TEST_F(ToolsTest, InterpReportsNothingBeforeItsDelay) {
    InterpRecord record;
    TolvarTools::Interp(record.Callback(), 0.0f, 1.0f, 0.1f, 0.5f, {}, record.OnComplete());
    engine.RunSeconds(0.45);
    EXPECT_TRUE(record.values.empty());
    StepUntil([&] { return record.completions > 0; });
    EXPECT_EQ(record.completions, 1);
    ASSERT_FALSE(record.values.empty());
    // A 0.1 s run takes about 1/6 per frame. A larger first value would mean that time spent in
    // the delay had been counted as progress.
    EXPECT_LT(record.values.front(), 0.5f) << "starts from the start once the delay is over";
    EXPECT_EQ(record.values.back(), 1.0f);
}

TEST_F(ToolsTest, InterpOfZeroDurationReportsTheEndValueOnItsFirstFrame) {
    InterpRecord record;
    TolvarTools::Interp(record.Callback(), 3.0f, 8.0f, 0.0f, 0.0f, {}, record.OnComplete());
    // The end value arrives before any Step, but completion still waits for the next frame, as
    // with a normal duration.
    EXPECT_EQ(record.values, std::vector<float>{8.0f});
    EXPECT_EQ(record.completions, 0);
    engine.Step();
    EXPECT_EQ(record.values, std::vector<float>{8.0f});
    EXPECT_EQ(record.completions, 1);
}

TEST_F(ToolsTest, StoppingTheHostRoutineAbandonsAnInterpWithoutCompleting) {
    InterpRecord record;
    engine::RoutineHandle handle =
        TolvarTools::Interp(record.Callback(), 0.0f, 1.0f, 0.2f, 0.0f, {}, record.OnComplete());
    engine.RunFrames(3);
    RoutineHost::StopOne(handle);
    // The count is taken after the stop, so a single later report would show up as a difference.
    const std::size_t reported = record.values.size();
    engine.RunFrames(30);
    EXPECT_EQ(record.values.size(), reported);
    EXPECT_EQ(record.completions, 0);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(ToolsTest, CounterBounceShowsItsPeakAtOnceAndSettlesWithinATwentiethOfASecond) {
    engine::GameObject& counter = engine.scene().CreateObject("counter");
    int completions = 0;
    // With no time for growing, the peak is applied within this call, and only the 0.05 s return
    // is left to run, about three frames.
    TolvarTools::Bounce(counter.transform(), engine::Vec3(1.4f), 0.0f, 0.05f, 0.0f, {}, [&] { ++completions; });
    testsupport::ExpectNear(counter.transform().localScale(), engine::Vec3(1.4f), 1e-6f);

    std::vector<float> scales;
    const int frames = StepUntil([&] {
        scales.push_back(counter.transform().localScale().x);
        return completions > 0;
    });
    EXPECT_LE(frames, 5) << "about 0.05 s at 60 frames a second";
    // Unlike less_equal, greater accepts equal neighbours, so this rules out only a rise.
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end(), std::greater<>())) << "only shrinks back";
    EXPECT_LT(scales.front(), 1.4f);
    // The comparison is exact because a bounce starts from the scale it finds, so a small error
    // left here would carry into the next one.
    EXPECT_EQ(counter.transform().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(ToolsTest, BounceGoesUpThenBackDownFromTheScaleItFound) {
    engine::GameObject& box = engine.scene().CreateObject("box");
    box.transform().SetLocalScale(engine::Vec3(2.0f));
    int completions = 0;
    TolvarTools::Bounce(box.transform(), engine::Vec3(4.0f), 0.1f, 0.2f, 0.0f, {}, [&] { ++completions; });

    // This first sample already holds one step of growth. Six frames fill 0.1 s, so it is a sixth
    // of the way from 2 to 4, about 2.333.
    std::vector<float> scales{box.transform().localScale().x};
    StepUntil([&] {
        scales.push_back(box.transform().localScale().x);
        return completions > 0;
    });
    ASSERT_EQ(completions, 1);
    EXPECT_NEAR(scales.front(), 2.0f + 2.0f / 6.0f, 1e-4f) << "first step from the current scale";
    const auto peak = std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(*peak, 4.0f, 1e-4f);
    EXPECT_TRUE(std::is_sorted(scales.begin(), peak)) << "phase one rises";
    EXPECT_TRUE(std::is_sorted(peak, scales.end(), std::greater<>())) << "phase two falls";
    // Index 0 is the first step, so six steps put the peak at index 5. The upper bound leaves room
    // for rounding.
    const auto rising = peak - scales.begin();
    EXPECT_GE(rising, 5);
    EXPECT_LE(rising, 7);
    ASSERT_NE(peak + 1, scales.end());
    EXPECT_LT(*(peak + 1), *peak) << "phase two takes its first step in the frame phase one ends";
    // This count includes the peak itself, the roughly twelve frames of the 0.2 s return and the
    // frame that completes.
    const auto falling = scales.end() - peak;
    EXPECT_GE(falling, 12);
    EXPECT_LE(falling, 16);
    EXPECT_EQ(box.transform().localScale(), engine::Vec3(2.0f)) << "ends exactly where it began";
}

TEST_F(ToolsTest, BounceWaitsForItsDelay) {
    engine::GameObject& box = engine.scene().CreateObject("box");
    TolvarTools::Bounce(box.transform(), engine::Vec3(3.0f), 0.1f, 0.1f, 0.3f);
    engine.RunSeconds(0.25);
    EXPECT_EQ(box.transform().localScale(), engine::Vec3(1.0f));
    // The total is now 0.35 s, which is past the 0.3 s delay but still within the growth phase.
    engine.RunSeconds(0.1);
    EXPECT_GT(box.transform().localScale().x, 1.0f);
}

TEST_F(ToolsTest, BounceEndsQuietlyWhenItsTargetIsDestroyed) {
    engine::GameObject& box = engine.scene().CreateObject("box");
    int completions = 0;
    engine::RoutineHandle handle =
        TolvarTools::Bounce(box.transform(), engine::Vec3(2.0f), 0.2f, 0.2f, 0.0f, {}, [&] { ++completions; });
    // Growth takes about twelve frames here, so the target disappears in the middle of it.
    engine.RunFrames(2);
    engine::Destroy(box);
    engine.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    engine.RunFrames(40);
    EXPECT_EQ(completions, 0);
}

TEST_F(ToolsTest, BounceCanStartFromZeroScale) {
    engine::GameObject& box = engine.scene().CreateObject("box");
    box.transform().SetLocalScale(engine::Vec3(2.0f));
    const TolvarLibrary::Core::Actions::Bounce fromZero(box.transform(), engine::Vec3(3.0f), 0.1f, 0.1f, 0.0f, {}, {},
                                                        true);
    EXPECT_EQ(fromZero.startValue, engine::Vec3(0.0f));
    // The scale found on the box is still where the bounce comes to rest. Only the starting point
    // changes to zero.
    EXPECT_EQ(fromZero.value2, engine::Vec3(2.0f));
    RoutineHost::Instance()->StartRoutine(fromZero.Execute());
    EXPECT_NEAR(box.transform().localScale().x, 0.5f, 1e-4f) << "a sixth of the way from 0 to 3";
}

TEST(Easing, EaseLinearPassesEveryValueThroughUnchanged) {
    for (const float x : {-1.0f, 0.0f, 0.25f, 1.0f, 2.5f}) {
        EXPECT_EQ(TolvarLibrary::Core::EasingTools::Easing::EaseLinear(x), x);
    }
}

// root
//   branch
//     target   (deeper)
//     leaf
//   target     (shallow, later sibling)
class DeepChildTest : public testing::Test {
protected:
    engine::Engine engine;
    // Members are built in declaration order, which also sets the sibling order: branch, with its
    // deeper target, is created before the shallow target. A depth-first search from the root
    // would therefore meet the deep one first.
    engine::GameObject& root = engine.scene().CreateObject("root");
    engine::GameObject& branch = engine.scene().CreateObject("branch", &root.transform());
    engine::GameObject& deep = engine.scene().CreateObject("target", &branch.transform());
    engine::GameObject& leaf = engine.scene().CreateObject("leaf", &branch.transform());
    engine::GameObject& shallow = engine.scene().CreateObject("target", &root.transform());
};

TEST_F(DeepChildTest, AShallowMatchWinsOverAnEarlierDeeperOne) {
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root.transform(), "target"), &shallow.transform());
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root.transform(), "leaf"), &leaf.transform());
    // Starting at branch leaves the shallow target outside the search, so the deeper one is found.
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(branch.transform(), "target"), &deep.transform());
}

TEST_F(DeepChildTest, TheParentItselfIsTheFirstCandidate) {
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(branch.transform(), "branch"), &branch.transform());
}

TEST_F(DeepChildTest, NamesMustMatchExactly) {
    // The near misses differ by case, by a missing ending or by a trailing space, so neither
    // folding, prefix matching nor trimming is allowed.
    for (const char* name : {"Target", "targ", "target ", "", "missing"}) {
        EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root.transform(), name), nullptr) << name;
    }
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(leaf.transform(), "branch"), nullptr)
        << "only below the parent";
}

}  // namespace
