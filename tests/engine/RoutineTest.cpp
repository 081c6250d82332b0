/*
 * Checks when routines start, resume and end, counted in frames of an engine that advances 1/60 s
 * per frame. Tests write small coroutines as lambdas, hand them to a component's StartRoutine,
 * step the engine and compare recorded frame numbers or flags. Ending a routine early is tried by
 * stopping it, deactivating or destroying its object, and stopping a routine that awaits it. The
 * lambdas are kept in named variables because a coroutine reaches its captures through the lambda
 * object, which must therefore outlive every resumption.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/runtime/Engine.h"

using engine::Engine;
using engine::Routine;
using engine::RoutineHandle;
using ::testing::ElementsAre;

namespace {

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
protected:
    std::uint64_t Frame() const { return engine.time().frame; }

    Engine engine;  // 1/60 s frames
    engine::GameObject& object = engine.scene().CreateObject("host");
    // The host comes from the object, and the object from the engine's scene, so the three members
    // have to stay in this order.
    Host& host = object.AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitsStretchUnderTimeScaleWhileRealWaitsDoNot) {
    engine::Time::SetScale(0.3f);
    std::optional<std::uint64_t> scaledDone, realDone;
    auto scaled = [&]() -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        scaledDone = engine::Time::FrameCount();
    };
    auto real = [&]() -> Routine {
        co_await engine::WaitForRealSeconds(1.0f);
        realDone = engine::Time::FrameCount();
    };
    host.StartRoutine(scaled());
    host.StartRoutine(real());

    // Both waits start at frame 0. The real one ends after 60 frames; the scaled one gains 0.3/60
    // s per frame and needs 60 / 0.3 = 200. Running 400 leaves room for both.
    engine.RunFrames(400);
    ASSERT_TRUE(realDone && scaledDone);
    EXPECT_EQ(*realDone, 60u) << "one real second at 60 frames per second";
    EXPECT_EQ(*scaledDone, 200u) << "one game second takes 1 / 0.3 real seconds";
}

TEST_F(RoutineTest, RoutineRunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    std::vector<std::uint64_t> frames;
    auto counter = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(engine::Time::FrameCount());
            co_await engine::NextFrame{};
        }
    };
    engine.Step();
    RoutineHandle h = host.StartRoutine(counter());
    EXPECT_THAT(frames, ElementsAre(1u)) << "the first part runs inside StartRoutine";
    EXPECT_TRUE(h.IsRunning());
    // Frames 2 and 3 record their numbers; frame 4 resumes the loop once more, finds i at 3 and
    // ends the routine. Five more frames therefore cover the end as well.
    engine.RunFrames(5);
    EXPECT_THAT(frames, ElementsAre(1u, 2u, 3u));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
    bool open = false;
    std::optional<std::uint64_t> resumed;
    auto waiter = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return open; });
        resumed = engine::Time::FrameCount();
    };
    host.StartRoutine(waiter());
    engine.RunFrames(10);
    EXPECT_FALSE(resumed);
    // Ten frames have passed with the condition false, so the next step is frame 11 and must be
    // the one that resumes.
    open = true;
    engine.Step();
    EXPECT_EQ(resumed, 11u);
}

TEST_F(RoutineTest, DeactivatingTheObjectDropsItsRoutinesForGood) {
    bool fired = false;
    auto delayed = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.5f);
        fired = true;
    };
    RoutineHandle h = host.StartRoutine(delayed());
    // This is halfway through the wait. After reactivation the engine runs a full second, more
    // than the 0.25 s still missing, so a routine that had only been paused would fire.
    engine.RunSeconds(0.25);
    object.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    object.SetActive(true);
    engine.RunSeconds(1.0);
    EXPECT_FALSE(fired);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    bool fired = false;
    auto delayed = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.1f);
        fired = true;
    };
    host.StartRoutine(delayed());
    // Unlike deactivating the object, this leaves the routine alone: the wait of 0.1 s ends within
    // the 0.2 s that follow.
    host.SetEnabled(false);
    engine.RunSeconds(0.2);
    EXPECT_TRUE(fired);
}

TEST_F(RoutineTest, DestroyingTheObjectDropsItsRoutines) {
    bool fired = false;
    auto delayed = [&]() -> Routine {
        co_await engine::NextFrame{};
        // The second wait keeps the routine unfinished in the step that carries out the
        // destruction, so the handle is seen to stop because the object went and not because the
        // body ended.
        co_await engine::NextFrame{};
        fired = true;
    };
    RoutineHandle h = host.StartRoutine(delayed());
    engine::Destroy(object);
    engine.Step();
    EXPECT_FALSE(h.IsRunning());
    engine.RunFrames(3);
    EXPECT_FALSE(fired);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    object.SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body() only creates the coroutine; nothing in it runs until StartRoutine lets it. On
    // an inactive object it is refused, and the handle returned reports that it is not running.
    RoutineHandle h = host.StartRoutine(body());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    int ticks = 0;
    auto ticking = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    };
    RoutineHandle one = host.StartRoutine(ticking());
    RoutineHandle two = host.StartRoutine(ticking());
    engine.Step();
    // Two ticks come from the two starts and two from the step. With one routine stopped, the next
    // step adds a single tick, which makes 5, and after StopAllRoutines the count stays there.
    EXPECT_EQ(ticks, 4);

    host.StopRoutine(one);
    EXPECT_FALSE(one.IsRunning());
    engine.Step();
    EXPECT_EQ(ticks, 5);

    host.StopAllRoutines();
    EXPECT_FALSE(two.IsRunning());
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 5);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndEndsAtItsNextWait) {
    RoutineHandle self;
    int steps = 0;
    auto body = [&]() -> Routine {
        // This wait gives StartRoutine time to return, so that self is assigned before the body
        // uses it.
        co_await engine::NextFrame{};
        ++steps;
        host.StopRoutine(self);
        ++steps;  // still runs: the stop takes effect at the next wait
        co_await engine::NextFrame{};
        ++steps;
    };
    self = host.StartRoutine(body());
    // A copied handle refers to the same routine and must also see it end.
    RoutineHandle copy = self;
    engine.RunFrames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(copy.IsRunning());
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> order;
    auto inner = [&]() -> Routine {
        order.push_back("inner start");
        co_await engine::WaitForSeconds(0.1f);
        order.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        order.push_back("outer start");
        // Awaiting a Routine directly starts it as a child within the same call, which is why
        // "inner start" comes before any frame has run.
        co_await inner();
        order.push_back("outer after " + std::to_string(engine::Time::FrameCount()));
    };
    host.StartRoutine(outer());
    engine.RunSeconds(0.5);
    // 0.1 s at 60 frames per second ends in frame 6; the outer one carries on in that frame.
    EXPECT_THAT(order, ElementsAre("outer start", "inner start", "inner end", "outer after 6"));
}

TEST_F(RoutineTest, StoppingAnOuterRoutineStopsTheRoutineItAwaits) {
    bool innerDone = false;
    auto inner = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.2f);
        innerDone = true;
    };
    auto outer = [&]() -> Routine { co_await inner(); };
    RoutineHandle h = host.StartRoutine(outer());
    // The outer routine and the one it awaits are counted separately, and both must be gone as
    // soon as the outer one is stopped, without waiting for a step.
    EXPECT_EQ(engine.routines().runningCount(), 2u);
    host.StopRoutine(h);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(innerDone);
}

TEST_F(RoutineTest, AwaitingAHandleOfAnIndependentRoutine) {
    Host& other = engine.scene().CreateObject("other").AddComponent<Host>();
    std::optional<std::uint64_t> resumedAt;
    auto slow = []() -> Routine { co_await engine::WaitForSeconds(0.05f); };
    RoutineHandle slowHandle = other.StartRoutine(slow());
    auto waiter = [&, slowHandle]() -> Routine {
        // Waiting on a handle watches a routine started elsewhere and does not take it over. Here
        // it even belongs to another object's component. The wait of 0.05 s is three frames, and
        // the waiter resumes in the frame in which the other one ends.
        co_await engine::WaitForIndependentRoutine(slowHandle);
        resumedAt = engine::Time::FrameCount();
    };
    host.StartRoutine(waiter());
    engine.RunFrames(10);
    ASSERT_TRUE(resumedAt);
    EXPECT_EQ(*resumedAt, 3u);  // 0.05 s is over in frame 3
}

TEST_F(RoutineTest, StoppingTheWaiterOfAnIndependentRoutineLeavesThatRoutineRunning) {
    bool slowDone = false;
    auto slow = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.2f);
        slowDone = true;
    };
    RoutineHandle slowHandle = host.StartRoutine(slow());
    auto waiter = [slowHandle]() -> Routine { co_await engine::WaitForIndependentRoutine(slowHandle); };
    RoutineHandle waiting = host.StartRoutine(waiter());
    // In contrast to a routine awaited directly, one awaited by handle survives when its waiter is
    // stopped.
    host.StopRoutine(waiting);
    EXPECT_TRUE(slowHandle.IsRunning());
    engine.RunSeconds(0.5);
    EXPECT_TRUE(slowDone);
}

}  // namespace
