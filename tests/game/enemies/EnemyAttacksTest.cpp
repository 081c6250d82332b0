/*
 * Tests how an enemy's attack becomes harm: melee blows through the attack clip's hit event, shots
 * after a wind-up, throws along an arc, and a bomb that kills its owner. Each test places the
 * target first and spawns the enemy afterwards, because some of them expect a chosen target or a
 * started attack straight after the spawn. Then they move the engine on by a set time, or raise
 * the hit event by hand, and read health, flags or velocities.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/Rigidbody.h"
#include "game/actors/Projectile.h"
#include "game/enemies/ExplosiveProps.h"
#include "tests/game/enemies/CombatRig.h"

namespace {

using Target = EnemyAIController::TargetPriority;

class EnemyAttacks : public CombatRig {};

TEST_F(EnemyAttacks, AMeleeBlowLandsOnlyWithTheClipsHitEventOncePerCooldown) {
    BuildGround(30.0f);
    PlayerStates& player = MakeHurtablePlayer(engine::Vec3(1.5f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    // At 0.1 s the swing is under way but its hit event has not come; by 0.4 s it has. The two
    // checks together tie the damage to the event and not to the start of the swing.
    engine_->RunSeconds(0.1);
    ASSERT_EQ(e.currentTarget, Target::Player);
    EXPECT_FALSE(e.canAttack) << "the swing has started";
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f) << "nothing before the hit event";
    engine_->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f - e.attackDamage);
    engine_->RunSeconds(2.0);  // 2.4 s: blows at 0, 1 and 2 s
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f - 3.0f * e.attackDamage);
}

TEST_F(EnemyAttacks, ATargetThatWalksAwayDuringTheSwingIsStillHit) {
    BuildGround(30.0f);
    PlayerStates& player = MakeHurtablePlayer(engine::Vec3(1.5f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    engine_->RunSeconds(0.1);
    ASSERT_FALSE(e.canAttack);
    // The player jumps from 1.5 to 6 units away in the middle of the swing and is hurt all the
    // same, so the hit event does not measure the range again.
    player.transform().SetPosition(engine::Vec3(6.0f, 0.0f, 0.0f));
    engine_->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(player.currentHealth, 100.0f - e.attackDamage);
}

TEST_F(EnemyAttacks, TheHitEventHurtsOnlyForCloseCombatBehaviours) {
    PlayerStates& player = MakeHurtablePlayer(engine::Vec3(1.5f, 0.0f, 0.0f));
    EnemyAIController& shooter = Spawn(EnemyVariant::Zombie_Shooter);
    EnemyAIController& melee = Spawn(EnemyVariant::Zombie_Melee);
    ASSERT_EQ(shooter.currentTarget, Target::Player);
    ASSERT_EQ(melee.currentTarget, Target::Player);
    const float before = player.currentHealth;
    // The event is raised by hand on both enemies with no time passing, so a change in health can
    // come only from this call. Both already target the player, which leaves the behaviour as the
    // only difference.
    shooter.OnAttackAnimationHit();
    EXPECT_FLOAT_EQ(player.currentHealth, before) << "a shooter's damage is its shot's";
    melee.OnAttackAnimationHit();
    EXPECT_FLOAT_EQ(player.currentHealth, before - melee.attackDamage);
}

TEST_F(EnemyAttacks, AMeleeBlowAtTheTrainHurtsItAndKeepsTheEnemyOnIt) {
    BuildGround(30.0f);
    TrainStates& train = MakeHurtableTrain(engine::Vec3(3.0f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    engine_->RunSeconds(0.4);
    ASSERT_EQ(e.currentTarget, Target::Train);
    EXPECT_FLOAT_EQ(train.currentHealth, 100.0f - e.attackDamage);
    EXPECT_TRUE(e.hasAttackedTrain);
}

TEST_F(EnemyAttacks, AMeleeBlowAtATrapWearsItsHealth) {
    BuildGround(30.0f);
    TrapController& trap = MakeControlledTrap(engine::Vec3(1.5f, 0.0f, 0.0f));
    TrapHealth* health = trap.GetComponent<TrapHealth>();
    const float full = health->currentHealth;
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Brute);  // goes for a trap now and then
    // The brute picks a trap only some of the time, so the engine is stepped until it does, for at
    // most 20 steps. The ASSERT below stops the test if it never did, since the blow would
    // otherwise go to another target.
    for (int i = 0; i < 20 && e.currentTarget != Target::Trap; ++i) engine_->Step();
    ASSERT_EQ(e.currentTarget, Target::Trap);
    e.OnAttackAnimationHit();
    EXPECT_FLOAT_EQ(health->currentHealth, full - e.attackDamage);
}

// The shot leaves after its wind-up of 0.5 s, along the line to the aim point.
struct AimCase {
    // Serves both as the suffix of the test name and as the text PrintTo writes.
    const char* name;
    // Selects the target: the player if true, otherwise the train.
    bool player;
    float expectedRise;  // of the aim point above the target
};

// Test names stay the same from build to build (not the bytes of the case).
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class ShotAim : public CombatRig, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ShotAim, TheShooterAimsAboveThePlayerAndAtTheTrainItself) {
    const AimCase c = GetParam();
    const engine::Vec3 at(6.0f, 0.0f, 0.0f);
    if (c.player) MakeHurtablePlayer(at);
    else MakeHurtableTrain(at, engine::Vec3(0.2f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Shooter);
    // A muzzle clear of the shooter's own body, as a model's is.
    engine::GameObject& muzzle = engine_->scene().CreateObject("Muzzle");
    muzzle.transform().SetPosition(engine::Vec3(1.0f, 1.0f, 0.0f));
    e.projectileSpawnPoint = muzzle;
    // Just past the wind-up of 0.5 s, so the shot is out and exactly one is expected.
    engine_->RunSeconds(0.55);
    std::vector<Projectile*> shots;  // pooled shots live under a hidden pool
    for (const auto& o : engine_->scene().objects()) {
        Projectile* p = o->GetComponent<Projectile>();
        if (p && o->activeInHierarchy()) shots.push_back(p);
    }
    ASSERT_EQ(shots.size(), 1u) << "one shot after the wind-up";
    Projectile* fired = shots.front();
    EXPECT_FLOAT_EQ(fired->damage, e.attackDamage);
    EXPECT_FALSE(fired->canPush);
    const engine::Vec3 v = fired->GetComponent<engine::Rigidbody>()->velocity();
    const engine::Vec3 from = muzzle.transform().position();
    engine::Vec3 aim = at;
    // For the player the aim point is (6, 1, 0) and the muzzle stands at (1, 1, 0), so the shot
    // must fly level along x at the full projectile speed. For the train the aim is the point the
    // enemy itself reports as closest, with no rise added.
    if (c.player) aim.y += c.expectedRise;
    else aim = e.ClosestPointOnTrain();
    const engine::Vec3 expected = glm::normalize(aim - from) * e.projectileSpeed;
    EXPECT_NEAR(v.x, expected.x, 0.01f);
    EXPECT_NEAR(v.y, expected.y, 0.01f);
    EXPECT_NEAR(v.z, expected.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ShotAim,
                         ::testing::Values(AimCase{"Player", true, 1.0f}, AimCase{"Train", false, 0.0f}),
                         [](const auto& aim) { return std::string(aim.param.name); });

TEST_F(EnemyAttacks, AThrowerStartingAThrowAtTheTrainIsOnItBeforeTheThrowableFlies) {
    MakeHurtableTrain(engine::Vec3(5.0f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Thrower);
    // No time is run after the spawn: the target, the spent attack and the train flag must all be
    // set when the throw begins, before a boulder exists.
    ASSERT_EQ(e.currentTarget, Target::Train);
    EXPECT_FALSE(e.canAttack);
    EXPECT_TRUE(e.hasAttackedTrain) << "at the start of the throw";
    EXPECT_EQ(engine_->scene().Find("Boulder"), nullptr) << "not yet thrown";
    engine_->RunSeconds(0.5);
    engine::GameObject* thrown = engine_->scene().Find("Boulder");
    ASSERT_NE(thrown, nullptr);
    const engine::Vec3 v = thrown->GetComponent<engine::Rigidbody>()->velocity();
    const engine::Vec3 from = e.transform().position();
    const engine::Vec3 to = e.ClosestPointOnTrain();
    const float d = glm::distance(from, to);
    // At 45 degrees on level ground the range is v * v / g, so the least speed for a distance d is
    // the root of d * 9.81. For d = 4 that is about 6.26.
    EXPECT_NEAR(glm::length(v), std::sqrt(d * 9.81f), 0.05f) << "the least speed that reaches the train";
    // Thrown up at 45 degrees, it comes down on the train, not short of it.
    const float flight = 2.0f * v.y / 9.81f;
    // The time in the air is twice the upward speed over gravity. For d = 4 the upward and forward
    // speeds are both about 4.43, which gives 0.90 s and a landing point 4 units away.
    const engine::Vec2 lands = engine::Vec2(from.x, from.z) + engine::Vec2(v.x, v.z) * flight;
    EXPECT_NEAR(glm::distance(lands, engine::Vec2(to.x, to.z)), 0.0f, 0.1f) << "from " << d << " away";
    // The throwable carries its thrower's target along.
    EXPECT_EQ(thrown->GetComponent<ExplosiveProps>()->targetedObject, Target::Train);
}

TEST_F(EnemyAttacks, AnExplodingZombieGivesItsBombTheTruncatedRadiusAndDiesWithTheBlast) {
    MakeHurtablePlayer(engine::Vec3(1.0f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Explode);
    // The blast may destroy the enemy, so a reference that turns false then is kept. The last
    // check asks it first and reads e.isDead only if the object is still there.
    const engine::Ref<engine::GameObject> self(e.gameObject());
    ASSERT_TRUE(e.isExploding);
    engine::GameObject* made = engine_->scene().Find("Bomb");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<ExplosiveProps>()->m_ExplosionSize, 3);
    EXPECT_FALSE(e.isDead) << "alive until its bomb goes off";
    engine_->RunSeconds(1.2);
    EXPECT_TRUE(!self || e.isDead);
}

TEST_F(EnemyAttacks, AnExplodingZombieOutOfRangeWithItsBombPendingStaysPut) {
    BuildGround(30.0f);
    PlayerStates& player = MakeHurtablePlayer(engine::Vec3(1.0f, 0.0f, 0.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Explode);
    ASSERT_TRUE(e.isExploding);
    // The player moves from 1 to 8 units away once the bomb is set. An enemy that took up the
    // chase again would cover far more than 0.01 units in the half second that follows.
    player.transform().SetPosition(engine::Vec3(8.0f, 0.0f, 0.0f));
    const engine::Vec3 at = e.transform().position();
    engine_->RunSeconds(0.5);
    EXPECT_LT(glm::distance(e.transform().position(), at), 0.01f);
}

}  // namespace
