/*
 * Checks how PlayerStates spends a hit, on the shield first and the remainder on health, and how
 * healing undoes it. Each test sets the maximums with SetPlayerStats before MakePlayer, or keeps
 * the rig's own, then calls the player directly and reads its fields. What the user sees is
 * checked beside them: the number texts counted by Texts(), the camera shake and the vignette
 * colour.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraGameConfig.h"
#include "game/camera/VisualsEffectsManager.h"
#include "tests/game/actors/PlayerRig.h"

namespace {

class PlayerDamage : public PlayerRig {};

TEST_F(PlayerDamage, AHitLargerThanTheShieldEmptiesItAndTheRestLandsOnHealth) {
    SetPlayerStats(100.0f, 10.0f);
    PlayerStates& p = MakePlayer();
    ASSERT_TRUE(p.hasShield);
    ASSERT_FLOAT_EQ(p.currentShield, 10.0f);
    // The shield takes 10 of the 15, and the 5 left over bring health to 95.
    p.TakeDamage(15.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 0.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 95.0f);
    EXPECT_EQ(Texts(), 2) << "one number for the hit, a second for the remainder";
    p.TakeDamage(3.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 92.0f) << "an empty shield no longer takes hits";
    EXPECT_EQ(Texts(), 3);
}

TEST_F(PlayerDamage, EveryAcceptedHitShakesTheLiveCameraUntilTheShakeRunsOut) {
    engine::GameObject& view = engine_->scene().CreateObject("Arena Camera");
    engine::VirtualCamera& camera = view.AddComponent<engine::VirtualCamera>();
    engine::CameraNoise& noise = view.AddComponent<engine::CameraNoise>();
    CameraGameConfig config;
    // Tied to the game's current state so that ChangeCamera makes this the live camera, the one
    // that shakes. This has to be done before the first hit.
    config.m_GameState = game->GameState();
    config.m_VirtualCamera = &camera;
    cameras->CamerasGameState = {config};
    cameras->ChangeCamera();
    SetPlayerStats(100.0f, 10.0f);
    PlayerStates& p = MakePlayer();

    p.TakeDamage(0.0f);
    EXPECT_FALSE(noise.Shaking()) << "an ignored hit shakes nothing";
    p.TakeDamage(4.0f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 3.0f) << "a hit on the shield shakes too";
    EXPECT_FLOAT_EQ(noise.frequencyGain, 2.0f);
    engine_->RunSeconds(0.25);
    EXPECT_FALSE(noise.Shaking()) << "a fifth of a second";
    p.TakeDamage(6.0f);  // the rest of the shield
    p.TakeDamage(200.0f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 5.0f) << "death shakes harder, after the hit's own shake";
    EXPECT_FLOAT_EQ(noise.frequencyGain, 3.0f);
}

TEST_F(PlayerDamage, AShieldHitShowsTheShieldColourOnScreenAndAHealthHitRed) {
    engine::UiImage& vignette = engine_->scene().CreateObject("Damage Vignette").AddComponent<engine::UiImage>();
    // Starts invisible, so the peak measured below comes from the flash alone.
    vignette.color.a = 0.0f;
    engine_->scene().CreateObject("Effects").AddComponent<VisualsEffectsManager>().damageVignette = &vignette;
    SetPlayerStats(100.0f, 10.0f);
    PlayerStates& p = MakePlayer();
    p.shieldVignetteColor = {0.1f, 0.5f, 0.9f, 1.0f};

    p.TakeDamage(4.0f);
    float peak = 0.0f;
    // The highest alpha is kept because the flash may already be fading when the loop ends.
    for (int i = 0; i < 10; ++i) {
        engine_->Step();
        peak = std::max(peak, vignette.color.a);
    }
    EXPECT_FLOAT_EQ(peak, 0.34f);
    EXPECT_FLOAT_EQ(vignette.color.b, 0.9f);
    engine_->RunSeconds(0.2);
    EXPECT_EQ(vignette.color.a, 0.0f) << "0.15 s in, 0.15 s out";

    p.TakeDamage(6.0f);  // empties the shield
    p.TakeDamage(5.0f);
    // Read without a step in between, so the hit itself must set the colour.
    EXPECT_EQ(vignette.color.r, 1.0f);
    EXPECT_EQ(vignette.color.b, 0.0f);
}

TEST_F(PlayerDamage, AHitWithinTheShieldLeavesHealthAlone) {
    SetPlayerStats(100.0f, 10.0f);
    PlayerStates& p = MakePlayer();
    // The edge case: damage equal to the shield leaves a remainder of 0, which must not show a
    // second number.
    p.TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 0.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
    EXPECT_EQ(Texts(), 1);
}

TEST_F(PlayerDamage, IgnoredHitsChangeNothingAndShowNothing) {
    struct Case {
        const char* name;
        float damage;
        bool passive;
        bool dead;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has its own row because it is neither above nor below zero, so a test such as `damage <=
    // 0` would let it through.
    for (const Case& c : {Case{"zero", 0.0f, false, false}, Case{"negative", -5.0f, false, false},
                          Case{"not a number", nan, false, false}, Case{"passive", 10.0f, true, false},
                          Case{"dead", 10.0f, false, true}}) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh player, since the passive and dead rows change its state.
        SetPlayerStats(100.0f, 10.0f);
        PlayerStates& p = MakePlayer();
        if (c.passive) p.ActivatePassiveMode();
        p.isDead = c.dead;
        p.TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(p.currentShield, 10.0f);
        EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
        EXPECT_EQ(Texts(), 0);
        engine::Destroy(p.gameObject());
        // Lets the destruction finish before the next row makes its player.
        engine_->Step();
    }
}

TEST_F(PlayerDamage, DamageOverTimeTicksAtOnceThenEachIntervalAndARestartReplacesIt) {
    PlayerStates& p = MakePlayer();
    // Three seconds long, a tick each second, 5 health a tick.
    p.ApplyPassiveDamage(3.0f, 1.0f, 5.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 95.0f) << "the first tick comes at once";
    // Just past the tick at one second and well before the one at two, so exactly one more tick
    // has landed: 95 to 90.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(p.currentHealth, 90.0f);
    p.ApplyPassiveDamage(1.0f, 0.5f, 1.0f);  // stops the first
    EXPECT_FLOAT_EQ(p.currentHealth, 89.0f);
    // Long enough for the first effect's next tick to have come, had it survived the restart; it
    // would show as 5 health less.
    Seconds(3.0);
    EXPECT_FLOAT_EQ(p.currentHealth, 88.0f) << "two ticks of the second, none more of the first";
    // The refusal comes before the first tick, so not even the immediate damage lands.
    p.ApplyPassiveDamage(5.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 88.0f) << "an interval of no time is refused";
}

TEST_F(PlayerDamage, HealingAddsUpToTheMaximumAndRestoringFillsBoth) {
    SetPlayerStats(100.0f, 10.0f);
    PlayerStates& p = MakePlayer();
    p.Heal(5.0f);
    EXPECT_EQ(Texts(), 0) << "nothing to heal at full health";
    p.TakeDamage(30.0f);  // shield 0, health 80
    // The hit made texts of its own, so the heals are counted from here.
    const int afterHit = Texts();
    // 80 + 50 would be 130; health stops at the maximum of 100.
    p.Heal(50.0f);
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
    EXPECT_EQ(Texts(), afterHit + 1);
    p.HealShield(4.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 4.0f);
    // A negative heal and a NaN one are both ignored. The count below stays at two, one for each
    // heal that worked.
    p.Heal(-1.0f);
    p.HealShield(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(p.currentShield, 4.0f);
    EXPECT_EQ(Texts(), afterHit + 2);
    p.TakeDamage(20.0f);  // shield 0, health 84
    p.RestoreHealthShieldToMax();
    EXPECT_FLOAT_EQ(p.currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(p.currentShield, 10.0f);
}

}  // namespace
