/*
 * Checks what an enemy shows on screen and what the automation hooks report about it and do to it.
 * The fixture builds a health slider, trailing image, background and marker by hand and hands them
 * to an enemy that has not started yet, so the first Step lets the controller set them up. From
 * there the tests deal damage or target the enemy, let simulated time pass and read the widgets
 * back. The last test goes through Automation instead: it dumps the enemies as JSON, runs the
 * registered calls and compares the result with the controllers' own fields.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

class EnemyDisplay : public EnemyRig {
protected:
    // A health bar with its trailing image and background, and a targeted marker.
    void AddDisplay(EnemyAIController& e) {
        // The parts hang below the enemy's own transform, and the trail and background below the
        // bar. The method has to run before the first Step, since the tests expect the bar to be
        // filled in by then.
        engine::GameObject& bar = engine_->scene().CreateObject("Bar", &e.transform());
        slider = &bar.AddComponent<engine::Slider>();
        trail = &engine_->scene().CreateObject("Trail", &bar.transform()).AddComponent<engine::UiImage>();
        background = &engine_->scene().CreateObject("Back", &bar.transform()).AddComponent<engine::UiImage>();
        engine::GameObject& marker = engine_->scene().CreateObject("Targeted", &e.transform());
        markerGroup = &marker.AddComponent<engine::CanvasGroup>();
        // Starting from zero makes the later alpha of 1 proof that targeting faded the marker in.
        markerGroup->alpha = 0.0f;
        e.healthSlider = slider;
        e.healthSliderSubstract = trail;
        e.healthSliderBackground = background;
        e._targetedImage = &marker;
    }

    engine::Slider* slider = nullptr;
    engine::UiImage* trail = nullptr;
    engine::UiImage* background = nullptr;
    engine::CanvasGroup* markerGroup = nullptr;
};

TEST_F(EnemyDisplay, TheHealthBarFollowsTheBlowsAndItsTrailCatchesUp) {
    EnemyAIController& e = Make(EnemyVariant::Zombie_Melee, EnemyType::Boss);
    AddDisplay(e);
    engine_->Step();
    EXPECT_FLOAT_EQ(slider->maxValue, 1000.0f);
    EXPECT_FLOAT_EQ(slider->value, 1000.0f);
    EXPECT_EQ(background->color, e.bossHealthColor);
    e.TakeDamage(250.0f, false);
    EXPECT_FLOAT_EQ(slider->value, 750.0f) << "at once";
    EXPECT_FLOAT_EQ(trail->fillAmount, 1.0f) << "the trail follows";
    // The slider jumps while the trail needs time: after 0.35 s it has come down to 750 / 1000 =
    // 0.75.
    engine_->RunSeconds(0.35);
    EXPECT_NEAR(trail->fillAmount, 0.75f, 1e-4f);
}

TEST_F(EnemyDisplay, TheTargetedMarkerAnswersOnlyOnceTheEnemyHasStarted) {
    EnemyAIController& e = Make(EnemyVariant::Zombie_Melee);
    AddDisplay(e);
    // Make leaves the enemy unstarted, so this call must be dropped. The same call after the Step
    // below takes effect.
    e.TargetEnemy(true);
    EXPECT_FALSE(e.isTargeted) << "before start: nothing";
    engine_->Step();
    e.TargetEnemy(true);
    EXPECT_TRUE(e.isTargeted);
    engine_->RunSeconds(0.35);
    EXPECT_FLOAT_EQ(markerGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(markerGroup->transform().localScale().x, 1.0f) << "back from the pop";
    e.TargetEnemy(false);
    engine_->RunSeconds(0.35);
    EXPECT_FLOAT_EQ(markerGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(markerGroup->transform().localScale().x, 1.0f) << "reset once faded";
}

TEST_F(EnemyDisplay, TheDumpListsTheLivingAndTheCallsHurtSlowAndBurnThemAll) {
    EnemyAIController& brute = Spawn(EnemyVariant::Zombie_Brute, EnemyType::Elite, eDifficulty::Medium);
    EnemyAIController& melee = Spawn(EnemyVariant::Zombie_Melee);
    engine::Json list = engine::Automation::Dump()["enemies"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["variant"], "Zombie_Brute");
    EXPECT_EQ(list[0]["type"], "Elite");
    EXPECT_EQ(list[0]["behavior"], "Brute");
    EXPECT_EQ(list[0]["difficulty"], "Medium");
    EXPECT_EQ(list[0]["target"], "Train");
    EXPECT_NEAR(list[0]["maxHealth"].get<double>(), 375.0, 1e-3);
    EXPECT_EQ(list[0]["slowed"], false);

    const engine::Automation::CallInfo* damage = engine::Automation::FindCall("Enemies.DamageAll");
    ASSERT_NE(damage, nullptr);
    // The flag marks a critical blow, which turns 10 into 15. The melee zombie loses all 15, the
    // brute half of it, 7.5.
    EXPECT_EQ(damage->Run(engine::Json::array({10, true})), "");
    EXPECT_FLOAT_EQ(brute.currentHealth, 375.0f - 7.5f);
    EXPECT_FLOAT_EQ(melee.currentHealth, 100.0f - 15.0f);
    EXPECT_NE(damage->Run(engine::Json::array({"ten"})), "") << "a clear refusal";
    // The second argument must be a JSON boolean. The number 1 is refused and not read as true.
    EXPECT_NE(damage->Run(engine::Json::array({10, 1})), "");

    EXPECT_EQ(engine::Automation::FindCall("Enemies.SlowAll")->Run(engine::Json::array({5, 0.5})), "");
    // The second argument is the interval, and zero is turned down with a message. The same call
    // with 1 goes through below.
    EXPECT_NE(engine::Automation::FindCall("Enemies.BurnAll")->Run(engine::Json::array({3, 0, 5})), "")
        << "no interval";
    EXPECT_EQ(engine::Automation::FindCall("Enemies.BurnAll")->Run(engine::Json::array({3, 1, 5})), "");
    list = engine::Automation::Dump()["enemies"];
    EXPECT_EQ(list[1]["slowed"], true);
    EXPECT_EQ(list[1]["burning"], true);

    // Here the critical flag is left out, so it is optional. A plain 1000 is more than enough for
    // both enemies.
    EXPECT_EQ(damage->Run(engine::Json::array({1000})), "");
    EXPECT_EQ(engine::Automation::Dump()["enemies"].size(), 0u) << "the dead are left out";
}

}  // namespace
