/*
 * Drives VisualsEffectsManager through enemy-kill events and direct calls, then reads the results
 * from the vignette images, the post-processing volume, the camera noise and the global clock.
 * Time scale and physics step are shared by the whole engine, so many tests end by checking that
 * both are back at their normal values. Durations are counted in unscaled time, since the effects
 * must keep their pace while the game is slowed. The fixture steps once after wiring, so each test
 * begins with a started manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/flow/GameManager.h"
#include "game/level/RoomManager.h"

namespace {

// Used as the tolerance unit for durations, because an effect can only begin or end on a frame
// boundary.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;  // the engine's physics step

// The game and camera managers with a shaking camera, two vignette images, a
// post-processing volume and the effects manager wired to them as content
// would wire it, all started by one frame. Frames are 1/60 s of real time.
class EffectsTest : public ::testing::Test {
protected:
    // The inner block closes the batch before the first Step, so every reference is assigned by
    // the time the manager runs its first frame. A step before the wiring would start it with
    // empty fields.
    void SetUp() override {
        {
            engine::Scene::Batch batch(scene());
            engine::GameObject& main = scene().CreateObject("Main Camera");
            main.AddComponent<engine::Camera>();
            main.AddComponent<engine::CameraBrain>();
            volume = &main.AddComponent<engine::PostProcessVolume>();
            volume->chromaticAberration = 0.7f;  // left over by an editor preview
            volume->lensDistortion = 0.3f;
            engine::GameObject& live = scene().CreateObject("Arena Camera");
            live.AddComponent<engine::VirtualCamera>();
            noise = &live.AddComponent<engine::CameraNoise>();
            game = &scene().CreateObject("GameManager").AddComponent<GameManager>();
            CameraManager& cameras = scene().CreateObject("CameraManager").AddComponent<CameraManager>();
            cameras.m_Camera = main.GetComponent<engine::Camera>();
            CameraGameConfig idle;
            idle.m_GameState = GameStates::Idle;
            idle.m_VirtualCamera = live.GetComponent<engine::VirtualCamera>();
            cameras.CamerasGameState = {idle};
            damage = &scene().CreateObject("Damage Vignette").AddComponent<engine::UiImage>();
            normal = &scene().CreateObject("Normal Vignette").AddComponent<engine::UiImage>();
            // Both images start fully transparent, so any alpha above 0 in a test comes from an
            // effect.
            damage->color.a = 0.0f;
            normal->color.a = 0.0f;
            effects = &scene().CreateObject("VisualsEffectsManager").AddComponent<VisualsEffectsManager>();
            effects->damageVignette = damage;
            effects->normalVignette = normal;
            effects->postProcessVolume = volume;
        }
        engine.Step();
        start = engine.time().unscaledTime;
    }
    // The pause flag is static and outlives the fixture; without the reset, a test that stops
    // while paused would leave the next one paused.
    void TearDown() override { GameManager::isGamePause = false; }

    engine::Scene& scene() { return engine.scene(); }
    // A fresh manager with nothing wired, started by one frame.
    void ReplaceManager() {
        // The old manager's removal gets a frame of its own before the new one is created, and the
        // second step lets the new one start before a test uses it.
        if (VisualsEffectsManager* old = VisualsEffectsManager::Existing()) engine::Destroy(old->gameObject());
        engine.Step();
        effects = &scene().CreateObject("VisualsEffectsManager").AddComponent<VisualsEffectsManager>();
        engine.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    // Counts from `start`, which SetUp sets and some tests move to the moment their effect begins.
    double RealSince() const { return engine.time().unscaledTime - start; }
    // Steps until the slow motion is over (at most `limit` real seconds), returning the real time it took.
    double RunUntilTimeIsBack(double limit) {
        // The limit keeps a slow motion that never finishes from hanging the run. Callers follow
        // with ExpectTimeRestored or a bound on the returned time, which then reports the failure.
        const double from = engine.time().unscaledTime;
        while (effects->IsSlowMotionRunning() && engine.time().unscaledTime - from < limit) engine.Step();
        return engine.time().unscaledTime - from;
    }
    void ExpectTimeRestored() {
        EXPECT_FALSE(effects && effects->IsSlowMotionRunning());
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), kStep);
    }

    engine::Engine engine;
    GameManager* game = nullptr;
    engine::PostProcessVolume* volume = nullptr;
    engine::CameraNoise* noise = nullptr;
    engine::UiImage* damage = nullptr;
    engine::UiImage* normal = nullptr;
    VisualsEffectsManager* effects = nullptr;
    double start = 0.0;
};

TEST_F(EffectsTest, TheFirstFrameClearsTheVolumesColourSplitAndDistortionAndRemembersThePhysicsStep) {
    // SetUp left 0.7 and 0.3 in the volume, so zeros here prove that the manager cleared it.
    EXPECT_EQ(volume->chromaticAberration, 0.0f);
    EXPECT_EQ(volume->lensDistortion, 0.0f);
    EXPECT_FLOAT_EQ(effects->OriginalFixedDeltaTime(), kStep);
}

TEST_F(EffectsTest, AKillWithTheDefaultsHoldsTimeAtAThirdForTheSlowDurationThenEasesItBackInRealTime) {
    RoomManager::OnEnemyKilled.Raise(EnemyType::Normal);
    start = engine.time().unscaledTime;
    // Scale and physics step change inside Raise, before any frame runs: the step becomes 0.02 *
    // 0.3 = 0.006.
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), kStep * 0.3f);

    float previous = 0.3f;
    while (effects->IsSlowMotionRunning() && RealSince() < 1.0) {
        engine.Step();
        const float scale = engine::Time::Scale();
        // Nine frames of 1/60 s add up to the 0.15 s hold, so the ninth lands right on the
        // boundary. The small tolerance keeps rounding in the sum from counting that frame as part
        // of the hold.
        if (RealSince() < 0.15 - 1e-6) {
            ASSERT_FLOAT_EQ(scale, 0.3f) << "at " << RealSince() << " s";
        }
        ASSERT_GE(scale, previous) << "the return only ever speeds time up";
        ASSERT_FLOAT_EQ(engine::Time::FixedDelta(), kStep * scale) << "the physics step follows the scale";
        previous = scale;
    }
    // Hold and return take 0.15 + 0.3 = 0.45 s; two frames either way allow roughly 0.417 to 0.483
    // s.
    EXPECT_GT(RealSince(), 0.15 + 0.3 - 2 * kFrame);
    EXPECT_LE(RealSince(), 0.15 + 0.3 + 2 * kFrame);
    ExpectTimeRestored();
}

TEST_F(EffectsTest, TheReturnFollowsTheEasedCurveOfRealTime) {
    effects->SlowTimeEffect(0.2f, 0.0f, 0.4f);
    engine.Step();  // the wait of no time ends; the return starts in the next frame
    std::vector<float> scales;
    while (effects->IsSlowMotionRunning()) {
        engine.Step();
        scales.push_back(engine::Time::Scale());
    }
    // A return of 0.4 s is 24 frames. Asserting at least 20 stops the test before index 11 could
    // be read out of range.
    ASSERT_GE(scales.size(), 20u);
    // Half way through the return: p = 0.5, e = 0.75.
    const float half = scales[11];
    EXPECT_NEAR(half, 0.2f + 0.8f * 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
}

// Each option alone starts only its own effect; a few frames in, every effect
// either shows or stays at rest.
struct OptionCase {
    DeathEffectOptions option;
    // Expected outcome per effect, true where the option must make it visible.
    bool vignette, chromatic, lens, shake, slow;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// failure messages instead of its raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << "options " << static_cast<unsigned>(c.option);
}

// EffectsTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class KillBurstOptions : public EffectsTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(KillBurstOptions, EachOptionStartsItsOwnEffectOnly) {
    const OptionCase c = GetParam();
    EnemyDeathEffectConfig config;
    config.enemyType = EnemyType::Elite;
    config.effectOptions = c.option;
    effects->enemyDeathConfigs = {config};
    RoomManager::OnEnemyKilled.Raise(EnemyType::Elite);
    // Shake and slow motion are set as soon as the event returns. The vignette, colour split and
    // distortion grow over frames, hence the three steps before they are read.
    EXPECT_EQ(noise->amplitudeGain > 0.0f, c.shake);
    EXPECT_EQ(engine::Time::Scale() < 1.0f, c.slow);
    Frames(3);
    EXPECT_EQ(normal->color.a > 0.0f, c.vignette);
    EXPECT_EQ(volume->chromaticAberration > 0.0f, c.chromatic);
    EXPECT_EQ(volume->lensDistortion > 0.0f, c.lens);
    EXPECT_EQ(damage->color.a, 0.0f) << "a kill never shows the damage vignette";
}

// Single flags show that no effect drags in another, None that nothing starts, and the last two
// rows that combined flags each take effect.
INSTANTIATE_TEST_SUITE_P(
    Flags, KillBurstOptions,
    ::testing::Values(OptionCase{DeathEffectOptions::None, false, false, false, false, false},
                      OptionCase{DeathEffectOptions::Vignette, true, false, false, false, false},
                      OptionCase{DeathEffectOptions::ChromaticAberration, false, true, false, false, false},
                      OptionCase{DeathEffectOptions::LensDistortion, false, false, true, false, false},
                      OptionCase{DeathEffectOptions::CameraShake, false, false, false, true, false},
                      OptionCase{DeathEffectOptions::TimeSlowing, false, false, false, false, true},
                      OptionCase{DeathEffectOptions::Vignette | DeathEffectOptions::TimeSlowing, true, false, false,
                                 false, true},
                      OptionCase{DeathEffectOptions::All, true, true, true, true, true}));

TEST_F(EffectsTest, AKindWithoutAConfigurationPlaysTheDefaultsWithTheDefaultOptions) {
    EnemyDeathEffectConfig boss;
    boss.enemyType = EnemyType::Boss;
    boss.timeScale = 0.1f;
    // Only the boss has an entry, so a Normal kill finds no match and must fall back to the 0.5
    // default, not borrow the boss's 0.1.
    effects->enemyDeathConfigs = {boss};
    effects->m_DefaultDeathEffects = DeathEffectOptions::TimeSlowing;
    effects->defaultTimeScale = 0.5f;

    RoomManager::OnEnemyKilled.Raise(EnemyType::Normal);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
    Frames(3);
    EXPECT_EQ(normal->color.a, 0.0f) << "the default options hold only the slow motion";
    // The boss's entry takes over while the default slow motion still runs, dropping the scale
    // from 0.5 to 0.1 at once.
    RoomManager::OnEnemyKilled.Raise(EnemyType::Boss);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.1f);
}

TEST_F(EffectsTest, TheShakeTakesTheVibratoAsAmplitudeAndTheIntensityAsFrequency) {
    // No strengths are passed, so the 5 and 0.2 expected below are the manager's defaults.
    effects->ApplyEnemyDeathEffects(DeathEffectOptions::CameraShake);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 5.0f);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 0.2f);
}

TEST_F(EffectsTest, AVignetteRisesToItsOpacityInTheColourGivenThenFadesOut) {
    effects->PlayNormalVignetteEffect({0.2f, 0.4f, 0.6f, 1.0f}, 0.25f, 0.1f, 0.1f);
    float peak = 0.0f;
    // Rise and fade take 0.2 s, or 12 frames; 20 leave a margin. The peak must be the opacity
    // argument 0.25, not the alpha of 1 in the colour, and the fade changes only alpha, so the
    // colour can still be read at the end.
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        peak = std::max(peak, normal->color.a);
    }
    EXPECT_FLOAT_EQ(peak, 0.25f);
    EXPECT_EQ(normal->color.a, 0.0f);
    EXPECT_FLOAT_EQ(normal->color.r, 0.2f);
    EXPECT_FLOAT_EQ(normal->color.g, 0.4f);
    EXPECT_FLOAT_EQ(normal->color.b, 0.6f);
}

TEST_F(EffectsTest, AVignetteKeepsItsPaceInSlowMotion) {
    effects->SlowTimeEffect(0.1f, 5.0f, 0.1f);
    effects->PlayNormalVignetteEffect({1.0f, 1.0f, 1.0f, 1.0f}, 0.25f, 0.1f, 0.1f);
    // If the vignette ran on scaled time, 13 frames at scale 0.1 would be only about 0.022 s,
    // still early in its rise, and alpha would be above 0.
    Frames(13);  // a little over 0.2 s of real time
    EXPECT_EQ(normal->color.a, 0.0f);
}

TEST_F(EffectsTest, TheDamageVignetteNeedsAHitOfAtLeastOne) {
    struct Case {
        float damage;
        bool shows;
    };
    // The values 0.999 and 1 pin the threshold: it includes 1, and a hit just below it is not
    // rounded up.
    for (const Case c : {Case{0.5f, false}, Case{0.999f, false}, Case{1.0f, true}, Case{12.0f, true}}) {
        // Each pass starts from transparent white. Green falling to 0 then shows that the red was
        // applied, and green staying at 1 that a weak hit did not touch the image at all.
        damage->color = {1.0f, 1.0f, 1.0f, 0.0f};
        effects->PlayDamageVignetteEffect(c.damage, {1.0f, 0.0f, 0.0f, 1.0f}, 0.34f, 0.15f, 0.15f);
        // Five frames are about 0.083 s, inside the 0.15 s rise; the 30 that follow go well past
        // the whole 0.3 s.
        Frames(5);
        EXPECT_EQ(damage->color.a > 0.0f, c.shows) << c.damage;
        EXPECT_EQ(damage->color.g == 0.0f, c.shows) << c.damage;
        Frames(30);
        EXPECT_EQ(damage->color.a, 0.0f);
    }
}

TEST_F(EffectsTest, ANewColourSplitRisesFromWhereTheLastOneWasAndEndsAtZero) {
    effects->ModifyChromaticAberration(1.0f, 0.1f, 0.2f);
    // Four of the six frames in the 0.1 s rise, so the value is above 0.5 but the burst has not
    // peaked.
    Frames(4);
    const float reached = volume->chromaticAberration;
    ASSERT_GT(reached, 0.5f);
    effects->ModifyChromaticAberration(0.5f, 0.1f, 0.2f);
    engine.Step();
    EXPECT_GT(volume->chromaticAberration, 0.5f) << "starts from the current value, not from 0";
    EXPECT_LT(volume->chromaticAberration, reached);
    float lowestBeforePeak = 1.0f;
    // With the step above, these make the six frames of the second rise, which here leads down
    // from the reached value to 0.5. The minimum equals 0.5 only if the value arrives there and
    // never dips below.
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        lowestBeforePeak = std::min(lowestBeforePeak, volume->chromaticAberration);
    }
    EXPECT_FLOAT_EQ(lowestBeforePeak, 0.5f) << "the first burst no longer pulls it";
    Frames(20);
    EXPECT_EQ(volume->chromaticAberration, 0.0f);
}

TEST_F(EffectsTest, MissingImagesAndVolumeSkipTheirEffectsAndTimeStillSlows) {
    // Two kinds of missing target are covered: an image whose object was destroyed, and references
    // that were cleared. The normal image and the volume still exist in the scene, so the test can
    // read that they stayed untouched.
    engine::Destroy(damage->gameObject());
    effects->normalVignette = {};
    effects->postProcessVolume = {};
    engine.Step();
    effects->ApplyEnemyDeathEffects(DeathEffectOptions::All);
    effects->PlayDamageVignetteEffect(10.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 0.34f, 0.15f, 0.15f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
    Frames(5);
    EXPECT_EQ(normal->color.a, 0.0f);
    EXPECT_EQ(volume->chromaticAberration, 0.0f);
    EXPECT_EQ(volume->lensDistortion, 0.0f);
    RunUntilTimeIsBack(1.0);
    ExpectTimeRestored();
}

TEST_F(EffectsTest, TheBurstOfARoomsLastKillAndTheKillsOwnBothPlay) {
    // The kill's own configuration: a vignette only. The room's burst adds the rest.
    EnemyDeathEffectConfig config;
    config.effectOptions = DeathEffectOptions::Vignette;
    effects->enemyDeathConfigs = {config};
    // The full burst comes first and the vignette-only kill second. A scale still at 0.3
    // afterwards shows that a kill without the slow-motion flag does not cancel one already
    // running.
    effects->ApplyEnemyDeathEffects(DeathEffectOptions::All);
    RoomManager::OnEnemyKilled.Raise(EnemyType::Normal);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
    Frames(3);
    EXPECT_GT(normal->color.a, 0.0f);
    EXPECT_GT(volume->lensDistortion, 0.0f);
}

// ---- the time scale comes back to 1 whatever comes in between

TEST_F(EffectsTest, APauseDuringTheSlowMotionLeavesItToEndAndResumeKeepsTimeAtOne) {
    effects->ApplyEnemyDeathEffects(DeathEffectOptions::TimeSlowing);
    Frames(3);
    game->PauseTheGame();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f) << "pausing leaves the clock to the slow motion";
    // The slow motion counts real time, so it finishes while the game is still paused. Resuming
    // later must not bring back the 0.3 that was in force when the pause began.
    RunUntilTimeIsBack(1.0);
    ExpectTimeRestored();
    game->ResumeTheGame();
    Frames(2);
    ExpectTimeRestored();
}

TEST_F(EffectsTest, AResumeDuringTheSlowMotionDoesNotStopItsReturn) {
    game->PauseTheGame();
    effects->ApplyEnemyDeathEffects(DeathEffectOptions::TimeSlowing);
    Frames(12);
    game->ResumeTheGame();
    // Twelve frames are 0.2 s, past the hold, so about 0.25 s of the return remains. A resume that
    // restarted the effect would need the full 0.45 s.
    EXPECT_LT(RunUntilTimeIsBack(1.0), 0.45);
    ExpectTimeRestored();
}

TEST_F(EffectsTest, TheManagerGoingAwayMidSlowMotionPutsTimeBackAtOnce) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*end)(VisualsEffectsManager&);
    };
    const Case cases[] = {
        {"destroyed, as by a scene reload", [](VisualsEffectsManager& m) { engine::Destroy(m.gameObject()); }},
        {"deactivated", [](VisualsEffectsManager& m) { m.gameObject().SetActive(false); }},
        {"disabled", [](VisualsEffectsManager& m) { m.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its manager destroyed, inactive or disabled, so each case needs a
        // new one.
        ReplaceManager();
        effects->SlowTimeEffect(0.3f, 0.15f, 0.3f);
        Frames(12);  // in the return
        ASSERT_LT(engine::Time::Scale(), 1.0f);
        c.end(*effects);
        engine.Step();
        // The clock is read directly because `effects` may refer to a destroyed manager here, and
        // ExpectTimeRestored would call through it.
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), kStep);
    }
}

TEST_F(EffectsTest, ASecondSlowMotionDuringTheHoldKeepsTimeSlowForItsOwnFullDuration) {
    effects->SlowTimeEffect(0.3f, 0.15f, 0.3f);
    Frames(6);
    effects->SlowTimeEffect(0.3f, 0.15f, 0.3f);
    start = engine.time().unscaledTime;
    // The second call comes 0.1 s after the first, whose hold would end 0.05 s into this loop.
    // Time must stay at 0.3 until the second hold is over, 0.25 s after the first call.
    for (;;) {
        engine.Step();
        if (RealSince() >= 0.15 - 1e-6) break;
        ASSERT_FLOAT_EQ(engine::Time::Scale(), 0.3f) << "the first one's return must not start";
    }
    const double back = RunUntilTimeIsBack(1.0);
    EXPECT_LE(back, 0.3 + 2 * kFrame);
    ExpectTimeRestored();
}

TEST_F(EffectsTest, ASecondSlowMotionDuringTheReturnDropsTimeToItsTargetAgain) {
    effects->SlowTimeEffect(0.3f, 0.15f, 0.3f);
    // Twenty frames are about 0.333 s, some 0.18 s into the 0.3 s return, so the scale is already
    // rising when the second call sets its own target.
    Frames(20);
    ASSERT_GT(engine::Time::Scale(), 0.3f);
    effects->SlowTimeEffect(0.5f, 0.15f, 0.3f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), kStep * 0.5f);
    RunUntilTimeIsBack(1.0);
    ExpectTimeRestored();
}

TEST_F(EffectsTest, ATargetEqualToTheScaleAlreadySetLeavesScaleAndStepAsTheyAre) {
    // The scale is set behind the manager's back, which leaves the physics step at 0.02. A target
    // equal to the current scale changes neither value, so the step does not become 0.01, yet the
    // effect still runs and ends at scale 1.
    engine::Time::SetScale(0.5f);
    effects->SlowTimeEffect(0.5f, 0.15f, 0.3f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), kStep) << "left as is";
    RunUntilTimeIsBack(1.0);
    ExpectTimeRestored();
}

}  // namespace
