/*
 * Drives a camera manager through game states, shakes, zooms and focus sequences, and checks which
 * virtual camera ends up live. The manager picks a camera by raising its priority to 1 and sets
 * the brain's default blend; the brain then switches on the next frame. Cameras are made first,
 * then Build hands the configurations to the manager and runs one frame. Timed behaviour is
 * checked by counting frames, so a helper that steps the engine uses up part of that time too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CameraFraming.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/CloseFollow.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraManager.h"
#include "game/flow/GameManager.h"

namespace {

using engine::BlendStyle;

// A game manager, a real camera with its brain, and a camera manager whose
// fields are set before it wakes, as content would set them. Frames are 1/60 s.
class CameraManagerTest : public ::testing::Test {
protected:
    // Cameras come with a noise component unless told otherwise, since a shake acts on that
    // component. Zero damping takes lag out of the camera's movement.
    engine::VirtualCamera& MakeCamera(const std::string& name, bool withNoise = true) {
        engine::GameObject& object = engine.scene().CreateObject(name);
        auto& camera = object.AddComponent<engine::VirtualCamera>();
        camera.damping = 0.0f;
        if (withNoise) object.AddComponent<engine::CameraNoise>();
        return camera;
    }
    // Describes the camera for one game state. The style and duration matter with the Custom type;
    // with Default the manager's own blend replaces them.
    static CameraGameConfig StateCamera(GameStates state, engine::VirtualCamera& camera,
                                        eTransition type = eTransition::Custom, BlendStyle style = BlendStyle::Linear,
                                        float seconds = 0.5f) {
        CameraGameConfig config;
        config.m_GameState = state;
        config.m_VirtualCamera = &camera;
        config.m_TransitionType = type;
        config.m_Transition = style;
        config.m_TransitionDuration = seconds;
        return config;
    }
    // Makes the managers and runs their first frame.
    void Build(std::vector<CameraGameConfig> states, std::vector<CameraConfig> cameras = {},
               std::vector<CameraFocus> focus = {}) {
        {
            // The inner scope ends the batch before the first frame runs. Objects made in it wake
            // at the closing brace, by which time the manager's camera lists are filled.
            engine::Scene::Batch batch(engine.scene());
            engine::GameObject& main = engine.scene().CreateObject("Main Camera");
            camera = &main.AddComponent<engine::Camera>();
            brain = &main.AddComponent<engine::CameraBrain>();
            game = &engine.scene().CreateObject("GameManager").AddComponent<GameManager>();
            manager = &engine.scene().CreateObject("CameraManager").AddComponent<CameraManager>();
            manager->m_Camera = camera;
            manager->CamerasGameState = std::move(states);
            manager->Cameras = std::move(cameras);
            manager->CamerasFocus = std::move(focus);
        }
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    // Checks the priorities at once, then steps one frame so that the brain can act on them. That
    // frame counts towards blends, shakes and focus times in the calling test.
    void ExpectLive(const engine::VirtualCamera& expected) {
        EXPECT_EQ(expected.priority, 1) << expected.gameObject().name();
        for (engine::VirtualCamera* other : engine.scene().FindAll<engine::VirtualCamera>()) {
            if (other != &expected) {
                EXPECT_EQ(other->priority, 0) << other->gameObject().name();
            }
        }
        engine.Step();
        EXPECT_EQ(brain->LiveCamera(), &expected);
    }
    // Reads the blend set for the next switch, which need not be the one running now.
    void ExpectBlend(BlendStyle style, float seconds) {
        EXPECT_EQ(brain->defaultBlend.style, style);
        EXPECT_FLOAT_EQ(brain->defaultBlend.duration, seconds);
    }

    engine::Engine engine;
    // The scene owns these objects; the pointers stay null until Build has run.
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    GameManager* game = nullptr;
    CameraManager* manager = nullptr;
};

// Idle and PathSelection with blends of their own, Playing with the default type.
class CameraStatesTest : public CameraManagerTest {
protected:
    // The cameras exist before Build because the configurations hold pointers to them.
    void SetUp() override {
        idle = &MakeCamera("Home Camera");
        path = &MakeCamera("Map Camera");
        play = &MakeCamera("Arena Camera");
        Build({StateCamera(GameStates::Idle, *idle, eTransition::Custom, BlendStyle::Linear, 0.5f),
               StateCamera(GameStates::PathSelection, *path, eTransition::Custom, BlendStyle::HardIn, 2.0f),
               StateCamera(GameStates::Playing, *play, eTransition::Default, BlendStyle::EaseOut, 0.3f)});
    }
    engine::VirtualCamera* idle = nullptr;
    engine::VirtualCamera* path = nullptr;
    engine::VirtualCamera* play = nullptr;
};

TEST_F(CameraStatesTest, TheCameraOfEachStateBecomesLiveWithItsBlend) {
    // The game starts in Idle, so the first frame has already chosen this camera.
    ExpectLive(*idle);
    game->SetGameState(GameStates::PathSelection);
    ExpectLive(*path);
    ExpectBlend(BlendStyle::HardIn, 2.0f);
    // One frame into a blend of 2 seconds, so it is still under way.
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->BlendFrom(), idle);
    EXPECT_EQ(brain->BlendTo(), path);
    EXPECT_EQ(brain->BlendingStyle(), BlendStyle::HardIn);
    EXPECT_EQ(manager->PreviousGameState(), GameStates::PathSelection);
}

TEST_F(CameraStatesTest, ADefaultTypeTakesTheManagersDefaultBlendWhateverItsOwnSays) {
    game->SetGameState(GameStates::Playing);
    ExpectLive(*play);
    // These are the manager's defaults; the EaseOut of 0.3 seconds given with the Playing camera
    // is ignored.
    ExpectBlend(BlendStyle::EaseInOut, 1.5f);

    manager->SetTransitionStyle(BlendStyle::Linear);
    manager->SetTransitionDuration(0.25f);
    // The setters reach the brain straight away, without a change of camera.
    ExpectBlend(BlendStyle::Linear, 0.25f);
    // The detour puts HardIn and 2 seconds into the brain, so the next check proves that returning
    // to Playing sets the default blend again.
    game->SetGameState(GameStates::PathSelection);
    game->SetGameState(GameStates::Playing);
    ExpectBlend(BlendStyle::Linear, 0.25f);
}

TEST_F(CameraStatesTest, AStateWithoutACameraKeepsThePreviousStatesCameraAndBlend) {
    game->SetGameState(GameStates::PathSelection);
    // 200 frames are about 3.3 seconds, long enough for the blend of 2 seconds to end before the
    // next state.
    Frames(200);
    game->SetGameState(GameStates::Paused);
    ExpectLive(*path);
    ExpectBlend(BlendStyle::HardIn, 2.0f);
    // A state without a camera is not remembered as the previous one. That is why GameOver, the
    // second such state in a row, still finds the PathSelection camera.
    EXPECT_EQ(manager->PreviousGameState(), GameStates::PathSelection);
    game->SetGameState(GameStates::GameOver);
    ExpectLive(*path);
}

TEST_F(CameraManagerTest, WithoutACameraForThisStateOrThePreviousOneTheFirstIsTaken) {
    engine::VirtualCamera& play = MakeCamera("Arena Camera");
    engine::VirtualCamera& path = MakeCamera("Map Camera");
    // The game starts in Idle, which has no camera.
    Build({StateCamera(GameStates::Playing, play), StateCamera(GameStates::PathSelection, path)});
    // Neither Idle nor an earlier state offers a camera, so the first entry of the list is used
    // although it belongs to Playing.
    ExpectLive(play);
    // Called directly, the manager changes camera without the game itself changing state.
    manager->ChangeCameraByGameState(GameStates::PathSelection);
    ExpectLive(path);
}

TEST_F(CameraManagerTest, NothingIsConfiguredNothingHappens) {
    engine::VirtualCamera& lone = MakeCamera("Lone");
    // A priority of 7 is neither the 0 nor the 1 the manager assigns, so any write to it would
    // show.
    lone.priority = 7;
    Build({});
    game->SetGameState(GameStates::Playing);
    manager->ChangeCamera(CameraStates::Player);
    manager->Shake(1.0f, 2.0f, 2.0f);
    manager->SetZoomOutValue(3.0f);
    Frames(2);
    EXPECT_EQ(lone.priority, 7);
    // The camera does have noise, but the manager never made it live and so has nothing to shake.
    EXPECT_FALSE(manager->ShakeCompanion().has_value());
}

// At 60 frames a second the first shake lasts 30 frames and has 20 left when the second begins.
// The second lasts 12: after 11 its gains still hold, after 13 they are zero. Had the longer
// remainder of the first shake been kept, the gains would still be up then.
TEST_F(CameraStatesTest, TwoShakesInARowTheSecondWinsAndTheGainsDropToZeroWhenItsTimeIsUp) {
    const engine::CameraNoise& noise = *idle->GetComponent<engine::CameraNoise>();
    manager->Shake(0.5f, 2.0f, 3.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 2.0f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, 3.0f);

    manager->Shake(0.2f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 4.0f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, 1.0f);
    EXPECT_FLOAT_EQ(manager->ShakeCompanion()->shakeTimer, 0.2f);
    Frames(11);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 4.0f) << "a little of the second shake is left";
    Frames(2);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, 0.0f);
}

TEST_F(CameraStatesTest, AShakeRunningWhenTheCameraChangesStopsOnTheCameraLeftBehind) {
    manager->Shake(5.0f, 2.0f, 2.0f);
    Frames(1);
    game->SetGameState(GameStates::PathSelection);
    // No frame runs between the state change and this check: the change itself silences the old
    // camera, with almost 5 seconds of shake left.
    EXPECT_FLOAT_EQ(idle->GetComponent<engine::CameraNoise>()->amplitudeGain, 0.0f);
    manager->Shake(1.0f, 3.0f, 2.0f);
    EXPECT_FLOAT_EQ(path->GetComponent<engine::CameraNoise>()->amplitudeGain, 3.0f);
}

TEST_F(CameraStatesTest, ACameraWithoutNoiseKeepsThePreviousCompanions) {
    engine::VirtualCamera& plain = MakeCamera("Plain", false);
    // This overload takes the camera itself, so it needs no entry in the configured lists.
    manager->ChangeCamera(&plain, eTransition::Default, BlendStyle::Cut, 0.0f);
    ExpectLive(plain);
    manager->Shake(1.0f, 3.0f, 2.0f);
    // The shake goes to the noise of the camera left behind, although the plain one is live.
    EXPECT_FLOAT_EQ(idle->GetComponent<engine::CameraNoise>()->amplitudeGain, 3.0f);
}

// Zoom on a camera that follows a target from (0, 3, -4).
class CameraZoomTest : public CameraManagerTest {
protected:
    // Having a target is what makes the zoom use a camera's framing or close follow; without one
    // it falls to the offset.
    engine::VirtualCamera& Follower(const std::string& name) {
        engine::VirtualCamera& made = MakeCamera(name);
        made.follow = &engine.scene().CreateObject(name + " Target");
        made.followOffset = {0.0f, 3.0f, -4.0f};
        return made;
    }
};

// Three cameras cover the three places a zoom can be applied, chosen in this order: framing, close
// follow, offset. The first two cameras have a target and the third has none.
TEST_F(CameraZoomTest, TheZoomStepsOutFramingCloseFollowOrTheOffset) {
    engine::VirtualCamera& framed = Follower("Framed");
    auto& framing = framed.gameObject().AddComponent<engine::CameraFraming>();
    framing.cameraDistance = 20.0f;
    framed.gameObject().AddComponent<engine::CameraOffset>();  // framing comes first
    engine::VirtualCamera& close = Follower("Close");
    auto& closeFollow = close.gameObject().AddComponent<engine::CloseFollow>();
    closeFollow.cameraDistance = 8.0f;
    engine::VirtualCamera& still = MakeCamera("Still");  // follows nothing: its framing is not used
    auto& stillFraming = still.gameObject().AddComponent<engine::CameraFraming>();
    stillFraming.cameraDistance = 30.0f;
    auto& offset = still.gameObject().AddComponent<engine::CameraOffset>();
    offset.offset = {1.0f, 2.0f, 0.0f};
    Build({StateCamera(GameStates::Idle, framed), StateCamera(GameStates::PathSelection, close),
           StateCamera(GameStates::Playing, still)});

    // The zoom is added to the camera's own distance: 20 + 3 = 23. A zoom of 0 gives back 20 and
    // returns the companion to Idle.
    manager->SetZoomOutValue(3.0f);
    EXPECT_FLOAT_EQ(framing.cameraDistance, 23.0f);
    EXPECT_EQ(manager->ZoomCompanion()->m_CurrentState, eCamState::Busy);
    manager->SetZoomOutValue(0.0f);
    EXPECT_FLOAT_EQ(framing.cameraDistance, 20.0f);
    EXPECT_EQ(manager->ZoomCompanion()->m_CurrentState, eCamState::Idle);

    game->SetGameState(GameStates::PathSelection);
    // Close follow adds the zoom in the same way: 8 + 2 = 10.
    manager->SetZoomOutValue(2.0f);
    EXPECT_FLOAT_EQ(closeFollow.cameraDistance, 10.0f);

    game->SetGameState(GameStates::Playing);
    manager->SetZoomOutValue(4.0f);
    // With an offset the zoom moves the camera backwards: z goes from 0 to -4 while x keeps its
    // value. The framing on this camera stays at 30.
    EXPECT_FLOAT_EQ(offset.offset.z, -4.0f);
    EXPECT_FLOAT_EQ(offset.offset.x, 1.0f);
    EXPECT_FLOAT_EQ(stillFraming.cameraDistance, 30.0f);
}

TEST_F(CameraZoomTest, TheSameZoomValueTwiceZoomsOnce) {
    engine::VirtualCamera& framed = Follower("Framed");
    auto& framing = framed.gameObject().AddComponent<engine::CameraFraming>();
    framing.cameraDistance = 20.0f;
    Build({StateCamera(GameStates::Idle, framed)});
    manager->SetZoomOutValue(3.0f);
    // A repeated zoom that was applied again would overwrite this distance, with 23 from the old
    // base or 53 from the new one.
    framing.cameraDistance = 50.0f;  // moved by someone else meanwhile
    manager->SetZoomOutValue(3.0f);
    EXPECT_FLOAT_EQ(framing.cameraDistance, 50.0f);
    EXPECT_FLOAT_EQ(manager->ZoomOutValue(), 3.0f);
}

TEST_F(CameraZoomTest, ComingBackToAZoomedCameraZoomsFromItsOwnDistanceNotTheZoomedOne) {
    engine::VirtualCamera& framed = Follower("Framed");
    auto& framing = framed.gameObject().AddComponent<engine::CameraFraming>();
    framing.cameraDistance = 20.0f;
    // The game starts in Idle, which has no entry, so this sole camera is taken as the first of
    // the list.
    Build({StateCamera(GameStates::Playing, framed)});
    manager->SetZoomOutValue(3.0f);
    // Pausing has no camera: the same camera becomes live again.
    game->SetGameState(GameStates::Paused);
    // The companion is set up afresh while the camera stands at 23, yet it must remember the
    // unzoomed 20. The next zoom then gives 20 + 5 = 25; starting from 23 it would give 28.
    EXPECT_FLOAT_EQ(manager->ZoomCompanion()->m_CurrentDistance, 20.0f);
    manager->SetZoomOutValue(5.0f);
    EXPECT_FLOAT_EQ(framing.cameraDistance, 25.0f);
}

// Focus: a Player camera, a focus camera, and the state cameras of Idle and Playing.
class CameraFocusTest : public CameraManagerTest {
protected:
    void SetUp() override {
        idle = &MakeCamera("Home Camera");
        play = &MakeCamera("Arena Camera");
        player = &MakeCamera("Player Camera");
        focus = &MakeCamera("Focus Camera");
        CameraConfig playerConfig;
        playerConfig.m_CameraState = CameraStates::Player;
        playerConfig.m_VirtualCamera = player;
        // Close has a focus camera and Far has none, which the test of incomplete requests relies
        // on.
        Build({StateCamera(GameStates::Idle, *idle), StateCamera(GameStates::Playing, *play)}, {playerConfig},
              {CameraFocus{eCameraFocus::Close, focus}});
        // Leaving the initial Idle makes it visible that a pausing focus returns to the state it
        // interrupted.
        game->SetGameState(GameStates::Playing);
        Frames(1);
    }
    // The callback appends its label to the shared list, so the list shows both which callbacks
    // ran and in what order. It refers to the fixture and must not outlive it.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { events.push_back(what); };
    }
    engine::VirtualCamera* idle = nullptr;
    engine::VirtualCamera* play = nullptr;
    engine::VirtualCamera* player = nullptr;
    engine::VirtualCamera* focus = nullptr;
    std::vector<std::string> events;
};

TEST_F(CameraFocusTest, AFocusWithoutACameraOrTargetCompletesAtOnce) {
    // Going back to the player was asked for, but with no focus to return from, its callback is
    // not called.
    manager->Focus(nullptr, 2.0f, true, Note("target"), Note("finished"), true, Note("back"));
    EXPECT_EQ(events, (std::vector<std::string>{"target", "finished"}));
    engine::Transform& somewhere = engine.scene().CreateObject("Somewhere").transform();
    manager->FocusOnTransform(&somewhere, eCameraFocus::Far, 2.0f, true, Note("target"), Note("finished"));
    manager->FocusOnTransform(nullptr, eCameraFocus::Close, 2.0f, true, Note("target"), Note("finished"));
    // Three incomplete requests, two callbacks from each: no camera at all, no camera for Far, no
    // target. None of them pauses the game although pausing was asked for.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_FALSE(manager->IsInFocusMode());
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    // No callbacks at all is fine too.
    manager->Focus(nullptr, 1.0f, true);
}

TEST_F(CameraFocusTest, AFocusThatDoesNotPauseStaysInFocusMode) {
    engine::Transform& chest = engine.scene().CreateObject("Chest").transform();
    manager->FocusOnTransform(&chest, eCameraFocus::Close, 0.5f, false, Note("target"), Note("finished"), false, {},
                              0.5f, BlendStyle::Linear);
    EXPECT_EQ(focus->follow.get(), &chest.gameObject());
    ExpectLive(*focus);
    ExpectBlend(BlendStyle::Linear, 0.5f);
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    // The blend and the focus time are 30 frames each. With the frame ExpectLive stepped, this is
    // frame 26, before the target is reached; 10 more pass it, and another 30 pass the end of the
    // focus time.
    Frames(25);
    EXPECT_TRUE(events.empty()) << "the blend takes its time first";
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"target"}));
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"target", "finished"}));
    EXPECT_TRUE(manager->IsInFocusMode());

    // While focus mode lasts, a new game state does not take the camera away, even after 2
    // seconds.
    game->SetGameState(GameStates::Idle);
    Frames(120);
    ExpectLive(*focus);
}

TEST_F(CameraFocusTest, APausingFocusResumesAndHandsBackToTheStatesCamera) {
    manager->Focus(focus, 0.5f, true, Note("target"), Note("finished"), false, {}, 0.25f);
    EXPECT_EQ(game->GameState(), GameStates::Paused);
    EXPECT_TRUE(manager->IsInFocusMode());
    // The call gives a duration but no style, so the style is the default one.
    ExpectBlend(BlendStyle::EaseInOut, 0.25f);
    // The blend takes 15 frames and the focus time 30, so 50 frames cover both.
    Frames(50);
    EXPECT_EQ(events, (std::vector<std::string>{"target", "finished"}));
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    EXPECT_FALSE(manager->IsInFocusMode());
    ExpectLive(*play);
}

TEST_F(CameraFocusTest, BackToPlayerSwitchesToThePlayerCameraThenEndsTheFocus) {
    manager->Focus(focus, 0.5f, true, Note("target"), Note("finished"), true, Note("back"), 0.5f);
    ExpectLive(*focus);
    // 66 frames have passed with the one in ExpectLive, enough for the blend and the focus time of
    // 30 frames each. The way back to the player has begun but not ended, so the game is still
    // paused and "back" is still to come.
    Frames(65);
    EXPECT_EQ(events, (std::vector<std::string>{"target", "finished"}));
    ExpectLive(*player);
    EXPECT_TRUE(manager->IsInFocusMode());
    EXPECT_EQ(game->GameState(), GameStates::Paused);
    // Together with the frame in the ExpectLive above, this covers the return blend of 30 frames.
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"target", "finished", "back"}));
    EXPECT_FALSE(manager->IsInFocusMode());
    EXPECT_EQ(game->GameState(), GameStates::Playing);
    EXPECT_EQ(focus->priority, 0);
}

TEST_F(CameraFocusTest, FocusToPlayerPausesAndCallsBackOnTarget) {
    manager->FocusToPlayer(Note("on player"));
    ExpectLive(*player);
    ExpectBlend(BlendStyle::EaseInOut, 1.5f);
    EXPECT_EQ(game->GameState(), GameStates::Paused);
    // The default blend of 1.5 seconds takes 90 frames; with the frame in ExpectLive, 96 have
    // passed.
    Frames(95);
    EXPECT_EQ(events, (std::vector<std::string>{"on player"}));
    EXPECT_TRUE(manager->IsInFocusMode()) << "no focus time: it stays until another focus ends it";
}

}  // namespace
