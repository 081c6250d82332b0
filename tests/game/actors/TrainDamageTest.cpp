/*
 * Strikes the train with blows of many sizes and follows them through shield, health, bars,
 * floating numbers and events. A blow lands on the shield first, and what is left over goes on to
 * health as a hit of its own. The numbers change at once, while the bar, its colour and its label
 * follow over the next frames, so many tests Step or Wait before reading them. Handlers are added
 * to static events and taken off again in the same test, because they refer to its local
 * variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Ui.h"
#include "game/camera/VisualsEffectsManager.h"
#include "tests/game/actors/TrainRig.h"

namespace {

class TrainDamage : public TrainRig {};

TEST_F(TrainDamage, StartsFromTheUpgradesWithFullBars) {
    engine_->Step();
    EXPECT_FLOAT_EQ(train->maxHealth, 100.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f);
    EXPECT_TRUE(train->hasShield);
    EXPECT_FLOAT_EQ(train->maxShield, 10.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
    EXPECT_FLOAT_EQ(train->healHealthAmountHealZone, 2.0f);
    EXPECT_FLOAT_EQ(train->healShieldAmountHealZone, 0.0f) << "a negative regeneration counts as none";
    EXPECT_FLOAT_EQ(train->healthSlider->maxValue, 100.0f);
    EXPECT_FLOAT_EQ(train->healthSlider->value, 100.0f);
    EXPECT_EQ(train->currentHealthText->text, "100/100");
    EXPECT_EQ(train->currentShieldText->text, "10/10");
    EXPECT_EQ(ShieldFill().color, train->ShieldBarColor);
    EXPECT_EQ(HealthFill().color, train->HealthBarColor);
}

TEST_F(TrainDamage, StatsRoundToTheNearestWholeNumberWithTiesToEven) {
    struct Case {
        float value;
        int whole;
    };
    // 2.5 tells ties-to-even from rounding half up, which would give 3. 99.6 tells it from cutting
    // off, which would give 99.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{99.6f, 100}, Case{120.4f, 120}}) {
        data.GetProperty(TrainPropertyType::TrainHealth)->initialValue = c.value;
        EXPECT_EQ(train->LoadHealth(), c.whole) << c.value;
    }
}

struct IgnoredBlow {
    std::string name;
    float damage;
};
// GoogleTest finds this through the argument's namespace and prints the name in a failure instead
// of the raw bytes.
void PrintTo(const IgnoredBlow& c, std::ostream* os) { *os << c.name; }

class TrainIgnoredDamage : public TrainRig, public ::testing::WithParamInterface<IgnoredBlow> {};

TEST_P(TrainIgnoredDamage, ChangesNothingAndShowsNothing) {
    engine_->Step();
    int changes = 0;
    const auto counted = [&](float, float) { ++changes; };
    TrainStates::OnHealthChanged += counted;
    train->shieldSlider->transform().SetLocalScale(engine::Vec3(1.0f));
    train->TakeDamage(GetParam().damage);
    // Has to come off before the test returns: the event is static and would go on calling a
    // handler whose counter no longer exists.
    TrainStates::OnHealthChanged -= counted;
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ShieldFill().color, train->ShieldBarColor) << "the bar did not flash";
    EXPECT_FLOAT_EQ(train->lastDamageTime, 0.0f);
}

// NaN needs its own row because each ordered comparison with it is false, so a check written as
// `damage <= 0` would let it through.
INSTANTIATE_TEST_SUITE_P(Table, TrainIgnoredDamage,
                         ::testing::Values(IgnoredBlow{"Zero", 0.0f}, IgnoredBlow{"Negative", -5.0f},
                                           IgnoredBlow{"NotANumber", std::numeric_limits<float>::quiet_NaN()}),
                         [](const ::testing::TestParamInfo<IgnoredBlow>& blow) { return blow.param.name; });

TEST_F(TrainDamage, OnlyAShieldHitShowsTheScreenVignetteInTheShieldColour) {
    engine::UiImage& vignette = engine_->scene().CreateObject("Damage Vignette").AddComponent<engine::UiImage>();
    // White and fully transparent, so that either a raised alpha or a changed red channel betrays
    // that the vignette was used.
    vignette.color = {1.0f, 1.0f, 1.0f, 0.0f};
    engine_->scene().CreateObject("Effects").AddComponent<VisualsEffectsManager>().damageVignette = &vignette;
    engine_->Step();
    train->shieldVignetteColor = {0.0f, 0.6f, 1.0f, 1.0f};

    train->TakeDamage(10.0f);  // all on the shield
    float peak = 0.0f;
    // The vignette rises and fades again, so the highest alpha over ten frames is kept rather than
    // guessing the frame of the peak.
    for (int i = 0; i < 10; ++i) {
        engine_->Step();
        peak = std::max(peak, vignette.color.a);
    }
    EXPECT_FLOAT_EQ(peak, 0.34f);
    EXPECT_EQ(vignette.color.r, 0.0f);
    engine_->RunSeconds(0.2);
    EXPECT_EQ(vignette.color.a, 0.0f);

    // Painted white again: red still at 1 afterwards shows that the health hit did not even set
    // the colour.
    vignette.color = {1.0f, 1.0f, 1.0f, 0.0f};
    train->TakeDamage(5.0f);  // the shield is empty now
    engine_->RunSeconds(0.1);
    EXPECT_EQ(vignette.color.a, 0.0f) << "a health hit on the train shows none";
    EXPECT_EQ(vignette.color.r, 1.0f);
}

TEST_F(TrainDamage, AShieldTakesAnEqualBlowAlone) {
    engine_->Step();
    // Exactly the 10 the shield holds, so there is no remainder and a single number appears.
    train->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 0.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 100.0f);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"- 10"});
    EXPECT_EQ(ShieldFill().color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "red while the punch runs";
    Wait(0.3f);
    EXPECT_EQ(ShieldFill().color, train->ShieldBarColor) << "back when the punch ends";
}

TEST_F(TrainDamage, WhatTheShieldCannotHoldLandsOnHealthAsASecondHit) {
    engine_->Step();
    int changes = 0;
    float reported = 0.0f;
    const auto counted = [&](float current, float) {
        ++changes;
        reported = current;
    };
    TrainStates::OnHealthChanged += counted;
    // The shield takes 10 and 5 go on to health. The first number shows the whole blow, the second
    // the remainder. The event fires once, for health, and not for the loss of shield.
    train->TakeDamage(15.0f);
    TrainStates::OnHealthChanged -= counted;
    EXPECT_FLOAT_EQ(train->currentShield, 0.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 95.0f);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"- 15", "- 5"}));
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(reported, 95.0f);
    EXPECT_EQ(train->currentShieldText->text, "0/10");
    EXPECT_EQ(train->currentHealthText->text, "100/100") << "the health bar catches up when its punch ends";
    Wait(0.2f);
    EXPECT_EQ(train->currentHealthText->text, "95/100");
}

TEST_F(TrainDamage, TheLabelTruncatesAndASmallHitMovesTheBarWithoutAPunch) {
    engine_->Step();
    // With the shield off, the whole hit reaches health: 100 less 26.4 is 73.6, which the label
    // cuts to 73.
    train->hasShield = false;
    train->TakeDamage(26.4f);
    Wait(0.2f);
    EXPECT_EQ(train->currentHealthText->text, "73/100");
    // Back to the resting scale, so that any other scale after the next hits means a punch has
    // begun.
    train->healthSlider->transform().SetLocalScale(engine::Vec3(1.0f));
    // 73.6 less 0.5 is 73.1, and the bar is there after one Step because no punch delays it.
    train->TakeDamage(0.5f);
    engine_->Step();
    EXPECT_FLOAT_EQ(train->healthSlider->value, 73.1f);
    EXPECT_EQ(train->healthSlider->transform().localScale(), engine::Vec3(1.0f)) << "no punch below 1";
    EXPECT_EQ(HealthFill().color, train->HealthBarColor) << "the band colour at once, not red";
    train->TakeDamage(1.0f);
    engine_->Step();
    EXPECT_NE(train->healthSlider->transform().localScale(), engine::Vec3(1.0f)) << "a hit of exactly 1 punches";
}

TEST_F(TrainDamage, PassiveModeTakesNoDamageUntilActiveAgain) {
    engine_->Step();
    train->ActivatePassiveMode();
    EXPECT_FALSE(train->canTakeDamage());
    train->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
    train->ActivateActiveMode();
    // Had the passive blow counted, the shield would be empty by now. Instead this one loses 10 to
    // the shield and 20 to health, which leaves 80.
    train->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 80.0f);
}

TEST_F(TrainDamage, DeathComesOnceBlowsUpTheTrainAndKillsThePlayer) {
    engine_->Step();
    int deaths = 0;
    int playerDeaths = 0;
    const auto counted = [&] { ++deaths; };
    const auto playerCounted = [&] { ++playerDeaths; };
    TrainStates::OnTrainDeath += counted;
    PlayerStates::OnPlayerDeath += playerCounted;
    // 10 go to the shield and 490 to health, which stops at 0 rather than going below.
    train->TakeDamage(500.0f);
    EXPECT_TRUE(train->isDead);
    EXPECT_FLOAT_EQ(train->currentHealth, 0.0f);
    EXPECT_TRUE(player->isDead);
    // Both a second Die and a later blow must find the train already dead and do nothing, or the
    // counts below would rise.
    train->Die();
    train->TakeDamage(10.0f);
    TrainStates::OnTrainDeath -= counted;
    PlayerStates::OnPlayerDeath -= playerCounted;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(playerDeaths, 1);
    EXPECT_EQ(Numbers().size(), 2u) << "the blow, its remainder, and nothing after death";

    // Five explosions, 0.3 s apart, never below the train's centre.
    const auto explosions = [&] { return CountObjects("Effect"); };
    engine_->Step();
    EXPECT_EQ(explosions(), 1);
    // The first explosion came with the Step. Four more at 0.3 s take 1.2 s, so 1.3 s leaves a
    // small margin.
    Wait(1.3f);
    EXPECT_EQ(explosions(), 5);
    for (const engine::MeshRenderer* r : engine_->scene().FindAll<engine::MeshRenderer>()) {
        const engine::GameObject& o = r->gameObject();
        if (o.name() != "Effect") continue;
        EXPECT_GE(o.transform().position().y, 0.0f);
        EXPECT_GE(o.transform().localScale().x, 1.5f);
        EXPECT_LE(o.transform().localScale().x, 2.5f);
    }
    // The last explosion appears at about 1.2 s and lasts until about 6.2 s. The waits add up to
    // 6.8 s.
    Wait(5.5f);
    EXPECT_EQ(explosions(), 0) << "each goes 5 s after it appears";
}

TEST_F(TrainDamage, HealingStillWorksAfterDeath) {
    engine_->Step();
    train->TakeDamage(500.0f);
    // Healing does not bring the train back to life, so health above 0 is no sign that it is
    // alive: isDead decides.
    train->Heal(20.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 20.0f);
    EXPECT_TRUE(train->isDead);
}

TEST_F(TrainDamage, PassiveDamageStartedAgainCountsFromZero) {
    engine_->Step();
    train->hasShield = false;
    // Three seconds with a tick of 5 each second, the first without delay, make three ticks.
    train->ApplyPassiveDamage(3.0f, 1.0f, 5.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 95.0f) << "the first tick at once";
    Wait(1.5f);
    EXPECT_FLOAT_EQ(train->currentHealth, 90.0f);
    // Starting again replaces the running damage. The new run takes health from 90 to 85, 80 and
    // 75. A tick left over from the old run would bring it to 70.
    train->ApplyPassiveDamage(3.0f, 1.0f, 5.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 85.0f);
    Wait(4.0f);
    EXPECT_FLOAT_EQ(train->currentHealth, 75.0f) << "three ticks of the new run, none left of the old";
    EXPECT_FALSE(train->IsTakingPassiveDamage());
}

TEST_F(TrainDamage, PassiveDamageWithoutAnIntervalIsRefused) {
    engine_->Step();
    // An accepted run would tick at once, so a shield still full at 10 shows that both calls were
    // turned away before their first tick.
    train->ApplyPassiveDamage(3.0f, 0.0f, 5.0f);
    train->ApplyPassiveDamage(3.0f, -1.0f, 5.0f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(train->currentShield, 10.0f);
    EXPECT_FALSE(train->IsTakingPassiveDamage());
}

}  // namespace
