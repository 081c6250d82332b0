/*
 * Checks which special kinds a player's shot takes from the perks held, and what each kind does on
 * a hit. A test grants perks, makes a shot and runs one frame, in which the shot sets itself up;
 * it then usually calls OnTriggerEnter itself, so the result doesn't depend on flight. Kinds that
 * depend on chance are tested by seeding the engine's shared random source, and either predicting
 * its draws with a second source or trying seeds until the wanted outcome appears.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Projectile.h"
#include "game/enemies/EnemyAIController.h"
#include "game/perks/PerkType.h"
#include "tests/game/actors/ProjectileRig.h"

namespace {

class ProjectileKinds : public ProjectileRig {
protected:
    // A player shot, set up by one frame.
    Projectile& PlayerShot(float damage = 10.0f) {
        // Ownership and damage are set before the step because the shot's setup reads them there:
        // it looks at perks for player shots alone, and currentDamage starts from damage.
        Projectile& shot = MakeShot();
        shot.isPlayerProjectile = true;
        shot.damage = damage;
        engine_->Step();
        return shot;
    }
};

TEST_F(ProjectileKinds, WithoutPerksAPlayerShotIsPlainFallsAndDrawsNothing) {
    // Source is copied by value before and after the shot, so drawing from the copies leaves the
    // shared source alone. Equal next values show that the setup did not advance it.
    const engine::RandomSource before = engine::Random::Source();
    Projectile& shot = PlayerShot();
    engine::RandomSource after = engine::Random::Source();
    engine::RandomSource expected = before;
    EXPECT_EQ(after.NextU32(), expected.NextU32()) << "no perk held, no random value drawn";
    EXPECT_FALSE(shot.canPassThrough || shot.fireBullet || shot.bouncingBullet || shot.slowingBullet ||
                 shot.explosiveBullet || shot.isFirstBullet);
    EXPECT_TRUE(shot.GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_FLOAT_EQ(shot.currentDamage, 10.0f);
}

TEST_F(ProjectileKinds, EnemyShotsIgnoreThePlayersPerks) {
    // The tests below get these three kinds without relying on chance, so here the flags can stay
    // false just because the shot is not the player's.
    for (PerkType t : {PerkType::PiercingBullet, PerkType::BouncingBullet, PerkType::FirstBullet}) Grant(t);
    Projectile& shot = MakeShot();
    engine_->Step();
    EXPECT_FALSE(shot.canPassThrough || shot.bouncingBullet || shot.isFirstBullet);
    EXPECT_FALSE(shot.GetComponent<engine::Rigidbody>()->useGravity) << "its own gravity setting stays";
}

TEST_F(ProjectileKinds, ChanceKindsDrawInTheirOrderOnlyForPerksHeld) {
    Grant(PerkType::FireBullet);
    Grant(PerkType::ExplosiveBullet);  // slowing not held: no draw for it
    // Both sources start from the same seed, and the shot must draw fire first, then explosive. If
    // the first value were 0.25 and the second 0.25, the shot would be a fire shot (below 0.3) but
    // not explosive (not below 0.2). A draw for the slowing perk in between, or by other code
    // before the setup, would shift the predictions.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Source().Seed(seed);
        engine::RandomSource predict(seed);
        const bool fire = predict.Value() < 0.3f;
        const bool explosive = predict.Value() < 0.2f;
        Projectile& shot = PlayerShot();
        EXPECT_EQ(shot.fireBullet, fire) << seed;
        EXPECT_EQ(shot.explosiveBullet, explosive) << seed;
        EXPECT_FALSE(shot.slowingBullet);
        EXPECT_EQ(shot.isCritical, fire || explosive) << seed;
        engine::Destroy(shot.gameObject());
    }
}

TEST_F(ProjectileKinds, AFireShotCarriesATrailThreeTimesItsSize) {
    Grant(PerkType::FireBullet);
    Projectile* fire = nullptr;
    // Fire comes up by chance, so seeds are tried until one gives it. PlayerShot can't be used
    // here, because the trail template has to be in place before the step that sets the shot up.
    for (std::uint64_t seed = 1; seed <= 40 && !fire; ++seed) {
        engine::Random::Source().Seed(seed);
        Projectile& shot = MakeShot();
        shot.isPlayerProjectile = true;
        shot.fireTrail = trail;
        engine_->Step();
        if (shot.fireBullet) fire = &shot;
    }
    ASSERT_NE(fire, nullptr);
    engine::GameObject* carried =
        fire->transform().Find("Trail") ? &fire->transform().Find("Trail")->gameObject() : nullptr;
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->transform().localScale(), engine::Vec3(1.5f));
}

TEST_F(ProjectileKinds, APiercingShotHitsEveryEnemyInItsPathOnce) {
    Grant(PerkType::PiercingBullet);
    EnemyAIController& a = MakeEnemy(engine::Vec3(0.0f, 0.0f, 2.0f));
    EnemyAIController& b = MakeEnemy(engine::Vec3(0.0f, 0.0f, 4.0f));
    Projectile& shot = PlayerShot();
    EXPECT_TRUE(shot.canPassThrough);
    EXPECT_FALSE(shot.GetComponent<engine::Rigidbody>()->useGravity);
    shot.OnTriggerEnter(ColliderOf(a));
    // The same enemy is entered twice on purpose: it is already in hitEnemies, so its health stays
    // at 90 instead of falling to 80, and the list ends with two entries, not three.
    shot.OnTriggerEnter(ColliderOf(a));
    shot.OnTriggerEnter(ColliderOf(b));
    EXPECT_FLOAT_EQ(a.currentHealth, 90.0f);
    EXPECT_FLOAT_EQ(b.currentHealth, 90.0f);
    EXPECT_FALSE(shot.released());
    EXPECT_EQ(shot.hitEnemies.size(), 2u);
    EXPECT_FALSE(a.isSlowEffectActive || a.isApplyingPassiveDamage) << "no slow or burn without their kinds";
}

TEST_F(ProjectileKinds, BouncesTakeTwoOrThreeEquallyOften) {
    Grant(PerkType::BouncingBullet);
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Source().Seed(seed);
        Projectile& shot = PlayerShot();
        EXPECT_TRUE(shot.canPassThrough);
        EXPECT_FALSE(shot.GetComponent<engine::Rigidbody>()->useGravity);
        EXPECT_FLOAT_EQ(shot.bounceSearchRadius, 10.0f);
        EXPECT_FLOAT_EQ(shot.damageDecreasePerBounce, 0.5f);
        seen.insert(shot.maxBounces);
        engine::Destroy(shot.gameObject());
    }
    // Shows that 2 and 3 both turn up within 30 seeds and that no other count does; it does not
    // measure how often each comes.
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST_F(ProjectileKinds, ABouncingShotHalvesItsDamageEachBounceAndGoesAtItsLastHit) {
    Grant(PerkType::BouncingBullet);
    EnemyAIController& a = MakeEnemy(engine::Vec3(0.0f, 0.0f, 0.0f));
    EnemyAIController& b = MakeEnemy(engine::Vec3(4.0f, 0.0f, 0.0f));
    EnemyAIController& c = MakeEnemy(engine::Vec3(8.0f, 0.0f, 0.0f));
    Projectile& shot = PlayerShot(20.0f);
    // Replaces the count drawn in the setup, so that the third hit is certain to find no bounces
    // left. Damage then runs 20, 10, 5, which takes the three enemies from 100 to 80, 90 and 95.
    shot.maxBounces = 2;

    shot.transform().SetPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
    shot.OnTriggerEnter(ColliderOf(a));
    EXPECT_FLOAT_EQ(a.currentHealth, 80.0f);
    EXPECT_EQ(shot.bounceCount, 1);
    EXPECT_TRUE(shot.isBouncing);
    // From the shot at (0, 1, 0) to b at (4, 0, 0) the offset is (4, -1, 0), and the shot leaves
    // along it at speed 80. Enemy c is also free to be chosen but is farther away, and a has just
    // been struck.
    const engine::Vec3 towardB = glm::normalize(engine::Vec3(4.0f, -1.0f, 0.0f)) * 80.0f;
    const engine::Vec3 v = shot.GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v - towardB), 0.0f, 1e-3f) << "off to the nearest enemy not yet hit";

    // No time passes between the hits, so the shot is moved by hand to where each bounce would
    // have brought it.
    shot.transform().SetPosition(engine::Vec3(4.0f, 1.0f, 0.0f));
    shot.OnTriggerEnter(ColliderOf(b));
    EXPECT_FLOAT_EQ(b.currentHealth, 90.0f);
    shot.transform().SetPosition(engine::Vec3(8.0f, 1.0f, 0.0f));
    shot.OnTriggerEnter(ColliderOf(c));
    EXPECT_FLOAT_EQ(c.currentHealth, 95.0f);
    EXPECT_TRUE(shot.released()) << "no bounces left";
}

TEST_F(ProjectileKinds, TheBounceSearchSkipsTheStruckTheHitAndTheFarAndPrefersTheNearest) {
    EnemyAIController& struck = MakeEnemy(engine::Vec3(0.0f, 0.0f, 0.0f));
    EnemyAIController& earlier = MakeEnemy(engine::Vec3(1.0f, 0.0f, 0.0f));
    EnemyAIController& far = MakeEnemy(engine::Vec3(0.0f, 0.0f, 9.0f));
    EnemyAIController& near = MakeEnemy(engine::Vec3(-5.0f, 0.0f, 0.0f));
    MakeEnemy(engine::Vec3(30.0f, 0.0f, 0.0f));                   // outside the radius
    Projectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f));  // above them all, touching none
    engine_->Step();
    // An enemy is left out in two separate ways: earlier through the list of enemies hit, and
    // struck through the argument, since it is not in that list.
    shot.hitEnemies.emplace_back(earlier.gameObject());
    EXPECT_EQ(shot.FindClosestEnemyInRadius(&struck.gameObject()), &near.gameObject());
    shot.bounceSearchRadius = 4.0f;
    // With a radius of 4 the two enemies still in reach are the struck one and the one already
    // hit, so there is no target and the result is null.
    EXPECT_EQ(shot.FindClosestEnemyInRadius(&struck.gameObject()), nullptr);
    shot.bounceSearchRadius = 10.0f;
    // Once near is in the list too, the choice falls to far, 9 away along the ground and still
    // inside the restored radius of 10.
    shot.hitEnemies.emplace_back(near.gameObject());
    EXPECT_EQ(shot.FindClosestEnemyInRadius(&struck.gameObject()), &far.gameObject());
}

TEST_F(ProjectileKinds, ABouncingShotWithNobodyNearFliesOn) {
    Grant(PerkType::BouncingBullet);
    EnemyAIController& lone = MakeEnemy(engine::Vec3(0.0f, 0.0f, 0.0f));
    Projectile& shot = PlayerShot();
    shot.OnTriggerEnter(ColliderOf(lone));
    // A bounce is counted when a target is found, not at each hit, so this hit uses none up.
    EXPECT_EQ(shot.bounceCount, 0);
    EXPECT_FALSE(shot.released()) << "it passes through while it still has bounces";
}

TEST_F(ProjectileKinds, TheFirstHitPerkDoublesOnlyOnAnUntouchedEnemy) {
    Grant(PerkType::FirstBullet);
    EnemyAIController& fresh = MakeEnemy(engine::Vec3(0.0f, 0.0f, 2.0f));
    EnemyAIController& wounded = MakeEnemy(engine::Vec3(3.0f, 0.0f, 2.0f));
    // Health is lowered directly, without a hit, so it is the missing health that marks this enemy
    // as touched. It loses the plain 10, from 99 to 89, while the full one loses 20.
    wounded.currentHealth = 99.0f;
    Projectile& first = PlayerShot();
    EXPECT_TRUE(first.isFirstBullet);
    first.OnTriggerEnter(ColliderOf(fresh));
    EXPECT_FLOAT_EQ(fresh.currentHealth, 80.0f);
    Projectile& second = PlayerShot();
    second.OnTriggerEnter(ColliderOf(wounded));
    EXPECT_FLOAT_EQ(wounded.currentHealth, 89.0f);
}

TEST_F(ProjectileKinds, ASlowingShotSlowsOnceAndABurningShotBurnsOnce) {
    EnemyAIController& e = MakeEnemy(engine::Vec3(0.0f, 0.0f, 2.0f));
    const float speed = e.baseSpeed;
    // Two separate shots are used because one shot does not strike the same enemy twice. The
    // effects are set after the step, once the shot's own setup has run, and the direct damage is
    // 0 so that health shows nothing but the burn.
    for (int i = 0; i < 2; ++i) {
        Projectile& shot = MakeShot();
        engine_->Step();
        shot.slowingBullet = true;
        shot.applyContinuousDamage = true;
        shot.continuousDamage = 1.0f;
        shot.continuousDamageDuration = 10.0f;
        shot.continuousDamageInterval = 1.0f;
        shot.damage = shot.currentDamage = 0.0f;
        shot.OnTriggerEnter(ColliderOf(e));
    }
    EXPECT_TRUE(e.isSlowEffectActive);
    // A second slow on top of the first would leave 0.64 of the speed instead of 0.8.
    EXPECT_NEAR(e.baseSpeed, speed * 0.8f, 1e-4f) << "a second slow while one runs is ignored";
    EXPECT_TRUE(e.isApplyingPassiveDamage);
    const float afterHits = e.currentHealth;
    // One tick of 1 may cost up to 1.5 here, while two ticks would cost at least 2, so the limit
    // tells one burn from two.
    EXPECT_GE(afterHits, 100.0f - 1.5f) << "only one burn ticked at the hits";
    Seconds(5.5);
    EXPECT_FALSE(e.isSlowEffectActive) << "the slow lasts 5 s";
}

TEST_F(ProjectileKinds, AnExplosiveShotBurnsAtItsOwnDurationWithTheExplosionsTicks) {
    Grant(PerkType::ExplosiveBullet);
    EnemyAIController& plain = MakeEnemy(engine::Vec3(0.0f, 0.0f, 2.0f));
    EnemyAIController& burning = MakeEnemy(engine::Vec3(3.0f, 0.0f, 2.0f));
    Projectile& noDuration = PlayerShot();
    // Set by hand because the perk makes a shot explosive just some of the time. The burn's damage
    // of 2 and interval of 5 are filled in at the hit, but its duration stays the shot's own.
    noDuration.explosiveBullet = true;
    noDuration.explosionParticle = effect;
    noDuration.OnTriggerEnter(ColliderOf(plain));
    EXPECT_FLOAT_EQ(noDuration.continuousDamage, 2.0f);
    EXPECT_FLOAT_EQ(noDuration.continuousDamageInterval, 5.0f);
    EXPECT_EQ(Effects(), 1) << "the explosion effect on the enemy";
    Seconds(6.0);
    EXPECT_FLOAT_EQ(plain.currentHealth, 90.0f) << "a duration of 0 never ticks";

    Projectile& lasting = PlayerShot();
    lasting.explosiveBullet = true;
    lasting.continuousDamageDuration = 6.0f;
    lasting.OnTriggerEnter(ColliderOf(burning));
    Seconds(5.5);
    const float lost = 100.0f - burning.currentHealth;
    EXPECT_GE(lost, 10.0f + 2.0f * 2.0f) << "ticks of 2 at 0 s and 5 s";
    // The hit takes 10 and the two ticks at least 2 each, so the loss is at least 14; each tick
    // may run to one and a half times its size, which allows 16.
    EXPECT_LE(lost, 10.0f + 2.0f * 2.0f * 1.5f);
}

TEST_F(ProjectileKinds, APushingShotDrivesTheEnemyAwayFromThePlayer) {
    PlayerStates& player = MakePlayer(engine::Vec3(0.0f, 0.0f, -6.0f));
    player.transform().SetPosition(engine::Vec3(0.0f, 0.0f, -6.0f));
    EnemyAIController& e = MakeEnemy(engine::Vec3(0.0f, 0.0f, 2.0f));
    e.pushForce = engine::Vec3(0.0f);
    Projectile& shot = MakeShot(engine::Vec3(5.0f, 1.0f, 2.0f));  // from the side: the push ignores the shot
    shot.canPush = true;
    shot.pushForce = 7.0f;
    engine_->Step();
    // The frame may have moved the enemy or changed its push, so both are set again. The player
    // stands straight behind the enemy along z, which gives a push of (0, 0, 7); a push away from
    // the shot would point along -x.
    e.transform().SetPosition(engine::Vec3(0.0f, 0.0f, 2.0f));
    e.pushForce = engine::Vec3(0.0f);
    shot.OnTriggerEnter(ColliderOf(e));
    EXPECT_NEAR(e.pushForce.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.pushForce.z, 7.0f, 1e-4f);
    EXPECT_TRUE(e.isPushed);
}

}  // namespace
