/*
 * Checks what a shot does to the thing it enters, judged by who fired it and by the tag of what
 * was entered. A table covers the plain outcomes, and single tests cover the shooter's own
 * exemption, pushes, burns, effects and a shot that has already ended. Most tests run one frame to
 * set the shot up and then call OnTriggerEnter themselves, which fixes the position and the order
 * of hits; one lets the physics world bring about the hit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/TrainStates.h"
#include "game/enemies/EnemyAIController.h"
#include "game/traps/TrapHealth.h"
#include "tests/game/actors/ProjectileRig.h"

namespace {

// Player and Trap each set a flag on the shot; Enemy is what a shot counts as when neither flag is
// set.
enum class ProjectileShooter { Player, Trap, Enemy };

struct ProjectileContractCase {
    std::string name;
    ProjectileShooter shooter;
    std::string tag;  // of what it enters
    // Hurting and ending are separate results: a shield stops an enemy's shot without any health
    // being lost.
    bool hurts;       // the victim loses health
    bool goes;        // the shot ends
};
// GoogleTest finds this by argument type and uses it to show a parameter in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const ProjectileContractCase& c, std::ostream* os) { *os << c.name; }

class ProjectileContract : public ProjectileRig, public ::testing::WithParamInterface<ProjectileContractCase> {};

TEST_P(ProjectileContract, WhatItEntersDecidesTheHit) {
    const ProjectileContractCase& c = GetParam();
    engine::Collider* victim = nullptr;
    // Stands in for victims that have no health to read: the difference before and after is then
    // 0, which fits rows where hurts is false.
    std::function<float()> health = [] { return 0.0f; };
    if (c.tag == "Enemy") {
        EnemyAIController& e = MakeEnemy(engine::Vec3(0.0f, 0.0f, 5.0f));
        victim = &ColliderOf(e);
        health = [&e] { return e.currentHealth; };
    } else if (c.tag == "Player") {
        PlayerStates& p = MakePlayer();
        victim = &ColliderOf(p);
        health = [&p] { return p.currentHealth; };
    } else if (c.tag == "Train") {
        TrainStates& t = MakeTrain();
        victim = &ColliderOf(t);
        health = [&t] { return t.currentHealth; };
    } else if (c.tag == "Trap") {
        TrapHealth& t = MakeTrap();
        victim = &ColliderOf(t);
        health = [&t] { return t.currentHealth; };
    } else {
        victim = &MakeTagged(c.tag);
    }
    Projectile& shot = MakeShot();
    // Both flags are set before the step, so the shot already knows its side when it sets itself
    // up.
    shot.isPlayerProjectile = c.shooter == ProjectileShooter::Player;
    shot.isTrapProjectile = c.shooter == ProjectileShooter::Trap;
    engine_->Step();
    // Moved after the step, so that flight during that frame can't change the position compared
    // with hitPosition below. Health is also read after the step, so the difference covers the hit
    // alone.
    shot.transform().SetPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    const float before = health();

    shot.OnTriggerEnter(*victim);

    EXPECT_FLOAT_EQ(before - health(), c.hurts ? 10.0f : 0.0f);
    EXPECT_EQ(shot.released(), c.goes);
    EXPECT_EQ(shot.gameObject().destroyPending(), c.goes);
    // An enemy hit ends the shot without setting hasCollided; the flag belongs to the other hits
    // that end it, such as a shield or an explosive prop.
    const bool nonEnemyHit = c.goes && c.tag != "Enemy";
    EXPECT_EQ(shot.hasCollided, nonEnemyHit);
    // Hits that neither hurt nor end the shot are left out, so the table makes no demand on
    // hitPosition for them.
    if (c.tag != "Untagged" && c.tag != "Wall" && (c.hurts || c.goes)) {
        EXPECT_EQ(shot.hitPosition, engine::Vec3(1.0f, 2.0f, 3.0f)) << "the shot's own position at the hit";
    }
}

// In these rows an enemy's shot hurts the player, the train and traps and is stopped by a shield,
// while player and trap shots fly through those four. A shot from any of the three sides hurts an
// enemy. Each name becomes part of a test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectileContract,
    ::testing::Values(
        ProjectileContractCase{"PlayerShotOnEnemy", ProjectileShooter::Player, "Enemy", true, true},
        ProjectileContractCase{"TrapShotOnEnemy", ProjectileShooter::Trap, "Enemy", true, true},
        ProjectileContractCase{"EnemyShotOnEnemy", ProjectileShooter::Enemy, "Enemy", true, true},
        ProjectileContractCase{"EnemyShotOnPlayer", ProjectileShooter::Enemy, "Player", true, true},
        ProjectileContractCase{"EnemyShotOnTrain", ProjectileShooter::Enemy, "Train", true, true},
        ProjectileContractCase{"EnemyShotOnTrap", ProjectileShooter::Enemy, "Trap", true, true},
        ProjectileContractCase{"EnemyShotOnShield", ProjectileShooter::Enemy, "Shield", false, true},
        ProjectileContractCase{"PlayerShotOnPlayer", ProjectileShooter::Player, "Player", false, false},
        ProjectileContractCase{"PlayerShotOnTrain", ProjectileShooter::Player, "Train", false, false},
        ProjectileContractCase{"PlayerShotOnTrap", ProjectileShooter::Player, "Trap", false, false},
        ProjectileContractCase{"PlayerShotOnShield", ProjectileShooter::Player, "Shield", false, false},
        ProjectileContractCase{"TrapShotOnPlayer", ProjectileShooter::Trap, "Player", false, false},
        ProjectileContractCase{"TrapShotOnTrain", ProjectileShooter::Trap, "Train", false, false},
        ProjectileContractCase{"TrapShotOnTrap", ProjectileShooter::Trap, "Trap", false, false},
        ProjectileContractCase{"TrapShotOnShield", ProjectileShooter::Trap, "Shield", false, false},
        ProjectileContractCase{"EnemyShotOnGround", ProjectileShooter::Enemy, "Untagged", false, false},
        ProjectileContractCase{"PlayerShotOnWall", ProjectileShooter::Player, "Wall", false, false},
        ProjectileContractCase{"EnemyShotOnExplosive", ProjectileShooter::Enemy, "Explosive", false, true},
        ProjectileContractCase{"PlayerShotOnExplosive", ProjectileShooter::Player, "Explosive", false, true}),
    [](const ::testing::TestParamInfo<ProjectileContractCase>& c) { return c.param.name; });

class ProjectileHits : public ProjectileRig {};

TEST_F(ProjectileHits, AnotherBulletIsIgnoredCompletely) {
    Projectile& shot = MakeShot();
    Projectile& other = MakeShot(engine::Vec3(5.0f, 1.0f, 0.0f));
    engine_->Step();
    shot.OnTriggerEnter(ColliderOf(other));
    EXPECT_FALSE(shot.released());
    // The shot was not made at the origin's height of 0 by its hit, so a zero here means that the
    // method left before recording a position.
    EXPECT_EQ(shot.hitPosition, engine::Vec3(0.0f)) << "not even the hit position is taken";
}

TEST_F(ProjectileHits, AnEnemysShotPassesThroughItsShooterButHitsAnotherEnemy) {
    EnemyAIController& shooter = MakeEnemy(engine::Vec3(0.0f, 0.0f, 5.0f));
    EnemyAIController& other = MakeEnemy(engine::Vec3(0.0f, 0.0f, 9.0f));
    Projectile& shot = MakeShot(engine::Vec3(0.0f, 1.0f, 5.0f));
    // The exemption is for this one object and not for enemies in general: the table's enemy shot
    // has no shooter set and does hurt an enemy.
    shot.shooter = shooter.gameObject();
    engine_->Step();
    shot.OnTriggerEnter(ColliderOf(shooter));
    EXPECT_EQ(shooter.currentHealth, shooter.maxHealth);
    EXPECT_FALSE(shot.released()) << "still flying";
    shot.OnTriggerEnter(ColliderOf(other));
    EXPECT_EQ(other.currentHealth, other.maxHealth - 10.0f);
}

TEST_F(ProjectileHits, ThePlayerIsPushedAwayFromTheShotAndBurnsForTheWholeDuration) {
    PlayerStates& player = MakePlayer(engine::Vec3(0.0f, 0.0f, 4.0f));
    // The push is stored on the player's controller, so the test adds one to receive it and to
    // read the force from.
    PlayerController& mover = player.gameObject().AddComponent<PlayerController>();
    Projectile& shot = MakeShot(engine::Vec3(0.0f, 1.0f, 0.0f));
    shot.canPush = true;
    shot.pushForce = 6.0f;
    shot.applyContinuousDamage = true;
    shot.continuousDamage = 2.0f;
    shot.continuousDamageDuration = 1.0f;
    shot.continuousDamageInterval = 0.5f;
    engine_->Step();
    player.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 4.0f));  // its first frame put it on its start point
    // Cleared after the frame, so that what is read below comes from the hit alone.
    mover.pushForce = engine::Vec3(0.0f);

    shot.OnTriggerEnter(ColliderOf(player));

    // Distance to the player is sqrt(17); the push keeps only the ground-plane part of it.
    EXPECT_NEAR(mover.pushForce.x, 0.0f, 1e-5f);
    EXPECT_NEAR(mover.pushForce.y, 0.0f, 1e-5f);
    // The offset from shot to player is (0, -1, 4). Its length is about 4.12, so a force of 6 has
    // a ground part of about 5.8 along z; the downward part is dropped. The test checks the
    // direction and not the size.
    EXPECT_GT(mover.pushForce.z, 0.0f) << "away from the shot";
    EXPECT_TRUE(mover.isPushed);
    const float afterHit = player.currentHealth;
    EXPECT_LT(afterHit, 100.0f);
    Seconds(2.0);
    EXPECT_LT(player.currentHealth, afterHit) << "the burn ticks after the hit";
}

TEST_F(ProjectileHits, TheTrainTakesTheHitAndItsBurnButIsNeverPushed) {
    TrainStates& train = MakeTrain();
    Projectile& shot = MakeShot();
    shot.canPush = true;
    // Large on purpose, so that a push applied to the train would clearly move it in the 1.5 s
    // that follow.
    shot.pushForce = 50.0f;
    shot.applyContinuousDamage = true;
    shot.continuousDamage = 3.0f;
    shot.continuousDamageDuration = 1.0f;
    engine_->Step();
    const engine::Vec3 at = train.transform().position();
    shot.OnTriggerEnter(ColliderOf(train));
    // 100 - 10 for the hit - 3 for the first tick gives 87. The burn ticks inside the hit itself,
    // before time moves on.
    EXPECT_FLOAT_EQ(train.currentHealth, 87.0f) << "the hit, then the burn's first tick at once";
    Seconds(1.5);
    EXPECT_LT(train.currentHealth, 87.0f);
    EXPECT_EQ(train.transform().position(), at);
}

TEST_F(ProjectileHits, APassThroughShotKeepsFlyingAfterAnExplosiveProp) {
    engine::Collider& prop = MakeTagged("Explosive");
    Projectile& shot = MakeShot();
    // An explosive prop ends an ordinary shot, as the table shows. With this flag the collision is
    // still recorded, but the shot is not released.
    shot.canPassThrough = true;
    engine_->Step();
    shot.OnTriggerEnter(prop);
    EXPECT_TRUE(shot.hasCollided);
    EXPECT_FALSE(shot.released());
}

TEST_F(ProjectileHits, AFlyingShotHitsTheEnemyInItsWayThroughThePhysicsWorld) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f, 0.0f, 3.0f));
    Projectile& shot = MakeShot(engine::Vec3(0.0f, 1.0f, 0.0f), 30.0f);
    // The shot is destroyed during the run, after which the plain reference must not be used. A
    // Ref made beforehand can still be asked, and turns false once the object is gone.
    const engine::Ref<engine::GameObject> object(shot.gameObject());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(enemy.currentHealth, 90.0f);
    EXPECT_FALSE(object);
}

TEST_F(ProjectileHits, EffectsAppearOnlyForTheTemplatesThatAreSetAndGoAfterTwoSeconds) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f, 0.0f, 5.0f));
    enemy.transform().SetLocalScale(engine::Vec3(2.0f));
    Projectile& shot = MakeShot();
    // One template out of three is set, so a count of exactly one shows that the empty ones spawn
    // nothing.
    shot.impactParticle = effect;  // blood and explosion left empty
    engine_->Step();
    shot.transform().SetPosition(engine::Vec3(0.0f, 1.0f, 4.5f));
    shot.OnTriggerEnter(ColliderOf(enemy));
    ASSERT_EQ(Effects(), 1);
    engine::GameObject* spawned = engine_->scene().Find("Effect");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().parent(), nullptr) << "detached again";
    // The hit is at height 1 and the effect at 2: a lift of 1 at an enemy scale of 2, or half a
    // unit for each unit of scale.
    EXPECT_NEAR(spawned->transform().position().y, 2.0f, 1e-4f) << "raised above the hit, in the enemy's size";
    EXPECT_EQ(spawned->transform().localScale(), engine::Vec3(2.0f));
    // Just past the two seconds an effect lasts.
    Seconds(2.1);
    EXPECT_EQ(Effects(), 0);
}

TEST_F(ProjectileHits, AMetalHitLeavesItsEffectAtTheHitPosition) {
    engine::Collider& shield = MakeTagged("Shield");
    Projectile& shot = MakeShot();
    shot.metalParticle = effect;
    engine_->Step();
    // Placed after the step so that the effect's position can be compared exactly. Unlike the
    // effect on an enemy, this one is not raised above the hit.
    shot.transform().SetPosition(engine::Vec3(2.0f, 1.0f, 19.0f));
    shot.OnTriggerEnter(shield);
    engine::GameObject* spawned = engine_->scene().Find("Effect");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().position(), engine::Vec3(2.0f, 1.0f, 19.0f));
}

TEST_F(ProjectileHits, AnEndedShotTakesNoFurtherHitsInTheSameStep) {
    EnemyAIController& first = MakeEnemy(engine::Vec3(0.0f, 0.0f, 5.0f));
    EnemyAIController& second = MakeEnemy(engine::Vec3(0.5f, 0.0f, 5.0f));
    Projectile& shot = MakeShot();
    engine_->Step();
    shot.OnTriggerEnter(ColliderOf(first));
    // No frame runs between the two calls, so the shot object still exists and is just waiting for
    // removal. It is the released state set by the first hit that makes the second do nothing,
    // leaving that enemy at 100.
    shot.OnTriggerEnter(ColliderOf(second));
    EXPECT_FLOAT_EQ(first.currentHealth, 90.0f);
    EXPECT_FLOAT_EQ(second.currentHealth, 100.0f);
}

}  // namespace
