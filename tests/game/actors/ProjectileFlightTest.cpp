/*
 * Flies projectiles frame by frame in a running engine and checks how a flight steers, ends and is
 * used again. The rig supplies the world and the shots, and a first Step sets a shot up before
 * anything is measured. The steering tests then compare velocity and homing clock before and after
 * further steps. The lifetime tests hold a Ref to the game object instead, because the projectile
 * is gone by the time they look. The pool and dump tests deliver hits by calling OnTriggerEnter by
 * hand, so no real collision has to be timed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Automation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Projectile.h"
#include "game/core/SimplePooling.h"
#include "game/enemies/EnemyAIController.h"
#include "game/perks/PerkType.h"
#include "tests/game/actors/ProjectileRig.h"

namespace {

class ProjectileFlight : public ProjectileRig {
protected:
    // A homing shot at the origin flying along +Z at 10, set up.
    Projectile& HomingShot(engine::GameObject& target) {
        // The homing fields go in before the Step, so the first frame already flies with them.
        // That frame may turn the shot a little, so tests compare against the velocity read after
        // this call and not against +Z.
        Projectile& shot = MakeShot(engine::Vec3(0.0f, 1.0f, 0.0f), 10.0f);
        shot.isHoming = true;
        shot.homingTarget = &target;
        shot.homingDuration = 0.5f;
        engine_->Step();
        return shot;
    }
    // Angle in radians between two directions of any length except zero, which cannot be
    // normalised. Rounding can push the dot product of two unit vectors just past 1, where acos
    // gives NaN, hence the clamp.
    static float ProjectileFlightAngleTo(const engine::Vec3& a, const engine::Vec3& b) {
        return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
    }
};

TEST_F(ProjectileFlight, HomingTurnsTowardsTheTargetKeepingSpeedThenStops) {
    engine::GameObject& target = engine_->scene().CreateObject("Target");
    // Far out to the side, so the turn needed from +Z is close to a right angle and plain +X can
    // stand for the direction to the target.
    target.transform().SetPosition(engine::Vec3(20.0f, 0.0f, 0.0f));
    Projectile& shot = HomingShot(target);
    engine::Rigidbody& body = *shot.GetComponent<engine::Rigidbody>();
    const engine::Vec3 aim{1.0f, 0.0f, 0.0f};
    const float before = ProjectileFlightAngleTo(body.velocity(), aim);
    engine_->Step();
    const float after = ProjectileFlightAngleTo(body.velocity(), aim);
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.0f) << "a share of the turn per frame, not all of it";
    // Steering may turn the velocity but not stretch it: 10 is the launch speed. The check after
    // it wants the object to face the way it flies.
    EXPECT_NEAR(glm::length(body.velocity()), 10.0f, 1e-3f);
    EXPECT_NEAR(ProjectileFlightAngleTo(body.velocity(), shot.transform().forward()), 0.0f, 1e-3f);

    // Two steps plus 0.6 s carry the homing clock past its 0.5 s.
    Seconds(0.6);
    EXPECT_GE(shot.homingTimer, shot.homingDuration);
    const engine::Vec3 settled = body.velocity();
    // The target jumps to the opposite side. Had it stayed, a shot already lined up with it would
    // fly straight even with the steering still on.
    target.transform().SetPosition(engine::Vec3(-20.0f, 0.0f, 0.0f));
    Seconds(0.2);
    EXPECT_NEAR(glm::length(body.velocity() - settled), 0.0f, 1e-3f) << "no steering after its duration";
}

TEST_F(ProjectileFlight, AGoneTargetStopsTheSteeringButNotTheClock) {
    engine::GameObject& target = engine_->scene().CreateObject("Target");
    target.transform().SetPosition(engine::Vec3(20.0f, 0.0f, 0.0f));
    Projectile& shot = HomingShot(target);
    engine::Destroy(target);
    // This Step lets the destruction take effect before the velocity is sampled, so the two
    // samples compare flight without a target on both sides.
    engine_->Step();
    const engine::Vec3 v = shot.GetComponent<engine::Rigidbody>()->velocity();
    const float timer = shot.homingTimer;
    engine_->Step();
    EXPECT_GT(shot.homingTimer, timer);
    EXPECT_NEAR(glm::length(shot.GetComponent<engine::Rigidbody>()->velocity() - v), 0.0f, 1e-4f);
}

TEST_F(ProjectileFlight, HomingWaitsWhileABounceRuns) {
    engine::GameObject& target = engine_->scene().CreateObject("Target");
    target.transform().SetPosition(engine::Vec3(20.0f, 0.0f, 0.0f));
    Projectile& shot = HomingShot(target);
    // Set by hand, with no real bounce running. Unlike a lost target, this must hold the homing
    // clock still as well as the velocity, so a bounce uses up none of the homing time.
    shot.isBouncing = true;
    const float timer = shot.homingTimer;
    const engine::Vec3 v = shot.GetComponent<engine::Rigidbody>()->velocity();
    engine_->Step();
    EXPECT_FLOAT_EQ(shot.homingTimer, timer);
    EXPECT_NEAR(glm::length(shot.GetComponent<engine::Rigidbody>()->velocity() - v), 0.0f, 1e-4f);
}

TEST_F(ProjectileFlight, AShotThatHitsNothingGoesAtTheEndOfItsLife) {
    Projectile& shot = MakeShot(engine::Vec3(0.0f, 1.0f, 0.0f), 1.0f);
    shot.maxLifetime = 1.0f;
    // The Ref turns false once the object is gone. The `shot` reference does not, so it must not
    // be touched after the waits.
    const engine::Ref<engine::GameObject> object(shot.gameObject());
    Seconds(0.9);
    EXPECT_TRUE(object);
    Seconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(ProjectileFlight, AShotThatHitsNothingGoesBeyondItsRange) {
    // At speed 100 the shot has covered about 40 after 0.4 s, inside the range of 50, and about 60
    // after 0.6 s, beyond it.
    Projectile& shot = MakeShot(engine::Vec3(0.0f, 1.0f, 0.0f), 100.0f);
    shot.maxLifetime = 0.0f;  // no time bound: only the range ends it
    shot.maxDistance = 50.0f;
    const engine::Ref<engine::GameObject> object(shot.gameObject());
    Seconds(0.4);
    EXPECT_TRUE(object);
    Seconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(ProjectileFlight, APooledShotGoesBackToItsPoolAndIsTakenAgainClean) {
    Grant(PerkType::BouncingBullet);
    Grant(PerkType::FirstBullet);
    engine::GameObject& holder = engine_->scene().CreateObject("Bullets");
    // The holder sleeps until the template is assigned, so the pool already has it when activation
    // wakes the component. The copies are counted straight after that, as the number a later take
    // must not raise.
    holder.SetActive(false);
    SimplePooling& pool = holder.AddComponent<SimplePooling>();
    pool.itemTemplate = bullet;
    holder.SetActive(true);
    const std::size_t copies = pool.Pool.size();
    ASSERT_GT(copies, 0u);

    Projectile* shot = Projectile::TakeFrom(pool);
    ASSERT_NE(shot, nullptr);
    // These two settings differ from the template on purpose: the second take below must find both
    // undone.
    shot->isPlayerProjectile = true;
    shot->damage = 40.0f;
    shot->transform().SetPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
    engine_->Step();
    ASSERT_TRUE(shot->bouncingBullet);
    shot->maxBounces = 0;  // its next enemy hit is its last
    EnemyAIController& e = MakeEnemy(engine::Vec3(0.0f, 0.0f, 30.0f));
    shot->OnTriggerEnter(ColliderOf(e));
    // 40 doubled is 80, which leaves 20 of the enemy's 100.
    EXPECT_FLOAT_EQ(e.currentHealth, 20.0f) << "first hit on a fresh enemy: double";
    EXPECT_TRUE(shot->released());
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "back in the pool";
    EXPECT_FALSE(shot->gameObject().destroyPending());
    engine_->Step();

    // With the perks cleared, a bullet flag or a doubled hit seen from here on could only be left
    // over from the first flight.
    perks->ResetAllPerkUsage();
    Projectile* again = Projectile::TakeFrom(pool);
    ASSERT_EQ(again, shot) << "the same copy, no new one";
    EXPECT_EQ(pool.Pool.size(), copies);
    EXPECT_FALSE(again->released());
    EXPECT_FALSE(again->isPlayerProjectile) << "the template's settings are back";
    EXPECT_FLOAT_EQ(again->damage, 10.0f);
    EXPECT_FALSE(again->canPassThrough);
    EXPECT_TRUE(again->hitEnemies.empty());
    EXPECT_EQ(again->bounceCount, 0);
    EXPECT_FALSE(again->bouncingBullet || again->isFirstBullet || again->hasCollided);
    again->transform().SetPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
    engine_->Step();
    EXPECT_FLOAT_EQ(again->currentDamage, 10.0f);
    // One Step is 1/60 s. A clock carried over from the first flight would read more.
    EXPECT_FLOAT_EQ(again->lifeTime(), 1.0f / 60.0f) << "its life counts from this shot";
    again->OnTriggerEnter(ColliderOf(e));
    // 20 less a plain 10. The enemy was in the list of the first flight, so a list not emptied
    // would have swallowed this hit.
    EXPECT_FLOAT_EQ(e.currentHealth, 10.0f) << "the enemy hit by the last shot can be hit by this one";
}

TEST_F(ProjectileFlight, TheDumpCountsShotsInFlightByShooterAndKind) {
    Grant(PerkType::PiercingBullet);
    Grant(PerkType::FirstBullet);
    Projectile& player = MakeShot(engine::Vec3(0.0f, 50.0f, 0.0f));
    player.isPlayerProjectile = true;
    Projectile& trap = MakeShot(engine::Vec3(5.0f, 50.0f, 0.0f));
    trap.isTrapProjectile = true;
    MakeShot(engine::Vec3(10.0f, 50.0f, 0.0f));
    Projectile& ended = MakeShot(engine::Vec3(15.0f, 50.0f, 0.0f));
    engine_->Step();
    // The fourth shot ends on the shield and must drop out of the count, which leaves three: one
    // of the player, one of a trap, and one with neither flag, counted as the enemy's.
    ended.OnTriggerEnter(MakeTagged("Shield"));

    const engine::Json section = engine::Automation::Dump()["projectiles"];
    EXPECT_EQ(section["total"], 3);
    EXPECT_EQ(section["player"], 1);
    EXPECT_EQ(section["trap"], 1);
    EXPECT_EQ(section["enemy"], 1);
    // Three shots fly with both perks granted, yet a single one counts for each kind. The kind
    // without a shot must still be present as 0, since reading a missing key from a const Json is
    // undefined.
    EXPECT_EQ(section["kinds"]["piercing"], 1);
    EXPECT_EQ(section["kinds"]["firstHit"], 1);
    EXPECT_EQ(section["kinds"]["bouncing"], 0);
}

}  // namespace
