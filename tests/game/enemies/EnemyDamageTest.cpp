/*
 * Tests what happens to an enemy that is hurt: how much health a blow takes, how death runs and
 * who hears of it, and how hit effects, slowing and burning start and end. Tests that need a field
 * changed use Make, set it and step the engine once before the first blow; the others use Spawn
 * and strike at once. Timed effects are checked shortly before and shortly after they should end.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

struct DamageCase {
    std::string name;
    EnemyVariant variant;
    float damage;
    bool critical;
    // The loss expected after the critical bonus and the armour, not the raw damage.
    float healthLost;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }


class EnemyDamageTable : public EnemyRig, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EnemyDamageTable, TakesWhatTheBlowDeals) {
    const DamageCase& c = GetParam();
    EnemyAIController& e = Make(c.variant);
    e.hasHitAnimation = true;
    engine_->Step();
    const float before = e.currentHealth;
    e.TakeDamage(c.damage, c.critical);
    EXPECT_NEAR(before - e.currentHealth, c.healthLost, 1e-4f);
    // The trigger is expected only if health was lost and the enemy has an animator. Both sides
    // test for the animator, so an enemy without one passes with false on each.
    EXPECT_EQ(e.GetAnimator() && e.GetAnimator()->IsTriggerSet("Hit"), c.healthLost > 0.0f && e.GetAnimator())
        << "the hit trigger only for a blow that counts";
    EXPECT_FALSE(e.isDead);
}

// Any ordered comparison with NaN is false, so a test such as damage <= 0 would let it through and
// the health would become NaN as well.
constexpr float kDamageNaN = std::numeric_limits<float>::quiet_NaN();
// A critical blow counts one and a half times and a brute takes half. So 10 becomes 15 on a melee
// zombie, 5 on a brute, and 10 * 1.5 / 2 = 7.5 for a critical on a brute. The negative row is
// critical too, to show that the bonus does not turn it into healing.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyDamageTable,
    ::testing::Values(DamageCase{"Zero", EnemyVariant::Zombie_Melee, 0.0f, false, 0.0f},
                      DamageCase{"Negative", EnemyVariant::Zombie_Melee, -5.0f, true, 0.0f},
                      DamageCase{"NotANumber", EnemyVariant::Zombie_Melee, kDamageNaN, false, 0.0f},
                      DamageCase{"Plain", EnemyVariant::Zombie_Melee, 10.0f, false, 10.0f},
                      DamageCase{"Critical", EnemyVariant::Zombie_Melee, 10.0f, true, 15.0f},
                      DamageCase{"BruteArmour", EnemyVariant::Zombie_Brute, 10.0f, false, 5.0f},
                      DamageCase{"CriticalOnABrute", EnemyVariant::Zombie_Brute, 10.0f, true, 7.5f}),
    [](const ::testing::TestParamInfo<DamageCase>& blow) { return blow.param.name; });

class EnemyDamage : public EnemyRig {};

TEST_F(EnemyDamage, ABlowToExactlyZeroKillsOnceAndLaterBlowsAreIgnored) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    const engine::Ref<engine::GameObject> object(e.gameObject());
    int deaths = 0;
    EnemyAIController* reported = nullptr;
    e.OnEnemyDeath += [&](EnemyAIController* dying) {
        ++deaths;
        reported = dying;
        EXPECT_FALSE(dying->GetAgent()->enabled()) << "the agent is off before the listeners hear";
    };
    // Two blows of 60 and 40 bring the health to exactly 0, the border case, which must count as
    // dead.
    e.TakeDamage(60.0f, false);
    e.TakeDamage(40.0f, false);
    EXPECT_TRUE(e.isDead);
    EXPECT_FLOAT_EQ(e.currentHealth, 0.0f);
    // Neither another blow nor a direct call to Die may run the death again: one report to the
    // listeners and one recorded kill are all that is allowed.
    e.TakeDamage(10.0f, true);
    e.Die();
    EXPECT_FLOAT_EQ(e.currentHealth, 0.0f) << "the dead take nothing";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(reported, &e);
    EXPECT_EQ(catalogue->GetTotalKillsByEnemyByType(EnemyVariant::Zombie_Melee, EnemyColorType::Type1), 1);
    // The collider is already off while the object still exists, before the step that removes it.
    EXPECT_FALSE(e.GetComponent<engine::Collider>()->enabled());
    engine_->Step();
    EXPECT_FALSE(object) << "without a death animation it goes at the end of the frame";
}

TEST_F(EnemyDamage, WithADeathAnimationTheEnemyGoesOnlyOnceItsDeathClipHasPlayed) {
    // The clip's 1.2 s set the times below: at 1.0 s the enemy must still be there, at 1.3 s it
    // must be gone.
    AddClip("Zombie_Basic/Death", 1.2f);
    EnemyAIController& e = Make(EnemyVariant::Zombie_Basic);
    e.hasDeathAnimation = true;
    engine_->Step();
    // Turns false once the object is destroyed, so the test can ask without touching the enemy
    // itself.
    const engine::Ref<engine::GameObject> object(e.gameObject());
    int deaths = 0;
    e.OnEnemyDeath += [&](EnemyAIController*) { ++deaths; };
    e.TakeDamage(1000.0f, false);
    EXPECT_TRUE(e.GetAnimator()->IsTriggerSet("Death"));
    engine_->RunSeconds(1.0);
    ASSERT_TRUE(object) << "still falling";
    EXPECT_EQ(e.GetAnimator()->state(), "Death");
    const float at = float(engine::Time::Elapsed());
    engine_->RunSeconds(0.3);
    EXPECT_FALSE(object) << "gone once the 1.2 s clip is over (checked at " << at << " s)";
    EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyDamage, AHitShowsItsEffectAboveTheEnemyForTwoSeconds) {
    EnemyAIController& e = Make(EnemyVariant::Zombie_Melee, EnemyType::Normal, eDifficulty::Easy,
                                engine::Vec3(2.0f, 0.0f, 0.0f));
    e.HitFX = effect;
    engine_->Step();
    e.TakeDamage(0.0f, false);
    EXPECT_EQ(engine_->scene().Find("Effect"), nullptr) << "no blow, no effect";
    e.TakeDamage(5.0f, false);
    engine::GameObject* shown = engine_->scene().Find("Effect");
    ASSERT_NE(shown, nullptr);
    // The enemy stands at (2, 0, 0), so the effect appears one unit above its position.
    EXPECT_EQ(shown->transform().position(), engine::Vec3(2.0f, 1.0f, 0.0f));
    // The checks at 1.9 and 2.1 s enclose the two seconds. The pointer can still be read after
    // that because the effect is switched off and kept, not destroyed.
    engine_->RunSeconds(1.9);
    EXPECT_TRUE(shown->activeInHierarchy());
    engine_->RunSeconds(0.2);
    EXPECT_FALSE(shown->activeInHierarchy()) << "back in the effect pool";
}

TEST_F(EnemyDamage, ASecondSlowWhileSlowedIsIgnoredAndTheSpeedComesBackAfterTheFirst) {
    EnemyAIController& e = Make(EnemyVariant::Zombie_Melee);
    e.slowFX = effect;
    engine_->Step();
    const float speed = e.baseSpeed;
    // The first value is the duration in seconds and the second the factor on the speed, so the
    // speed is halved for two seconds.
    e.ApplySlowEffect(2.0f, 0.5f);
    EXPECT_TRUE(e.isSlowEffectActive);
    EXPECT_FLOAT_EQ(e.baseSpeed, speed * 0.5f);
    ASSERT_NE(e.slowEffect(), nullptr);
    EXPECT_EQ(e.slowEffect()->transform().parent(), &e.transform());
    EXPECT_FLOAT_EQ(e.slowEffect()->transform().localScale().x, 2.0f);
    engine_->RunSeconds(1.0);
    // Comes one second into the first slow. If it stacked or replaced the first, the speed would
    // fall further; if it renewed the time, the slow would still be active at the check after two
    // seconds.
    e.ApplySlowEffect(5.0f, 0.1f);
    EXPECT_FLOAT_EQ(e.baseSpeed, speed * 0.5f) << "no stacking";
    engine_->Step();
    EXPECT_FLOAT_EQ(e.GetAgent()->speed, speed * 0.5f) << "the movement takes the slowed speed";
    engine_->RunSeconds(1.05);
    EXPECT_FALSE(e.isSlowEffectActive) << "no refresh: over two seconds after the first";
    EXPECT_FLOAT_EQ(e.baseSpeed, speed);
    // The effect object is checked one step after the speed has returned, which leaves time for
    // its removal.
    engine_->Step();
    EXPECT_EQ(e.slowEffect(), nullptr);
}

TEST_F(EnemyDamage, BurningTicksAtOnceThenEachIntervalAndIgnoresASecondFire) {
    // Each tick may turn out critical, so the random source is seeded to give the same run each
    // time.
    engine_->random().Seed(5);
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    const float full = e.currentHealth;
    e.ApplyPassiveDamage(3.0f, 1.0f, 5.0f);
    EXPECT_TRUE(e.isApplyingPassiveDamage);
    // A tick takes 5, or 7.5 if critical, and the tolerance of 2.6 admits both.
    EXPECT_NEAR(full - e.currentHealth, 5.0f, 2.6f) << "the first tick at once (critical at 1%)";
    const float afterFirst = e.currentHealth;
    const engine::Ref<EnemyAIController> alive(e);
    // With its interval of 0.1 s this fire would have ticked several times within the next half
    // second if it had been accepted.
    e.ApplyPassiveDamage(3.0f, 0.1f, 1.0f);
    engine_->RunSeconds(0.5);
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(e.currentHealth, afterFirst) << "the second fire is ignored";
    engine_->RunSeconds(0.55);
    EXPECT_LT(e.currentHealth, afterFirst) << "second tick at 1 s";
    engine_->RunSeconds(1.0);
    const float afterThird = e.currentHealth;
    // A duration of 3 with an interval of 1 gives ticks at 0, 1 and 2 s, so 15 in all. The
    // tolerance allows for all three being critical, which makes 22.5.
    EXPECT_NEAR(full - afterThird, 15.0f, 7.6f);
    // Two more seconds pass the 3 s mark, where a fourth tick would fall if the end were counted
    // in.
    engine_->RunSeconds(2.0);
    EXPECT_FLOAT_EQ(e.currentHealth, afterThird) << "three ticks only";
    EXPECT_FALSE(e.isApplyingPassiveDamage);
    e.ApplyPassiveDamage(1.0f, 1.0f, 5.0f);
    EXPECT_TRUE(e.isApplyingPassiveDamage) << "can burn again once it is over";
}

}  // namespace
