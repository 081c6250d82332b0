/*
 * Steps an engine through frames of 1/60 s to check how game time, real time and fixed steps
 * relate, and feeds a bare TimeState frame lengths that no normal frame has.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

namespace {

struct FixedCounter : engine::Component {
    int steps = 0;
    float deltaSeen = 0.0f;

protected:
    void FixedUpdate() override {
        ++steps;
        deltaSeen = engine::Time::Delta();
    }
};

TEST(Time, FixedStepsFollowScaledTime) {
    engine::Engine engine;
    FixedCounter& counter = engine.scene().CreateObject("c").AddComponent<FixedCounter>();
    engine.RunFrames(60);  // one second
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.deltaSeen, 0.02f) << "inside a fixed step the delta is the fixed step";

    engine::Time::SetScale(0.0f);
    engine.RunFrames(60);
    // At scale 0 no game time builds up, so a further 60 frames add no fixed step.
    EXPECT_EQ(counter.steps, 50);

    engine::Time::SetScale(1.0f);
    engine::Time::SetFixedDelta(0.01f);
    engine.RunFrames(60);
    // One second at a 0.01 s step adds 100 steps to the 50 already counted.
    EXPECT_EQ(counter.steps, 150);
}

TEST(Time, ScaleChangesGameTimeButNotRealTime) {
    engine::Engine engine;
    engine::Time::SetScale(0.5f);
    engine.RunFrames(60);
    EXPECT_NEAR(engine::Time::Elapsed(), 0.5, 1e-9);
    EXPECT_NEAR(engine::Time::RealElapsed(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(engine::Time::Delta(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDelta(), 1.0f / 60.0f);
    EXPECT_EQ(engine::Time::FrameCount(), 60u);

    engine::Time::SetScale(-3.0f);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    engine::Time::SetFixedDelta(0.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), 0.02f);
}

TEST(Time, AStalledFrameIsClampedSoGameTimeDoesNotLeap) {
    engine::TimeState t;
    t.BeginFrame(5.0);
    // A 5 s frame is cut to maxDelta and a negative one becomes 0, yet both are counted as frames.
    EXPECT_DOUBLE_EQ(t.unscaledDelta, t.maxDelta);
    t.BeginFrame(-1.0);
    EXPECT_DOUBLE_EQ(t.unscaledDelta, 0.0);
    EXPECT_EQ(t.frame, 2u);
}

}  // namespace
