/*
 * Follows damage, repair and upgrades through TrapHealth into what depends on it: the slider, the
 * fading bar, the renderer and collider, and the trap's controller. A test first sets the fields
 * it needs, then calls Show() so the component wakes with them, and then acts and checks. Tests
 * about the bar let it fade out first, because it is already visible after creation and would hide
 * whether a hit brought it up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Color.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/core/EffectPool.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace {

// A trap as the scene places it: a collider, a model child, its behaviour, and
// a bar (canvas, slider, fill image) over it. Built inactive and shown by
// Show(), so the health wakes with every reference set.
class TrapHealthRig : public ::testing::Test {
protected:
    // The health's controller reference and the canvas's fade group are left unset on purpose: the
    // component has to find the one and add the other itself. The effect template is only loaded
    // here; a test that wants effects assigns it before Show().
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/hazards";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        effect = engine_->Find<engine::Content>()->LoadTemplate("templates/Splash.json");

        trap = &engine_->scene().CreateObject("Trap");
        trap->SetActive(false);
        trap->SetTag("Trap");
        collider = &trap->AddComponent<engine::SphereCollider>();
        renderer = &engine::CreateObject("Barrel", &trap->transform()).AddComponent<engine::MeshRenderer>();
        controller = &trap->AddComponent<TrapController>();

        canvas = &engine::CreateObject("Canvas", &trap->transform());
        canvas->AddComponent<engine::UiRect>();
        engine::GameObject& bar = engine::CreateObject("Health", &canvas->transform());
        bar.AddComponent<engine::UiRect>();
        slider = &bar.AddComponent<engine::Slider>();
        engine::GameObject& fillObject = engine::CreateObject("Fill", &bar.transform());
        slider->fillRect = &fillObject.AddComponent<engine::UiRect>();
        fill = &fillObject.AddComponent<engine::UiImage>();

        health = &trap->AddComponent<TrapHealth>();
        health->healthCanvas = canvas;
        health->healthSlider = slider;
    }

    void Show() {
        trap->SetActive(true);
        engine_->Step();
    }
    void Wait(double seconds) { engine_->RunSeconds(seconds); }
    // Lets the bar shown at creation fade out.
    void LetBarFade() {
        // Starts the bar's cycle afresh, so the end is known whatever ran before: 3 s held and 0.5
        // s of fading are over by 3.6 s. A failed assertion leaves only this helper, not the test
        // that called it.
        health->ShowHealthBar();
        Wait(3.6);
        ASSERT_FLOAT_EQ(health->barAlpha(), 0.0f);
    }
    // Not the opposite of Absent(): with just one of the two parts switched off, both answer
    // false, so a half-finished switch fails either check.
    bool Present() const { return renderer->enabled() && collider->enabled(); }
    bool Absent() const { return !renderer->enabled() && !collider->enabled(); }

    std::unique_ptr<engine::Engine> engine_;
    engine::TemplateRef effect;
    engine::GameObject* trap = nullptr;
    engine::SphereCollider* collider = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    TrapController* controller = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Slider* slider = nullptr;
    engine::UiImage* fill = nullptr;
    TrapHealth* health = nullptr;
};

TEST_F(TrapHealthRig, StartsFullWithItsBarSetAndAnOpaqueFadeGroup) {
    // The value the component wakes with becomes the base that later levels are worked out from.
    health->maxHealth = 150.0f;
    Show();
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 150.0f);
    EXPECT_FLOAT_EQ(health->baseMaxHealth(), 150.0f);
    EXPECT_FLOAT_EQ(slider->maxValue, 150.0f);
    EXPECT_FLOAT_EQ(slider->value, 150.0f);
    ASSERT_NE(canvas->GetComponent<engine::CanvasGroup>(), nullptr) << "added when missing";
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f);
    EXPECT_EQ(health->trapController.get(), controller) << "found on the trap";
}

// The hits of 30 and 70 add up to exactly the 100 it starts with. Once destroyed, the trap ignores
// further hits as well as partial repairs, so its health stays at 0 until RepairFully().
TEST_F(TrapHealthRig, HitsWearItDownUntilItIsDestroyedAndSwitchedOff) {
    Show();
    health->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 0.7f);
    EXPECT_FLOAT_EQ(slider->value, 70.0f);
    EXPECT_FALSE(health->IsDestroyed());
    EXPECT_TRUE(Present());

    health->TakeDamage(70.0f);
    EXPECT_TRUE(health->IsDestroyed()) << "exactly zero destroys";
    EXPECT_TRUE(controller->isDestroyed) << "the trap stops acting";
    EXPECT_TRUE(Absent());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FLOAT_EQ(health->barAlpha(), 0.0f);
    EXPECT_FALSE(health->enabled());

    health->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f) << "a destroyed trap takes no more";
    health->Repair(50.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f) << "only a full repair brings it back";
    EXPECT_TRUE(health->IsDestroyed());
}

TEST_F(TrapHealthRig, AFullRepairBringsADestroyedTrapBack) {
    Show();
    // More than the trap has left; the surplus is dropped and the repair still ends at 100.
    health->TakeDamage(250.0f);
    ASSERT_TRUE(health->IsDestroyed());
    Wait(4.0);

    health->RepairFully();
    EXPECT_FALSE(health->IsDestroyed());
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(slider->value, 100.0f);
    EXPECT_TRUE(health->enabled());
    EXPECT_TRUE(Present());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f) << "switching it on shows the bar";
    EXPECT_FALSE(controller->isDestroyed);
    EXPECT_FALSE(controller->isDisabled);

    health->TakeDamage(40.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 60.0f) << "it takes hits again";
}

// The repair has to work on an inactive object too: health, parts and controller are restored at
// once, while the bar is checked only after the trap is shown.
TEST_F(TrapHealthRig, AHiddenDestroyedTrapIsRepairedAndShowsItsBarWhenShownAgain) {
    Show();
    health->TakeDamage(100.0f);
    trap->SetActive(false);  // switched off by the registry meanwhile

    health->RepairFully();
    EXPECT_FALSE(health->IsDestroyed());
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
    EXPECT_TRUE(health->enabled());
    EXPECT_TRUE(Present());
    EXPECT_FALSE(controller->isDestroyed);

    trap->SetActive(true);
    engine_->Step();
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f);
}

TEST_F(TrapHealthRig, RepairingAnIntactTrapOnlyRefillsIt) {
    Show();
    health->TakeDamage(60.0f);
    health->RepairFully();
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
    EXPECT_TRUE(health->enabled());
    EXPECT_FALSE(controller->isDestroyed);

    health->TakeDamage(60.0f);
    // The argument is not needed for the repair, so null will do.
    health->OnRoomEnter(nullptr);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f) << "entering a room repairs fully";
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f);
}

// One row of the level table. The maximum is the configured value doubled once for each level
// above 1, and the second colour applies from level 2 on.
struct TrapLevelCase {
    int level;
    float configured;
    float maximum;
    bool secondColour;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TrapLevelCase& c, std::ostream* os) { *os << c.configured << " at level " << c.level; }

class TrapHealthLevels : public TrapHealthRig, public ::testing::WithParamInterface<TrapLevelCase> {};

TEST_P(TrapHealthLevels, EachLevelDoublesTheConfiguredMaximumAndRepairsFully) {
    const TrapLevelCase& c = GetParam();
    health->maxHealth = c.configured;
    Show();
    // Half the health is taken away first; on a full trap the check for a full refill would prove
    // nothing at level 1.
    health->TakeDamage(c.configured / 2.0f);

    health->UpgradeHealth(c.level);
    EXPECT_EQ(health->GetTrapLevel(), c.level);
    EXPECT_FLOAT_EQ(health->GetMaxHealth(), c.maximum);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), c.maximum) << "full after the upgrade";
    EXPECT_FLOAT_EQ(slider->maxValue, c.maximum);
    EXPECT_FLOAT_EQ(slider->value, c.maximum);
    EXPECT_EQ(fill->color, c.secondColour ? health->secondLevelColor : health->firstLevelColor);
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f);
}

// The last row starts from 150 to show that the configured value is what gets doubled: 150 * 2 * 2
// = 600.
INSTANTIATE_TEST_SUITE_P(Table, TrapHealthLevels,
                         ::testing::Values(TrapLevelCase{1, 100.0f, 100.0f, false},
                                           TrapLevelCase{2, 100.0f, 200.0f, true},
                                           TrapLevelCase{3, 100.0f, 400.0f, true},
                                           TrapLevelCase{3, 150.0f, 600.0f, true}));

// Going from level 3 down to 2 gives 100 * 2 = 200. Doubling the maximum in force, 400, would give
// 800.
TEST_F(TrapHealthRig, LevelsCountFromTheConfiguredMaximumNotTheLastOne) {
    Show();
    health->UpgradeHealth(3);
    health->UpgradeHealth(2);
    EXPECT_FLOAT_EQ(health->GetMaxHealth(), 200.0f);
    EXPECT_FLOAT_EQ(health->baseMaxHealth(), 100.0f);
}

// Waking must not take the maximum already raised to 600 as the configured one. Going back to
// level 1 shows the difference: it gives 150, the value set before the upgrade.
TEST_F(TrapHealthRig, ATrapLevelledWhileStillHiddenKeepsItsConfiguredBase) {
    health->maxHealth = 150.0f;
    health->UpgradeHealth(3);  // before it ever woke
    Show();
    EXPECT_FLOAT_EQ(health->baseMaxHealth(), 150.0f);
    EXPECT_FLOAT_EQ(health->GetMaxHealth(), 600.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 600.0f);
    health->UpgradeHealth(1);
    EXPECT_FLOAT_EQ(health->GetMaxHealth(), 150.0f);
}

// Looks at the bar 2.9 s, 3.25 s and 3.55 s after the hit: still opaque, partly faded, and gone.
TEST_F(TrapHealthRig, TheBarFadesOutThreeAndAHalfSecondsAfterAHit) {
    Show();
    LetBarFade();
    health->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f);
    Wait(2.9);
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f) << "held for 3 s";
    Wait(0.35);
    EXPECT_GT(health->barAlpha(), 0.0f);
    EXPECT_LT(health->barAlpha(), 1.0f) << "fading";
    Wait(0.3);
    EXPECT_FLOAT_EQ(health->barAlpha(), 0.0f) << "gone 3.5 s after the hit";
}

// The second hit lands 3.25 s after the first, in the middle of the fade. The old fade must stop
// there, or it would carry on and darken the bar during the new wait.
TEST_F(TrapHealthRig, AHitDuringTheFadeMakesTheBarOpaqueAndRestartsTheWait) {
    Show();
    LetBarFade();
    health->TakeDamage(10.0f);
    Wait(3.25);
    ASSERT_LT(health->barAlpha(), 1.0f);
    health->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f);
    Wait(2.9);
    EXPECT_FLOAT_EQ(health->barAlpha(), 1.0f) << "a full 3 s wait again";
    Wait(0.7);
    EXPECT_FLOAT_EQ(health->barAlpha(), 0.0f);
}

// The option affects the bar alone; the damage still counts.
TEST_F(TrapHealthRig, WithoutShowOnDamageAHitLeavesTheBarHidden) {
    Show();
    LetBarFade();
    health->showHealthOnDamage = false;
    health->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(health->barAlpha(), 0.0f);
}

class TrapHealthNoDamage : public TrapHealthRig, public ::testing::WithParamInterface<float> {};

// NaN is among the values because it compares false with everything: a test for "zero or less"
// alone would let it through, and the health would turn into NaN for good.
TEST_P(TrapHealthNoDamage, ChangesNothing) {
    Show();
    LetBarFade();
    health->TakeDamage(GetParam());
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(slider->value, 100.0f);
    EXPECT_FLOAT_EQ(health->barAlpha(), 0.0f) << "not even the bar";
    EXPECT_EQ(EffectPool::Instance()->InUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ZeroNegativeAndNotANumber, TrapHealthNoDamage,
                         ::testing::Values(0.0f, -25.0f, std::numeric_limits<float>::quiet_NaN()));

// From 50, a repair of 20 gives 70, one of -30 is ignored, and one of 500 stops at the maximum of
// 100.
TEST_F(TrapHealthRig, RepairAddsUpToTheMaximum) {
    Show();
    health->TakeDamage(50.0f);
    health->Repair(20.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(slider->value, 70.0f);
    health->Repair(-30.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 70.0f) << "a negative repair is no hit";
    health->Repair(500.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
}

// After 25 damage, 75 of 100 is left. That share of 0.75 is carried over to the new maximum: 200 *
// 0.75 = 150.
TEST_F(TrapHealthRig, SettingTheMaximumKeepsTheShareLeft) {
    Show();
    health->TakeDamage(25.0f);
    health->SetMaxHealth(200.0f);
    EXPECT_FLOAT_EQ(health->GetMaxHealth(), 200.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 150.0f);
    EXPECT_FLOAT_EQ(slider->maxValue, 200.0f);
    EXPECT_FLOAT_EQ(slider->value, 150.0f);

    // At a maximum of 0 the share counts as 0 instead of being divided out, so raising the maximum
    // again brings no health back.
    health->SetMaxHealth(0.0f);
    health->SetMaxHealth(80.0f);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 0.0f) << "no share is left of a maximum of 0";
    EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 0.0f);
}

// The pool's count of effects in use shows when each one ends. The second hit takes the last 90
// health and so starts both effects at once: after 2.1 s only the destruction's is left, and after
// 3.1 s neither.
TEST_F(TrapHealthRig, HitAndDestructionEffectsLastTwoAndThreeSeconds) {
    health->damageFX = effect;
    health->destroyFX = effect;
    Show();
    health->TakeDamage(10.0f);
    EXPECT_EQ(EffectPool::Instance()->InUse(), 1u);
    Wait(2.1);
    EXPECT_EQ(EffectPool::Instance()->InUse(), 0u);

    health->TakeDamage(90.0f);
    EXPECT_EQ(EffectPool::Instance()->InUse(), 2u) << "the hit's and the destruction's";
    Wait(2.1);
    EXPECT_EQ(EffectPool::Instance()->InUse(), 1u);
    Wait(1.0);
    EXPECT_EQ(EffectPool::Instance()->InUse(), 0u);
}

}  // namespace
