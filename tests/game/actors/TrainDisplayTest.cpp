/*
 * Checks what the player sees of the train's state: the colours and warning light of each health
 * band, and the numbers, effects and label shown on healing. Damage puts the train into a known
 * state, then the tests wait until punches, numbers or effects have run out, so that what they
 * count next comes from the following call alone. Objects are counted by name in the scene. The
 * health event must fire once for a change and not at all when nothing changes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/actors/TrainRig.h"

namespace {

struct BandCase {
    std::string name;
    // What remains after a single blow from full health. The test strikes for 100 less this value,
    // so 30.5 means a blow of 69.5.
    float health;  // of 100
    TrainHealthBand band;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class TrainBands : public TrainRig, public ::testing::WithParamInterface<BandCase> {};

TEST_P(TrainBands, ColourTheBarTheBodyAndTheLight) {
    const BandCase& c = GetParam();
    engine_->Step();
    // With the shield on, the first 10 would not reach health and each case would land in the
    // wrong place.
    train->hasShield = false;
    train->TakeDamage(100.0f - c.health);
    Wait(0.3f);  // the punch has ended and given the fill its band colour
    EXPECT_EQ(train->HealthBand(), c.band);
    const engine::Light& light = *train->warningLight;
    const engine::Color crit = train->criticalColor;
    const engine::Color dam = train->damagedColor;
    switch (c.band) {
        case TrainHealthBand::Critical:
            EXPECT_EQ(HealthFill().color, crit);
            // The body glows at twice the band colour, alpha included, and at 1.5 times when
            // damaged, while the light takes the colour unscaled.
            EXPECT_EQ(Emission(), (engine::Color{crit.r * 2, crit.g * 2, crit.b * 2, crit.a * 2}));
            EXPECT_TRUE(light.enabled());
            EXPECT_EQ(light.color, crit);
            EXPECT_TRUE(train->IsPulsing());
            break;
        case TrainHealthBand::Damaged:
            EXPECT_EQ(HealthFill().color, dam);
            EXPECT_EQ(Emission(), (engine::Color{dam.r * 1.5f, dam.g * 1.5f, dam.b * 1.5f, dam.a * 1.5f}));
            EXPECT_TRUE(light.enabled());
            EXPECT_EQ(light.color, dam);
            // Steady at 1 in this band. The critical case leaves the intensity out, because the
            // pulse keeps changing it.
            EXPECT_FLOAT_EQ(light.intensity, 1.0f);
            EXPECT_FALSE(train->IsPulsing());
            break;
        case TrainHealthBand::Normal:
            EXPECT_EQ(HealthFill().color, train->HealthBarColor);
            EXPECT_EQ(Emission(), train->normalColor);
            EXPECT_FALSE(light.enabled());
            break;
    }
}

// The rows sit on and just beside the limits: 30 still belongs to the critical band and 70 to the
// damaged one, so both upper limits are inclusive.
INSTANTIATE_TEST_SUITE_P(Table, TrainBands,
                         ::testing::Values(BandCase{"ExactlyThirtyIsCritical", 30.0f, TrainHealthBand::Critical},
                                           BandCase{"JustAboveThirtyIsDamaged", 30.5f, TrainHealthBand::Damaged},
                                           BandCase{"ExactlySeventyIsDamaged", 70.0f, TrainHealthBand::Damaged},
                                           BandCase{"AboveSeventyIsNormal", 71.0f, TrainHealthBand::Normal}),
                         [](const ::testing::TestParamInfo<BandCase>& c) { return c.param.name; });

// A plain TEST_F on the parameterised fixture runs once and has no parameter, so GetParam must not
// be called here.
TEST_F(TrainBands, TheCriticalLightPulsesAndRestsWhenHealthRecovers) {
    engine_->Step();
    train->hasShield = false;
    train->TakeDamage(80.0f);
    const engine::Light& light = *train->warningLight;
    // The light climbs from 0.5 to 2 in half a second and falls back in the next half. A quarter
    // of a second in, it should be near 1.25, and the bounds leave room for a few frames.
    Wait(0.25f);
    EXPECT_GT(light.intensity, 0.9f);
    EXPECT_LT(light.intensity, 1.6f) << "half way up from 0.5 to 2";
    Wait(0.25f);
    EXPECT_NEAR(light.intensity, 2.0f, 0.1f);
    Wait(0.5f);
    EXPECT_NEAR(light.intensity, 0.5f, 0.1f);
    // From 20 to exactly 70, the top of the damaged band: the pulse stops and the light goes to
    // its steady 1 instead of staying where the pulse left it.
    train->Heal(50.0f);
    EXPECT_FALSE(train->IsPulsing());
    EXPECT_FLOAT_EQ(light.intensity, 1.0f);
    EXPECT_TRUE(light.enabled()) << "70 of 100 is damaged";
}

TEST_F(TrainBands, AHitIntoTheCriticalBandShowsTheHeavyHitEffect) {
    // Assigned before the first Step, so the train has the effect from its start.
    train->criticalDamageFX = content->LoadTemplate("templates/HeavyHit.json");
    engine_->Step();
    train->hasShield = false;
    train->TakeDamage(69.0f);
    EXPECT_EQ(CountObjects("HeavyHit"), 0) << "31 % is not critical yet";
    train->TakeDamage(1.0f);
    EXPECT_EQ(CountObjects("HeavyHit"), 1) << "exactly 30 % is";
    // The effect removes itself, here within 3.1 s.
    Wait(3.1f);
    EXPECT_EQ(CountObjects("HeavyHit"), 0);
}

class TrainHealing : public TrainRig {};

TEST_F(TrainHealing, AtFullHealthNothingShowsAndNothingIsRaised) {
    engine_->Step();
    int changes = 0;
    const auto counted = [&](float, float) { ++changes; };
    TrainStates::OnHealthChanged += counted;
    train->Heal(10.0f);
    train->HealShield(10.0f);
    TrainStates::OnHealthChanged -= counted;
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(CountObjects("Heal"), 0);
}

TEST_F(TrainHealing, AHealShowsTheRequestedAmountButFillsOnlyToTheMaximum) {
    engine_->Step();
    train->hasShield = false;
    // A small loss of 3 leaves less room than the heal of 7, so the requested and the applied
    // amounts differ.
    train->TakeDamage(3.0f);
    Wait(2.5f);  // the damage number has gone
    int changes = 0;
    const auto counted = [&](float current, float) {
        ++changes;
        EXPECT_FLOAT_EQ(current, 100.0f);
    };
    TrainStates::OnHealthChanged += counted;
    // 97 and 7 would make 104. Health stops at 100, and the event reports that 100, while the
    // number on show keeps the full 7.
    train->Heal(7.0f);
    TrainStates::OnHealthChanged -= counted;
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"+ 7.00"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CountObjects("Heal"), 1);
    Wait(3.1f);
    EXPECT_EQ(CountObjects("Heal"), 0) << "the heal effect goes after 3 s";
}

TEST_F(TrainHealing, AShieldHealTintsTheEffectYellow) {
    engine_->Step();
    // Less than the shield holds, so health stays full. The shield drops to 4, and 2.5 more make
    // 6.5.
    train->TakeDamage(6.0f);
    Wait(2.5f);
    train->HealShield(2.5f);
    EXPECT_FLOAT_EQ(train->currentShield, 6.5f);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"+ 2.50"});
    // The loop passes without a check if no heal effect exists, so the count after it makes sure
    // that one was there.
    for (engine::MeshRenderer* r : engine_->scene().FindAll<engine::MeshRenderer>()) {
        if (r->gameObject().name() != "Heal") continue;
        EXPECT_EQ(r->materials().front().GetColor("_BaseColor"), (engine::Color{1.0f, 1.0f, 0.0f, 0.7f}));
    }
    EXPECT_EQ(CountObjects("Heal"), 1);
}

TEST_F(TrainHealing, RestoringFillsBothAndShowsWhatWasMissing) {
    engine_->Step();
    // 10 go to the shield and 15.5 to health, which are the two amounts the restore must show.
    // Just one event follows, as refilling the shield raises none.
    train->TakeDamage(25.5f);
    Wait(2.5f);
    int changes = 0;
    const auto counted = [&](float, float) { ++changes; };
    TrainStates::OnHealthChanged += counted;
    train->RestoreHealthShieldToMax();
    TrainStates::OnHealthChanged -= counted;
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"+ 15.50", "+ 10.00"}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(train->currentHealthText->text, "100/100");
    // Long enough for the first numbers and the first heal effect to go, so the single effect
    // counted below belongs to the second restore.
    Wait(3.1f);
    train->RestoreHealthShieldToMax();
    EXPECT_TRUE(Numbers().empty()) << "nothing was missing";
    EXPECT_EQ(CountObjects("Heal"), 1) << "the effect shows even so";
}

TEST_F(TrainHealing, ATrainLifeReloadRefillsToTheNewMaximum) {
    engine_->Step();
    // Leaves the shield at 0 and health at 50. The reload then fills health to the new maximum of
    // 120 and does not merely add the 20 gained.
    train->TakeDamage(60.0f);
    data.IncreasePropertyLevel(TrainPropertyType::TrainHealth);
    TrainStates::TriggerStatChange(eStat::Health);
    EXPECT_FLOAT_EQ(train->maxHealth, 120.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 120.0f);
    EXPECT_FLOAT_EQ(train->healthSlider->maxValue, 120.0f);
    EXPECT_EQ(train->currentHealthText->text, "120/120");
    EXPECT_FLOAT_EQ(train->currentShield, 0.0f) << "only the stat named is reloaded";
    TrainStates::TriggerStatChange(eStat::Shield);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
}

TEST_F(TrainHealing, ADisabledTrainDoesNotListenForStatChanges) {
    engine_->Step();
    train->TakeDamage(60.0f);
    // Once disabled, the train ignores the trigger. If it still listened, health would jump from
    // 50 back to the maximum.
    train->SetEnabled(false);
    TrainStates::TriggerStatChange(eStat::Health);
    EXPECT_FLOAT_EQ(train->currentHealth, 50.0f);
}

}  // namespace
