/*
 * Runs a TransitionScreen inside a UiRig and checks its fade in, hold and fade out by the image's
 * alpha, the reported state and three static events. The tests step a frame before they open the
 * screen through ScreenManager, so that the rig's components are awake by then. Most of them also
 * keep a TransitionLog, which stamps an event with the game time at the moment it is raised. Phase
 * lengths are then checked against a start time read just after the transition began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/UiRig.h"

namespace {

using State = TransitionScreen::TransitionState;

// Records when each of the three events is raised, in game seconds.
struct TransitionLog {
    // Kept in the order of raising, so the tests can check sequence and count as well as times.
    std::vector<std::pair<std::string, double>> events;
    engine::Engine& engine;
    // The delegates are members because the destructor has to remove the same ones the constructor
    // added. They capture this, so a log must stay where it was built.
    engine::Delegate<void()> fadeIn = [this] { Note("fade in"); };
    engine::Delegate<void()> hold = [this] { Note("hold"); };
    engine::Delegate<void()> done = [this] { Note("complete"); };

    explicit TransitionLog(engine::Engine& e) : engine(e) {
        TransitionScreen::OnFadeInComplete += fadeIn;
        TransitionScreen::OnHoldDurationComplete += hold;
        TransitionScreen::OnTransitionComplete += done;
    }
    // The events are static and outlive the log; a delegate left behind would call into a dead
    // object in a later test.
    ~TransitionLog() {
        TransitionScreen::OnFadeInComplete -= fadeIn;
        TransitionScreen::OnHoldDurationComplete -= hold;
        TransitionScreen::OnTransitionComplete -= done;
    }
    void Note(const char* what) { events.emplace_back(what, engine.time().time); }
};

float Alpha(UiRig& ui) { return ui.transition->gameObject().GetComponent<engine::UiImage>()->color.a; }

TEST(TransitionScreen, FadesInHoldsAndFadesOutRaisingItsEventsInOrderThenCloses) {
    UiRig ui;
    ui.Frames(1);
    TransitionLog log(ui.engine);
    ui.screens->ShowScreen(eScreen::Transition, false);  // the rig's defaults: 1 s each
    ui.Frames(10);
    // Starting again begins from scratch, from the image as it is now.
    ui.transition->StartTransition(1.0f, 1.0f, 1.0f);
    // Read after the restart, so the ten frames of the first run do not count.
    const double start = ui.engine.time().time;
    EXPECT_LT(Alpha(ui), 0.1f) << "the image starts nearly transparent";
    EXPECT_EQ(ui.transition->GetCurrentState(), State::FadingIn);

    // Takes a state only when it differs from the last one, so the expected list has four entries
    // however many frames a phase lasts.
    std::vector<State> seen;
    float previous = -1.0f;
    bool rising = true;
    while (ui.engine.time().time - start < 3.5) {
        ui.Frames(1);
        if (seen.empty() || seen.back() != ui.transition->GetCurrentState()) {
            seen.push_back(ui.transition->GetCurrentState());
        }
        if (ui.transition->GetCurrentState() == State::FadingIn) {
            rising = rising && Alpha(ui) >= previous;
            previous = Alpha(ui);
        }
        if (ui.transition->GetCurrentState() == State::Holding) {
            EXPECT_FLOAT_EQ(Alpha(ui), 1.0f);
        }
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(seen, (std::vector{State::FadingIn, State::Holding, State::FadingOut, State::Idle}));
    ASSERT_EQ(log.events.size(), 3u);
    const char* const names[] = {"fade in", "hold", "complete"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log.events[i].first, names[i]);
        // With phases of 1 s the events are due at 1, 2 and 3 s; the 0.1 leaves room for whole
        // frames.
        EXPECT_NEAR(log.events[i].second - start, i + 1.0, 0.1) << names[i];
    }
    EXPECT_FALSE(ui.transition->IsOpen()) << "the screen closes at the end";
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
}

TEST(TransitionScreen, KeepsToRealTimeWhileTheGameRunsSlowed) {
    UiRig ui;
    ui.Frames(1);
    TransitionLog log(ui.engine);
    // At this scale 1.5 real seconds are only 0.375 game seconds. A transition counting game time
    // would need 6 real seconds and run into the loop's limit of 5.
    ui.engine.time().scale = 0.25;  // a kill's slow motion
    ui.screens->ShowScreen(eScreen::Transition, false, {0.5f, 0.5f, 0.5f});
    const double start = ui.engine.time().unscaledTime;
    while (log.events.size() < 3 && ui.engine.time().unscaledTime - start < 5.0) ui.Frames(1);
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_NEAR(ui.engine.time().unscaledTime - start, 1.5, 0.05) << "real seconds, not game seconds";
    ui.engine.time().scale = 1.0;
}

TEST(TransitionScreen, OpeningWithDurationsUsesThemAndClosingMidwayStopsEverything) {
    UiRig ui;
    ui.Frames(1);
    TransitionLog log(ui.engine);
    // The string stands where the fade-out duration goes; the two numbers before it must still
    // take effect.
    ui.screens->ShowScreen(eScreen::Transition, false, {0.25f, 2.0f, std::string("not a duration")});
    const double start = ui.engine.time().time;
    ui.Seconds(0.5);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_NEAR(log.events[0].second - start, 0.25, 0.05);
    EXPECT_EQ(ui.transition->GetCurrentState(), State::Holding);

    ui.screens->HideScreen(eScreen::Transition, false);
    EXPECT_EQ(ui.transition->GetCurrentState(), State::Idle);
    EXPECT_FLOAT_EQ(Alpha(ui), 0.0f);
    // The hold would have ended at 2.25 s, so this wait would catch a timer left running.
    ui.Seconds(3.0);
    EXPECT_EQ(log.events.size(), 1u) << "no event after the screen closed";
}

TEST(TransitionScreen, StartingAgainDuringAFadeStopsTheOldFadeWithIt) {
    UiRig ui;
    ui.Frames(1);
    ui.screens->ShowScreen(eScreen::Transition, false);
    ui.transition->StartTransition(1.0f, 1.0f, 1.0f);
    // One second of fade in and one of hold leave 0.1 s spent in the fade out.
    ui.Seconds(2.1);
    ASSERT_EQ(ui.transition->GetCurrentState(), State::FadingOut);
    // The new fade in is short, so its hold falls where the old fade out would still run.
    ui.transition->StartTransition(0.1f, 1.0f, 0.1f);
    int holdingFrames = 0;
    for (int i = 0; i < 90; ++i) {
        ui.Frames(1);
        if (ui.transition->GetCurrentState() != State::Holding) continue;
        ++holdingFrames;
        EXPECT_FLOAT_EQ(Alpha(ui), 1.0f) << "frame " << i << " of the new transition";
    }
    // The alpha check runs only in holding frames, so without this count the test would pass if
    // the hold never came.
    EXPECT_GT(holdingFrames, 30);
}

TEST(TransitionScreen, WithoutAnImageNothingRuns) {
    UiRig ui;
    // Removed before the first frame, the one on which the rig's components wake.
    engine::Destroy(*ui.transition->gameObject().GetComponent<engine::UiImage>());
    ui.Frames(1);
    TransitionLog log(ui.engine);
    ui.screens->ShowScreen(eScreen::Transition, false);
    ui.transition->StartTransition(0.1f, 0.1f, 0.1f);
    ui.Seconds(1.0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(ui.transition->GetCurrentState(), State::Idle);
}

}  // namespace
