/*
 * Drives a fresh UiRig through game state changes and direct overlay calls, then reads back which
 * screens are open, whether the game is paused and what was played. State screens follow
 * SetGameState, while overlays are shown and hidden by their eScreen value and can hold the game
 * in Paused until the last one closes. Each test first steps one frame, because the Idle screens
 * open at scene start. Sounds and haptics pile up over a rig's life, so tests take a count
 * beforehand and compare against it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/audio/Haptics.h"
#include "tests/game/ui/UiRig.h"

namespace {

TEST(ScreenManager, TheFirstStatesScreensOpenAtSceneStartAndFollowTheState) {
    UiRig ui;
    ui.Frames(1);
    EXPECT_TRUE(ui.idle->IsOpen());
    EXPECT_TRUE(ui.stateCanvas->activeSelf());
    EXPECT_FALSE(ui.pathSelection->IsOpen());

    ui.game->SetGameState(GameStates::PathSelection);
    EXPECT_FALSE(ui.idle->IsOpen());
    EXPECT_TRUE(ui.pathSelection->IsOpen());
    EXPECT_EQ(ui.screens->m_CurrentScreenGameState, GameStates::PathSelection);
    EXPECT_TRUE(ui.stateCanvas->activeSelf()) << "a state screen is still open on the canvas";
}

TEST(ScreenManager, PausingChangesNoStateScreenAndResumingReopensThePlayingScreens) {
    UiRig ui;
    ui.Frames(1);
    ui.game->SetGameState(GameStates::Playing);
    // Taken after the Playing screen has opened, so its opening sound is already counted and only
    // later sounds show up as a difference.
    const std::size_t sounds = ui.Played().size();

    ui.game->PauseTheGame();
    EXPECT_TRUE(ui.playing->IsOpen());
    EXPECT_EQ(ui.Played().size(), sounds) << "entering Paused opens nothing";

    ui.game->ResumeTheGame();
    EXPECT_TRUE(ui.playing->IsOpen());
    EXPECT_EQ(ui.Played().size(), sounds + 1) << "the Playing screen opened again, with its sound";
}

TEST(ScreenManager, ShowingTheCurrentOverlayAgainDoesNothing) {
    UiRig ui;
    ui.Frames(1);
    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    ASSERT_TRUE(ui.perks->IsOpen());
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::PerkSelectionScreen);
    const std::size_t sounds = ui.Played().size();
    const std::size_t haptics = ui.Haptics();

    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    EXPECT_EQ(ui.Played().size(), sounds);
    EXPECT_EQ(ui.Haptics(), haptics);
}

TEST(ScreenManager, OnlyClosingTheLastPausingOverlayResumesTheGame) {
    UiRig ui;
    ui.Frames(1);
    ui.game->SetGameState(GameStates::Playing);
    // The transition does not pause by default, so it is switched on here to have two pausing
    // overlays open together.
    ui.transition->m_pauseGame = true;

    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    ui.screens->ShowScreen(eScreen::Transition, false);
    EXPECT_EQ(ui.game->GameState(), GameStates::Paused);
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::Transition);

    // The screen being hidden is not the current one. The current overlay must stay Transition,
    // and the shared canvas must stay active for it.
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, false);
    EXPECT_EQ(ui.game->GameState(), GameStates::Paused) << "the transition is still open";
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::Transition);
    EXPECT_TRUE(ui.overlayCanvas->activeSelf());

    ui.screens->HideScreen(eScreen::Transition, false);
    EXPECT_EQ(ui.game->GameState(), GameStates::Playing);
    EXPECT_FALSE(GameManager::isGamePause);
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::None);
    EXPECT_FALSE(ui.overlayCanvas->activeSelf()) << "the canvas hides with its last screen";
}

TEST(ScreenManager, APausingOverlayThatClosesFirstLeavesTheResumeToTheLastOneOpen) {
    UiRig ui;
    ui.Frames(1);
    ui.game->SetGameState(GameStates::Playing);
    ASSERT_FALSE(ui.transition->m_pauseGame);

    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    ui.screens->ShowScreen(eScreen::Transition, false);
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, false);
    EXPECT_TRUE(GameManager::isGamePause) << "the transition is still open";

    ui.screens->HideScreen(eScreen::Transition, false);
    EXPECT_FALSE(GameManager::isGamePause) << "the last overlay to close ends the pause the perk choice began";
    EXPECT_EQ(ui.game->GameState(), GameStates::Playing);

    // A pause no overlay began outlasts them all.
    ui.game->PauseTheGame();
    ui.screens->ShowScreen(eScreen::Transition, false);
    ui.screens->HideScreen(eScreen::Transition, false);
    EXPECT_TRUE(GameManager::isGamePause);
}

TEST(ScreenManager, HidingWithCloseOthersClosesEveryOverlay) {
    UiRig ui;
    ui.Frames(1);
    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    ui.screens->ShowScreen(eScreen::Transition, false);
    // The second argument asks for the other overlays to close too, so the transition goes
    // although only the perk screen is named.
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, true);
    EXPECT_FALSE(ui.perks->IsOpen());
    EXPECT_FALSE(ui.transition->IsOpen());
    EXPECT_EQ(ui.screens->m_CurrentScreen, eScreen::None);
    EXPECT_FALSE(ui.screens->AnyScreensActiveInGroup(eScreen::None));
}

TEST(ScreenBase, AFadingScreenPlaysItsCloseSoundAtOnceAndHidesHalfAFadeLater) {
    UiRig ui;
    ui.Frames(1);
    ui.perks->m_Fading = true;  // the default fade lasts 0.4 s
    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    // Longer than the 0.4 s fade, so the opening fade has ended before the close begins.
    ui.Seconds(0.5);
    EXPECT_FLOAT_EQ(ui.perks->MainCanvasGroup().alpha, 1.0f) << "faded in";

    const std::size_t sounds = ui.Played().size();
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, false);
    EXPECT_EQ(ui.Played().size(), sounds + 1);
    EXPECT_FALSE(ui.perks->MainCanvasGroup().interactable);
    // Half of the 0.4 s fade is 0.2 s. At 0.18 s the screen is still open but mostly faded; 0.04 s
    // later, at 0.22 s, it must be hidden.
    ui.Seconds(0.18);
    EXPECT_TRUE(ui.perks->IsOpen());
    EXPECT_LT(ui.perks->MainCanvasGroup().alpha, 0.5f);
    ui.Seconds(0.04);
    EXPECT_FALSE(ui.perks->IsOpen());
    EXPECT_EQ(ui.game->GameState(), GameStates::Idle) << "resumed once hidden";
}

TEST(ScreenBase, ScreenFadesKeepToRealTimeWhileTheGameRunsSlowed) {
    UiRig ui;
    ui.Frames(1);
    ui.engine.time().scale = 0.25;  // a kill's slow motion
    ui.perks->m_Fading = true;
    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    // At a scale of 0.25 these frames are only about 0.11 s of game time, so a 0.4 s fade run on
    // scaled time would still be far from full alpha.
    ui.Frames(27);  // 0.45 s of real time
    EXPECT_FLOAT_EQ(ui.perks->MainCanvasGroup().alpha, 1.0f);
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, false);
    // About 0.23 s of real time, just past the 0.2 s closing fade, but only about 0.06 s of scaled
    // time.
    ui.Frames(14);
    EXPECT_FALSE(ui.perks->IsOpen());
    ui.engine.time().scale = 1.0;
}

TEST(ScreenBase, ReopeningDuringTheClosingFadeKeepsTheScreenOpen) {
    UiRig ui;
    ui.Frames(1);
    ui.perks->m_Fading = true;
    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    ui.Seconds(0.5);
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, false);
    ui.Frames(3);
    // Still the current overlay while it fades, so the manager would skip it; open it directly.
    ui.perks->OpenScreen({});
    // Outlasts both what remained of the closing fade and a whole opening fade, so a hide left
    // pending from the close would have struck by now.
    ui.Seconds(0.6);
    EXPECT_TRUE(ui.perks->IsOpen());
    EXPECT_FLOAT_EQ(ui.perks->MainCanvasGroup().alpha, 1.0f);
}

// One row of the effects test: the flags used for both opening and closing, whether closing has
// its own sound, and the sounds and haptic count expected from one open and one close together.
struct EffectCase {
    const char* name;
    ScreenEffectOptions effects;
    bool differentSound;
    std::vector<std::string> sounds;
    std::size_t haptics;

    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }
};

class ScreenEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(ScreenEffects, OpeningAndClosingPlayTheChosenEffects) {
    const EffectCase& c = GetParam();
    UiRig ui;
    ui.Frames(1);
    const std::size_t sounds = ui.Played().size();
    const std::size_t haptics = ui.Haptics();
    ui.perks->m_pauseGame = false;  // a resume would reopen the Idle screen with its own sound
    ui.perks->m_OpenEffects = ui.perks->m_CloseEffects = c.effects;
    ui.perks->m_hasDifferentCloseSound = c.differentSound;
    ui.perks->m_CloseSound = eSounds::Buy;

    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    ui.screens->HideScreen(eScreen::PerkSelectionScreen, false);
    const std::vector<std::string> all = ui.Played();
    // Keeps only the sounds added since the baseline, in playing order. The cast gives the
    // iterator offset a signed type.
    const std::vector<std::string> played(all.begin() + static_cast<long>(sounds), all.end());
    EXPECT_EQ(played, c.sounds);
    EXPECT_EQ(ui.Haptics() - haptics, c.haptics);
    // When no haptic is expected there may be no last history entry to read.
    if (c.haptics) {
        EXPECT_EQ(ui.engine.Get<engine::HapticsDevice>().history().back().pattern, "Selection");
    }
}

// "All" plays MenuOpen twice although m_CloseSound is Buy, since that field counts only with the
// separate close sound switched on. Its haptic count of 2 is one for opening and one for closing.
INSTANTIATE_TEST_SUITE_P(
    Flags, ScreenEffects,
    ::testing::Values(
        EffectCase{"All", ScreenEffectOptions::All, false, {"sounds/MenuOpen.wav", "sounds/MenuOpen.wav"}, 2},
        EffectCase{"None", ScreenEffectOptions::None, false, {}, 0},
        EffectCase{"HapticOnly", ScreenEffectOptions::Haptic, false, {}, 2},
        EffectCase{"OwnCloseSound", ScreenEffectOptions::Sound, true, {"sounds/MenuOpen.wav", "sounds/Buy.wav"}, 0}),
    [](const ::testing::TestParamInfo<EffectCase>& test) { return std::string(test.param.name); });

TEST(ScreenBase, ABouncingScreenPunchesItsScaleAndSettlesBack) {
    UiRig ui;
    ui.Frames(1);
    ui.perks->m_Bouncing = true;
    ui.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    float largest = 1.0f;
    // The peak falls somewhere inside the animation, so the scale is sampled after each frame and
    // the largest value kept. By the twelfth frame it must be back at exactly 1.
    for (int frame = 0; frame < 12; ++frame) {
        ui.Frames(1);
        largest = std::max(largest, ui.perks->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    // The small margin absorbs float rounding at the 1.1 peak.
    EXPECT_LE(largest, 1.1f + 1e-4f);
    EXPECT_FLOAT_EQ(ui.perks->transform().localScale().x, 1.0f);
}

}  // namespace
