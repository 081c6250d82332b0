/*
 * Checks how the phone's back key and leaving the app act on a running game, and that they respect
 * whoever made a pause. The rig adds a pause button to the Playing screen and a PhoneControls
 * object to the scene. Tests send lifecycle changes or key presses, then read the game state,
 * whether the button holds the pause and which icon it shows. The ownership matters most: back
 * resumes a pause held by the button but leaves the perk choice's pause alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/Input.h"
#include "engine/ui/Button.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PhoneControls.h"
#include "tests/game/ui/UiRig.h"

namespace {

// The screen rig with the HUD's pause button on the Playing screen (so it is
// there only while a room is played) and the phone's controls.
struct PhoneRig : UiRig {
    PauseButton* pause = nullptr;
    engine::UiImage* icon = nullptr;

    PhoneRig() {
        engine::Scene& scene = engine.scene();
        engine::Scene::Batch batch(scene);
        engine::GameObject& button = scene.CreateObject("Pause", &playing->transform());
        button.AddComponent<engine::UiRect>().size = {100.0f, 100.0f};
        button.AddComponent<engine::UiImage>();
        button.AddComponent<engine::Button>();
        // The icon is a child with its own image, apart from the button's background, so the tests
        // can read which sprite is showing.
        engine::GameObject& iconObject = scene.CreateObject("Icon", &button.transform());
        icon = &iconObject.AddComponent<engine::UiImage>();
        pause = &button.AddComponent<PauseButton>();
        pause->m_Icon = icon;
        pause->m_PauseSprite = engine::Sprite("icons/pause.png");
        // The two sprites must differ, or ShowsResume could not tell the states apart.
        pause->m_ResumeSprite = engine::Sprite("icons/resume.png");
        scene.CreateObject("PhoneControls").AddComponent<PhoneControls>();
    }

    engine::AppLifecycle& app() { return engine.Get<engine::AppLifecycle>(); }
    // The key is only pressed here; the frame that follows gives the controls their chance to
    // handle it.
    void PressBack() {
        engine::Input::PressKey(std::string(PhoneControls::kBackKey));
        Frames(1);
    }
    // The first frame lets the scene start before the state changes, and the second lets the
    // objects settle into Playing before a test acts.
    void StartPlaying() {
        Frames(1);
        game->SetGameState(GameStates::Playing);
        Frames(1);
    }
    // Reads the icon itself and not the pause flag, so a display that lags behind the state is
    // noticed.
    bool ShowsResume() const { return icon->sprite == pause->m_ResumeSprite; }
};

TEST(PhoneControls, LeavingWhilePlayingPausesAsThePauseButtonAndComingBackStaysPausedUntilTheTap) {
    PhoneRig phone;
    phone.StartPlaying();
    // No frame runs before the checks below, so the pause has to be made during this call.
    phone.app().EnterBackground();
    EXPECT_EQ(phone.game->GameState(), GameStates::Paused);
    EXPECT_TRUE(phone.pause->HoldsThePause());
    EXPECT_TRUE(phone.ShowsResume());

    phone.Frames(3);
    phone.app().EnterForeground();
    phone.Frames(3);
    EXPECT_EQ(phone.game->GameState(), GameStates::Paused) << "the player resumes when ready";
    EXPECT_TRUE(phone.ShowsResume());

    // An assertion and not an expectation: if the button cannot be pressed, the checks after it
    // would say nothing about resuming.
    ASSERT_TRUE(phone.pause->m_Button->Press());
    EXPECT_EQ(phone.game->GameState(), GameStates::Playing);
    EXPECT_FALSE(GameManager::isGamePause);
    EXPECT_FALSE(phone.ShowsResume());
}

// Whatever holds the game already, leaving and coming back changes nothing in it.
TEST(PhoneControls, LeavingWhenTheGameIsNotBeingPlayedChangesNothing) {
    struct Case {
        const char* what;
        // Brings a fresh rig into one situation, including the frames it needs.
        std::function<void(PhoneRig&)> arrange;
    };
    const Case cases[] = {
        {"the home screen", [](PhoneRig& p) { p.Frames(1); }},
        {"path selection",
         [](PhoneRig& p) {
             p.Frames(1);
             p.game->SetGameState(GameStates::PathSelection);
         }},
        {"an open screen",
         [](PhoneRig& p) {
             p.StartPlaying();
             p.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
         }},
        {"the player",
         [](PhoneRig& p) {
             p.StartPlaying();
             // Pauses through the button, while the next case pauses the game manager directly, so
             // the two differ in who made the pause.
             p.pause->Toggle();
         }},
        {"a pause from elsewhere",
         [](PhoneRig& p) {
             p.StartPlaying();
             p.game->PauseTheGame();
         }},
    };
    for (const Case& c : cases) {
        PhoneRig phone;
        c.arrange(phone);
        // Taken after the arrangement, so each case is compared with its own starting point and
        // needs no expected values in the table.
        const GameStates state = phone.game->GameState();
        const bool paused = GameManager::isGamePause;
        const bool held = phone.pause->HoldsThePause();
        const bool perksOpen = phone.perks->IsOpen();

        phone.app().EnterBackground();
        phone.Frames(2);
        phone.app().EnterForeground();
        phone.Frames(2);
        EXPECT_EQ(phone.game->GameState(), state) << c.what;
        EXPECT_EQ(GameManager::isGamePause, paused) << c.what;
        EXPECT_EQ(phone.pause->HoldsThePause(), held) << c.what;
        EXPECT_EQ(phone.perks->IsOpen(), perksOpen) << c.what;
    }
}

TEST(PhoneControls, BackPausesARunAndResumesThePauseItMade) {
    PhoneRig phone;
    phone.StartPlaying();
    phone.PressBack();
    EXPECT_EQ(phone.game->GameState(), GameStates::Paused);
    EXPECT_TRUE(phone.pause->HoldsThePause());
    EXPECT_TRUE(phone.ShowsResume());
    // The second press undoes the first because the button holds this pause.
    phone.PressBack();
    EXPECT_EQ(phone.game->GameState(), GameStates::Playing);
    EXPECT_FALSE(GameManager::isGamePause);

    // A pause that came from leaving the app is the button's too.
    phone.app().EnterBackground();
    phone.app().EnterForeground();
    phone.PressBack();
    EXPECT_EQ(phone.game->GameState(), GameStates::Playing);
    // Covers all three presses: back never asked to quit while a run was playing or paused.
    EXPECT_FALSE(phone.engine.quitRequested());
}

TEST(PhoneControls, BackLeavesAPauseItDidNotMakeAndQuitsOnlyFromTheHomeScreen) {
    PhoneRig phone;
    phone.StartPlaying();
    // Opening this screen pauses the game without the button, so the back key has no pause of its
    // own to undo.
    phone.screens->ShowScreen(eScreen::PerkSelectionScreen, false);
    phone.PressBack();
    EXPECT_EQ(phone.game->GameState(), GameStates::Paused);
    EXPECT_TRUE(phone.perks->IsOpen()) << "the perk choice is made, not closed";
    EXPECT_FALSE(phone.engine.quitRequested());

    phone.game->SetGameState(GameStates::PathSelection);
    // The flag is separate from the state and still set from the perk choice. Clearing it makes
    // the next press meet an unpaused path selection, so the refusal to quit comes from the run
    // and not from a leftover pause.
    GameManager::isGamePause = false;
    phone.PressBack();
    EXPECT_FALSE(phone.engine.quitRequested()) << "a run is under way";

    // Idle is the state of the home screen, the one place in this test where back asks the engine
    // to quit.
    phone.game->SetGameState(GameStates::Idle);
    phone.PressBack();
    EXPECT_TRUE(phone.engine.quitRequested());
}

}  // namespace
