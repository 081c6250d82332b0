/*
 * Pins down what a pause through GameManager does to an enemy in the middle of something: walking,
 * slowed and burning, on cooldown, changing phase or dying. While paused, the agent is off, the
 * animator stands still and timed effects are held with their flags unchanged. The resume is where
 * things are settled: effects are undone, cooldowns become available and a phase change is
 * completed. The tests therefore check the state on both sides of the resume. They keep stepping
 * the engine during the pause to show that passing time has no effect.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

class EnemyPause : public EnemyRig {
protected:
    void Pause() { GameManager::Instance()->PauseTheGame(); }
    void Resume() { GameManager::Instance()->ResumeTheGame(); }
};

TEST_F(EnemyPause, APauseStopsTheEnemyAndAResumeSetsItGoingAgain) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    Pause();
    EXPECT_TRUE(e.gamePaused);
    EXPECT_FALSE(e.canAttack);
    EXPECT_FALSE(e.GetAgent()->enabled());
    EXPECT_FLOAT_EQ(e.GetAnimator()->speed, 0.0f);
    // A push given during the pause is stored but moves nothing yet. The first frame after the
    // resume carries the enemy along x.
    e.Push(engine::Vec3(1.0f, 0.0f, 0.0f), 5.0f, 0.0f);
    const engine::Vec3 at = e.transform().position();
    engine_->RunSeconds(0.5);
    EXPECT_EQ(e.transform().position(), at) << "nothing runs while paused";
    Resume();
    EXPECT_FALSE(e.gamePaused);
    EXPECT_TRUE(e.canAttack);
    EXPECT_TRUE(e.GetAgent()->enabled());
    EXPECT_FLOAT_EQ(e.GetAnimator()->speed, 1.0f);
    engine_->Step();
    EXPECT_GT(e.transform().position().x, at.x);
}

TEST_F(EnemyPause, AnEnemyPausedWhileSlowedAndBurningIsWholeAfterTheResumeAndCanBeSlowedAndBurntAgain) {
    EnemyAIController& e = Make(EnemyVariant::Zombie_Melee);
    // The effect object is set before the first Step. The test needs it to see that the resume
    // removes the visible effect as well as the slowdown.
    e.slowFX = effect;
    engine_->Step();
    const float speed = e.baseSpeed;
    e.ApplySlowEffect(5.0f, 0.5f);
    e.ApplyPassiveDamage(5.0f, 1.0f, 1.0f);
    ASSERT_NE(e.slowEffect(), nullptr);
    engine_->RunSeconds(0.5);
    Pause();
    EXPECT_TRUE(e.isSlowEffectActive) << "the pause itself leaves the flags";
    EXPECT_TRUE(e.isApplyingPassiveDamage);
    // Held for a second, which is as long as the burn was meant to last. The resume ends both
    // effects early instead of letting the rest run.
    engine_->RunSeconds(1.0);
    Resume();
    EXPECT_FALSE(e.isSlowEffectActive);
    EXPECT_FLOAT_EQ(e.baseSpeed, speed) << "the slow's speed is given back";
    EXPECT_FALSE(e.isApplyingPassiveDamage);
    engine_->Step();
    EXPECT_EQ(e.slowEffect(), nullptr) << "its effect is gone";
    const float health = e.currentHealth;
    // A different factor from the first 0.5 tells a fresh slowdown from a leftover: a speed not
    // given back would end at 0.125 of the original.
    e.ApplySlowEffect(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(e.baseSpeed, speed * 0.25f) << "slowed again";
    e.ApplyPassiveDamage(1.0f, 1.0f, 2.0f);
    EXPECT_LT(e.currentHealth, health) << "burnt again";
    engine_->RunSeconds(1.2);
    EXPECT_FLOAT_EQ(e.baseSpeed, speed);
}

TEST_F(EnemyPause, CooldownsCaughtByAPauseAreAvailableAfterTheResume) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Leaper);
    // The flags are set by hand to stand for cooldowns under way. No timer is running that could
    // give them back, so the resume itself must do it.
    e.canLeap = false;
    e.canSummon = false;
    e.canScream = false;
    e.isLeaping = true;
    Pause();
    EXPECT_FALSE(e.canLeap) << "kept as they are while paused";
    Resume();
    EXPECT_TRUE(e.canLeap);
    EXPECT_TRUE(e.canSummon);
    EXPECT_TRUE(e.canScream);
    EXPECT_FALSE(e.isLeaping);
}

TEST_F(EnemyPause, ABossPausedInThePhaseChangeFinishesItOnResumeAndMovesOnToTheNextPhaseLater) {
    EnemyAIController& boss = Spawn(EnemyVariant::Zombie_Melee, EnemyType::Boss);
    const float damage = boss.attackDamage;
    // The blow crosses the marks for both phase changes at once. They are still taken one after
    // the other, each multiplying the damage by 1.2 when it finishes.
    boss.TakeDamage(boss.maxHealth * 0.8f, false);  // from full to 20 %
    engine_->Step();
    EXPECT_TRUE(boss.isChangingPhase);
    EXPECT_EQ(boss.currentBossPhase, 1) << "a single blow starts only the first change";
    EXPECT_FALSE(boss.canAttack);
    engine_->RunSeconds(0.5);
    Pause();
    engine_->RunSeconds(3.0);
    EXPECT_TRUE(boss.isChangingPhase) << "held by the pause";
    Resume();
    EXPECT_FALSE(boss.isChangingPhase);
    EXPECT_TRUE(boss.canAttack);
    EXPECT_FLOAT_EQ(boss.attackDamage, damage * 1.2f);
    engine_->Step();
    EXPECT_EQ(boss.currentBossPhase, 2) << "the next change starts the frame after";
    // The second change runs its full time without a pause. Its factor comes on top of the first,
    // so the damage ends at 1.44 times the original.
    engine_->RunSeconds(2.1);
    EXPECT_FALSE(boss.isChangingPhase);
    EXPECT_FLOAT_EQ(boss.attackDamage, damage * 1.2f * 1.2f);
}

TEST_F(EnemyPause, AnEnemyDyingWhenThePauseComesIsRemovedAfterTheResumeOnceItsClipEnds) {
    AddClip("Zombie_Basic/Death", 1.0f);
    EnemyAIController& e = Make(EnemyVariant::Zombie_Basic);
    e.hasDeathAnimation = true;
    engine_->Step();
    // The Ref turns false once the object is destroyed, which lets the test ask about it without
    // touching the controller. After the removal, e must not be used any more.
    const engine::Ref<engine::GameObject> object(e.gameObject());
    e.Die();
    engine_->RunSeconds(0.5);
    ASSERT_TRUE(object);
    EXPECT_EQ(e.GetAnimator()->state(), "Death");
    EXPECT_NEAR(e.GetAnimator()->CurrentNormalizedTime(), 0.5f, 0.05f);
    Pause();
    engine_->RunSeconds(2.0);
    EXPECT_TRUE(object) << "the clip is held, and so is the removal";
    EXPECT_NEAR(e.GetAnimator()->CurrentNormalizedTime(), 0.5f, 0.05f);
    Resume();
    EXPECT_FALSE(e.GetAgent()->enabled()) << "a dead enemy's agent stays off";
    // Half of the one-second clip was left when the pause came, so 0.7 s are enough for it to end
    // and the enemy to be removed.
    engine_->RunSeconds(0.7);
    EXPECT_FALSE(object);
}

}  // namespace
