/*
 * Checks how enemies choose what to go for, at two levels. A table feeds single situations and a
 * fixed random number straight to ChooseTarget and checks both the choice and how many numbers it
 * drew. The fixture tests then spawn whole enemies, change the scene around them, run frames and
 * read the target, speed or aim point that results. Order matters there: an enemy looks for the
 * train as it starts, so the train is made first, and a change to the scene shows in currentTarget
 * only after the next Step.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/enemies/EnemyTargetRule.h"
#include "game/traps/TrapHealth.h"
#include "game/actors/PlayerStates.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

struct TargetRuleCase {
    std::string name;
    TargetSituation situation;
    float draw;  // what the random source gives
    TargetChoice expected;
    // A right choice with a wrong count still fails, because a needless draw would shift every
    // later value of a seeded random source.
    int draws;  // how many numbers the rule takes
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TargetRuleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TargetRuleCase& c, std::ostream* os) { *os << c.name; }


// The values go in by position, so their order must match the fields of TargetSituation. Five of
// them are bools, so a swap would still compile and only change what a row means.
TargetSituation Situation(EnemyBehavior behavior, bool attackedTrain, bool targetsTrap, bool trapDestroyed,
                          bool playerNear, bool trapsAround) {
    return {behavior, attackedTrain, targetsTrap, trapDestroyed, playerNear, trapsAround};
}

class TargetRuleTable : public ::testing::TestWithParam<TargetRuleCase> {};

TEST_P(TargetRuleTable, ChoosesByBehaviour) {
    const TargetRuleCase& c = GetParam();
    int taken = 0;
    // The source gives the same number however often it is asked, so the choice depends on the row
    // alone while the counter records the calls.
    const TargetChoice got = ChooseTarget(c.situation, [&] {
        ++taken;
        return c.draw;
    });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(taken, c.draws);
}

using B = EnemyBehavior;
using C = TargetChoice;
// The rows at 0.39 and 0.4, and at 0.69 and 0.7, fix the limits as strict: a draw equal to the
// limit goes to the train. Rows expecting 0 draws show which conditions settle the choice first;
// the exploder, for example, takes a trap even with 0.99 on offer. Each row's name becomes part of
// a test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetRuleTable,
    ::testing::Values(
        TargetRuleCase{"MeleeGoesForANearPlayer", Situation(B::Melee, false, false, false, true, true), 0.0f, C::Player, 0},
        TargetRuleCase{"MeleeElseTrain", Situation(B::Melee, false, false, false, false, true), 0.0f, C::Train, 0},
        TargetRuleCase{"MeleeThatHitTheTrainKeepsIt", Situation(B::Melee, true, false, false, true, false), 0.0f, C::Train, 0},
        TargetRuleCase{"ShooterThatHitTheTrainKeepsIt", Situation(B::Shooting, true, true, false, true, true), 0.0f, C::Train, 0},
        TargetRuleCase{"ShooterKeepsItsTrap", Situation(B::Shooting, false, true, false, true, true), 0.0f, C::KeepTrap, 0},
        TargetRuleCase{"ShooterLeavesADestroyedTrapForThePlayer", Situation(B::Shooting, false, true, true, true, true), 0.0f, C::Player, 0},
        TargetRuleCase{"ThrowerLeavesADestroyedTrapForTheTrain", Situation(B::ThrowingProjectile, false, true, true, false, true), 0.0f, C::Train, 0},
        TargetRuleCase{"ShooterPrefersANearPlayer", Situation(B::Shooting, false, false, false, true, true), 0.0f, C::Player, 0},
        TargetRuleCase{"ShooterTakesATrapBelowFourTenths", Situation(B::Shooting, false, false, false, false, true), 0.39f, C::NearestTrap, 1},
        TargetRuleCase{"ShooterTakesTheTrainFromFourTenths", Situation(B::Shooting, false, false, false, false, true), 0.4f, C::Train, 1},
        TargetRuleCase{"ShooterWithoutTrapsDrawsNothing", Situation(B::Shooting, false, false, false, false, false), 0.0f, C::Train, 0},
        TargetRuleCase{"ExploderGoesForTraps", Situation(B::Exploding, false, false, false, true, true), 0.99f, C::NearestTrap, 0},
        TargetRuleCase{"ScreamerWithoutTrapsGoesForTheTrain", Situation(B::Screamer, false, false, false, true, false), 0.0f, C::Train, 0},
        TargetRuleCase{"BruteTakesATrapBelowSevenTenths", Situation(B::Brute, false, false, false, false, true), 0.69f, C::NearestTrap, 1},
        TargetRuleCase{"BruteTakesTheTrainFromSevenTenths", Situation(B::Brute, false, false, false, false, true), 0.7f, C::Train, 1},
        TargetRuleCase{"RunnerIgnoresThePlayer", Situation(B::Running, false, false, false, true, true), 0.0f, C::Train, 0},
        TargetRuleCase{"AcidSpitterIgnoresTraps", Situation(B::AcidSpitter, false, false, false, true, true), 0.0f, C::Train, 0},
        TargetRuleCase{"BossGoesForTheTrain", Situation(B::Boss, false, false, false, true, true), 0.0f, C::Train, 0}),
    [](const ::testing::TestParamInfo<TargetRuleCase>& rule) { return rule.param.name; });

class EnemyTargeting : public EnemyRig {};

TEST_F(EnemyTargeting, AMeleeZombieTurnsFromTheTrainToANearPlayerButNotOnceItHasHitTheTrain) {
    MakeTrain(engine::Vec3(20.0f, 0.0f, 0.0f), engine::Vec3(4.0f));
    engine::GameObject& player = MakePlayer(engine::Vec3(30.0f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    engine_->Step();
    EXPECT_EQ(e.currentTarget, EnemyAIController::TargetPriority::Train) << "the player is far";
    player.transform().SetPosition(engine::Vec3(1.0f, 0.0f, 0.0f));
    engine_->Step();
    EXPECT_TRUE(e.isPlayerDetected);
    EXPECT_EQ(e.currentTarget, EnemyAIController::TargetPriority::Player);
    // The flag is set by hand and the player stays where it was, so the flag alone accounts for
    // the change of target.
    e.hasAttackedTrain = true;
    engine_->Step();
    EXPECT_EQ(e.currentTarget, EnemyAIController::TargetPriority::Train) << "with the player right beside it";
}

TEST_F(EnemyTargeting, ANormalZombieDoesNotChaseAPassivePlayer) {
    engine::GameObject& player = MakePlayer(engine::Vec3(1.0f, 0.0f, 0.0f));
    PlayerStates& states = player.AddComponent<PlayerStates>();
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Basic);
    // A multiplier of 2 makes the chase visible as speed. Detection stays true in both modes, so
    // isPlayerDetected could not tell a chased player from an ignored one.
    e.playerDetectedSpeedMultiplier = 2.0f;
    engine_->Step();
    ASSERT_TRUE(e.isPlayerDetected);
    EXPECT_FLOAT_EQ(e.GetAgent()->speed, 2.0f * e.baseSpeed) << "an Active player is chased";
    states.ActivatePassiveMode();
    engine_->Step();
    EXPECT_TRUE(e.isPlayerDetected);
    EXPECT_FLOAT_EQ(e.GetAgent()->speed, e.baseSpeed) << "a Passive one is not";
}

// With the box centred on (10, 3, 2) and sized (4, 2, 2), x runs from 8 to 12 and z from 1 to 3.
// An enemy at x 0 and z 0 is clamped to x 8 and z 1, while y is taken from the enemy, although the
// box spans only 2 to 4.
TEST_F(EnemyTargeting, TheTrainIsAimedAtTheClosestPointOfItsBoxAtTheEnemysHeight) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Basic, EnemyType::Normal, eDifficulty::Easy,
                                 engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(e.ClosestPointOnTrain(), e.transform().position()) << "no train: where the enemy stands";
    engine::GameObject& train = MakeTrain(engine::Vec3(10.0f, 3.0f, 2.0f), engine::Vec3(4.0f, 2.0f, 2.0f));
    // The train is found as an enemy starts.
    EnemyAIController& fresh = Spawn(EnemyVariant::Zombie_Basic, EnemyType::Normal, eDifficulty::Easy,
                                     engine::Vec3(0.0f, 0.5f, 0.0f));
    const engine::Vec3 p = fresh.ClosestPointOnTrain();
    EXPECT_NEAR(p.x, 8.0f, 1e-4f) << "the box's near face";
    EXPECT_NEAR(p.z, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, fresh.transform().position().y, 1e-4f) << "at the enemy's own height, not the box's";
    train.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    engine::Destroy(*train.GetComponent<engine::BoxCollider>());
    engine_->Step();
    // Without a box the whole position is the answer, height included: y is now the train's 3, no
    // longer the enemy's own.
    const engine::Vec3 bare = fresh.ClosestPointOnTrain();
    EXPECT_NEAR(bare.x, 10.0f, 1e-4f) << "no box: the train's position";
    EXPECT_NEAR(bare.y, 3.0f, 1e-4f);
}

// The nearer trap is made second, 3 units away against 6, so taking the first one found would
// fail.
TEST_F(EnemyTargeting, AnExploderPicksTheNearestTrapAndABruteTakesTrapsAboutSevenTimesInTen) {
    MakeTrain(engine::Vec3(30.0f, 0.0f, 0.0f), engine::Vec3(4.0f));
    engine::GameObject& far = MakeTrap(engine::Vec3(6.0f, 0.0f, 0.0f), "FarTrap");
    engine::GameObject& near = MakeTrap(engine::Vec3(-3.0f, 0.0f, 0.0f), "NearTrap");
    (void)far;
    EnemyAIController& exploder = Spawn(EnemyVariant::Zombie_Explode);
    engine_->Step();
    EXPECT_EQ(exploder.currentTarget, EnemyAIController::TargetPriority::Trap);
    EXPECT_EQ(exploder.targetTrapObject(), &near);
    EXPECT_EQ(exploder.CurrentTargetPosition(), near.transform().position());

    // The exploder is removed so that the brute is alone with the train and the two traps.
    engine::Destroy(exploder.gameObject());
    engine_->random().Seed(7);
    EnemyAIController& brute = Spawn(EnemyVariant::Zombie_Brute);
    int onTrap = 0;
    const int frames = 400;
    for (int i = 0; i < frames; ++i) {
        // Putting the brute back each frame keeps its distances the same, so that its walking
        // cannot change the situation between draws.
        brute.transform().SetPosition(engine::Vec3(0.0f));
        engine_->Step();
        if (brute.currentTarget == EnemyAIController::TargetPriority::Trap) ++onTrap;
    }
    // The tolerance accepts 248 to 312 trap frames out of 400. A single draw kept for the whole
    // run would give a share near 0 or 1 and fail.
    EXPECT_NEAR(onTrap / float(frames), 0.7f, 0.08f) << "a fresh draw every frame";
}

TEST_F(EnemyTargeting, AShooterLeavesItsTrapOnceTheTrapIsDestroyed) {
    MakeTrain(engine::Vec3(30.0f, 0.0f, 0.0f), engine::Vec3(4.0f));
    engine::GameObject& trap = MakeTrap(engine::Vec3(3.0f, 0.0f, 0.0f));
    TrapHealth& health = trap.AddComponent<TrapHealth>();
    engine_->random().Seed(3);
    EnemyAIController& shooter = Spawn(EnemyVariant::Zombie_Shooter);
    // With no player about, a shooter without a trap draws each frame and takes the trap below
    // 0.4. Sixty misses in a row are practically impossible, and the loop stops at the first hit
    // so that the trap is still held afterwards.
    for (int i = 0; i < 60 && shooter.currentTarget != EnemyAIController::TargetPriority::Trap; ++i) {
        shooter.transform().SetPosition(engine::Vec3(0.0f));
        engine_->Step();
    }
    ASSERT_EQ(shooter.currentTarget, EnemyAIController::TargetPriority::Trap) << "within a few frames";
    // Were the shooter still drawing, holding the trap for 20 frames at 0.4 each would be next to
    // impossible.
    for (int i = 0; i < 20; ++i) engine_->Step();
    EXPECT_EQ(shooter.currentTarget, EnemyAIController::TargetPriority::Trap) << "kept without new draws";
    health.TakeDamage(health.maxHealth);
    // One frame is enough, since the table's rows for a destroyed trap take no draw: with no
    // player near, the train follows at once.
    engine_->Step();
    EXPECT_EQ(shooter.currentTarget, EnemyAIController::TargetPriority::Train);
}

}  // namespace
