/*
 * Follows a trap's shot from waking to removal: its flight, the first contact, who is hurt and by
 * how much, the burn and push, the effects and the time until it goes. The rig supplies an engine,
 * enemies and shots. Many tests hand the shot a made-up contact through Strike, which skips the
 * physics, while one lets it really fly into its target. Hits can be critical at random, so exact
 * amounts are checked as plain or critical, or within a range. Enemies are made before the shot,
 * because making one runs a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectPool.h"
#include "game/enemies/EnemyAIController.h"
#include "game/traps/TrapProjectile.h"

namespace {

constexpr float kCritical = 1.5f;  // what a critical hit multiplies the damage by

// An engine over the hazards fixture (the game's tags and layers, two bare
// effects) with enemies of health 100 and trap shots made on request.
class TrapShotRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/hazards";
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine::Content* content = engine_->Find<engine::Content>();
        splash = content->LoadTemplate("templates/Splash.json");
        blast = content->LoadTemplate("templates/Blast.json");
        // A fixed seed keeps draws from the engine's random source the same from run to run.
        engine::Random::Source().Seed(11);
    }

    EnemyAIController& MakeEnemy(engine::Vec3 at, float health = 100.0f) {
        engine::GameObject& o = engine_->scene().CreateObject("Enemy");
        o.SetTag("Enemy");
        o.SetLayer(engine::Layers::NameToLayer("Enemy"));
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>();
        EnemyAIController& enemy = o.AddComponent<EnemyAIController>();
        // This frame lets the enemy start up. Position and health are written after it, so nothing
        // the frame did to them remains, and equal maximum and current health make Lost begin at
        // 0. Everything else in the scene advances by the frame too.
        engine_->Step();
        enemy.transform().SetPosition(at);
        enemy.currentHealth = enemy.maxHealth = health;
        return enemy;
    }
    // A still shot (speed 0) with a small solid collider and a model, woken with what `configure` set.
    TrapProjectile& MakeShot(engine::Vec3 at, const std::function<void(TrapProjectile&)>& configure = {}) {
        engine::GameObject& o = engine_->scene().CreateObject("Shot");
        // Kept inactive while it is put together, so it wakes with its fields and components in
        // place. Waking already gives it a body and its velocity, so a speed set later would come
        // too late.
        o.SetActive(false);
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().radius = 0.1f;
        o.AddComponent<engine::MeshRenderer>().mesh = "Sphere";
        TrapProjectile& shot = o.AddComponent<TrapProjectile>();
        shot.damage = 100.0f;
        shot.speed = 0.0f;
        // Runs after the defaults, so it can override damage and speed or add a body or a trail.
        if (configure) configure(shot);
        o.SetActive(true);
        return shot;
    }
    // Strikes `what` at `point`, as the physics world reports a first contact.
    static void Strike(TrapProjectile& shot, engine::GameObject& what, engine::Vec3 point) {
        // Only the struck collider and the point are filled in, so `what` needs a collider. The
        // shot itself may be anywhere.
        engine::Collision contact;
        contact.other = what.GetComponent<engine::Collider>();
        contact.point = point;
        shot.OnCollisionEnter(contact);
    }
    static float Lost(const EnemyAIController& enemy) { return enemy.maxHealth - enemy.currentHealth; }
    // Whether `lost` is `share` of a 100 damage shot, plain or critical.
    static bool TookShare(float lost, float share) {
        // The amounts do not overlap: share 1 gives 100 or 150, 0.5 gives 50 or 75, and 0.3 gives
        // 30 or 45, so one share cannot pass for another.
        return std::abs(lost - 100.0f * share) < 1e-3f || std::abs(lost - 100.0f * share * kCritical) < 1e-3f;
    }
    static bool Gone(const engine::Ref<engine::GameObject>& shot) {
        // An object marked for destruction counts as gone, so the answer does not depend on when
        // in the frame it is removed.
        return !shot || shot.get()->destroyPending();
    }
    void Wait(double seconds) { engine_->RunSeconds(seconds); }

    std::unique_ptr<engine::Engine> engine_;
    engine::TemplateRef splash;
    engine::TemplateRef blast;
};

TEST(TrapShotShares, FallOffToAFloorForDamageAndToNothingForThePush) {
    // The share is 1 - distance / radius with a floor of 0.3: at 2 of 4 it is 0.5, and at 3 of 4
    // the 0.25 is lifted to 0.3. The push falls along the same line but down to 0.
    EXPECT_FLOAT_EQ(TrapProjectile::AreaDamageShare(0.0f, 4.0f), 1.0f);
    EXPECT_FLOAT_EQ(TrapProjectile::AreaDamageShare(2.0f, 4.0f), 0.5f);
    EXPECT_FLOAT_EQ(TrapProjectile::AreaDamageShare(3.0f, 4.0f), 0.3f);
    EXPECT_FLOAT_EQ(TrapProjectile::AreaDamageShare(5.0f, 4.0f), 0.3f);
    EXPECT_FLOAT_EQ(TrapProjectile::AreaKnockback(2.0f, 4.0f), 0.5f);
    EXPECT_FLOAT_EQ(TrapProjectile::AreaKnockback(5.0f, 4.0f), 0.0f);
}

TEST_F(TrapShotRig, AnAreaShotFallsOffWithDistanceFromTheHit) {
    // Distances count from this point, not from the shot hanging 3 above it. Measured from the
    // shot, the enemy at 2 would be about 3.6 away and take 30% instead of half.
    const engine::Vec3 hit(0.0f, 0.0f, 10.0f);
    EnemyAIController& struck = MakeEnemy(hit);
    EnemyAIController& near = MakeEnemy(hit + engine::Vec3(2.0f, 0.0f, 0.0f));
    EnemyAIController& edge = MakeEnemy(hit + engine::Vec3(0.0f, 0.0f, -3.0f));
    EnemyAIController& grazed = MakeEnemy(hit + engine::Vec3(-4.3f, 0.0f, 0.0f));  // its collider reaches in
    EnemyAIController& outside = MakeEnemy(hit + engine::Vec3(0.0f, 0.0f, 6.0f));
    TrapProjectile& shot = MakeShot(hit + engine::Vec3(0.0f, 3.0f, 0.0f), [](TrapProjectile& s) {
        s.areaOfEffectRadius = 4.0f;
        s.knockbackForce = 8.0f;
    });
    engine_->Step();

    Strike(shot, struck.gameObject(), hit);

    EXPECT_PRED2(TookShare, Lost(struck), 1.0f) << "full at the centre";
    EXPECT_PRED2(TookShare, Lost(near), 0.5f) << "half at 2";
    EXPECT_PRED2(TookShare, Lost(edge), 0.3f) << "30% at 3";
    EXPECT_PRED2(TookShare, Lost(grazed), 0.3f) << "30% beyond";
    EXPECT_FLOAT_EQ(Lost(outside), 0.0f);

    // At 2 of 4 the push is half of 8, which is 4.
    EXPECT_NEAR(glm::length(near.pushForce), 4.0f, 1e-3f) << "pushed by half the force";
    EXPECT_GT(glm::dot(near.pushForce, near.transform().position() - shot.transform().position()), 0.0f)
        << "away from the shot";
    EXPECT_FLOAT_EQ(glm::length(grazed.pushForce), 0.0f) << "no push beyond the radius";
    EXPECT_FALSE(outside.isPushed);
}

// One row of the table below. The neighbour stands 1.5 from the struck enemy, well inside the
// radius of 3 that the area rows use.
struct TrapShotKindCase {
    std::string name;
    bool multipleTargets;
    float radius;
    bool strikesEnemy;  // else the ground next to it
    bool struckHurt;
    bool neighbourHurt;
};
// GoogleTest finds this through the argument's type, so it must stay in the struct's namespace; a
// failing row is then printed by its name.
void PrintTo(const TrapShotKindCase& c, std::ostream* os) { *os << c.name; }

class TrapShotKinds : public TrapShotRig, public ::testing::WithParamInterface<TrapShotKindCase> {};

TEST_P(TrapShotKinds, WhoIsHurtDependsOnTheShotAndWhatItStruck) {
    const TrapShotKindCase& c = GetParam();
    EnemyAIController& struck = MakeEnemy(engine::Vec3(0.0f));
    EnemyAIController& neighbour = MakeEnemy(engine::Vec3(1.5f, 0.0f, 0.0f));
    engine::GameObject& ground = engine_->scene().CreateObject("Ground");
    ground.transform().SetPosition(engine::Vec3(0.0f, -1.0f, 0.0f));
    ground.AddComponent<engine::SphereCollider>();
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), [&](TrapProjectile& s) {
        s.canHitMultipleTargets = c.multipleTargets;
        s.areaOfEffectRadius = c.radius;
    });
    engine_->Step();

    Strike(shot, c.strikesEnemy ? struck.gameObject() : ground, engine::Vec3(0.0f, -0.5f, 0.0f));

    // Holds for rows that hurt nobody too: any contact here uses up the shot.
    EXPECT_TRUE(shot.hasCollided);
    EXPECT_EQ(Lost(struck) > 0.0f, c.struckHurt);
    EXPECT_EQ(Lost(neighbour) > 0.0f, c.neighbourHurt);
}

// The radius is what reaches the neighbour. The multi-target flag without one spares even the
// struck enemy, and an area shot that meets the ground hurts nobody, although enemies are in
// reach.
INSTANTIATE_TEST_SUITE_P(
    Table, TrapShotKinds,
    ::testing::Values(TrapShotKindCase{"SingleTargetHurtsOnlyTheStruck", false, 0.0f, true, true, false},
                      TrapShotKindCase{"MultiTargetWithoutAnAreaHurtsNobody", true, 0.0f, true, false, false},
                      TrapShotKindCase{"AreaHurtsAllAround", false, 3.0f, true, true, true},
                      TrapShotKindCase{"MultiTargetAreaHurtsAllAround", true, 3.0f, true, true, true},
                      TrapShotKindCase{"AreaOnTheGroundHurtsNobody", false, 3.0f, false, false, false}));

TEST_F(TrapShotRig, AShotFlyingIntoAnEnemyHitsItAndStops) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f));
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 0.0f, -4.0f), [](TrapProjectile& s) {
        s.damage = 10.0f;
        s.speed = 15.0f;
    });
    // No frame has run since the shot woke, so the body and its velocity must come from waking
    // itself.
    engine::Rigidbody* body = shot.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "a shot without a body gets one";
    EXPECT_FALSE(body->useGravity);
    EXPECT_NEAR(body->velocity().z, 15.0f, 1e-4f) << "along its forward at its speed";

    // At speed 15 the 4 units take under 0.3 s; the frame limit makes a miss fail instead of
    // looping forever.
    for (int frame = 0; frame < 60 && !shot.hasCollided; ++frame) engine_->Step();

    ASSERT_TRUE(shot.hasCollided);
    EXPECT_TRUE(Lost(enemy) == 10.0f || Lost(enemy) == 10.0f * kCritical) << Lost(enemy);
    // The object outlives its hit for a while, so it must stop colliding and moving as well as
    // disappear from view.
    EXPECT_FALSE(shot.GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FLOAT_EQ(glm::length(body->velocity()), 0.0f);
    EXPECT_FALSE(shot.GetComponent<engine::MeshRenderer>()->enabled()) << "hidden once it hit";
}

TEST_F(TrapShotRig, InFlightItTurnsAlongItsVelocity) {
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 5.0f, 0.0f), [](TrapProjectile& s) {
        // Brings its own body, without gravity so that the path stays level. An unturned shot
        // faces along z, so facing x below shows that it turned.
        s.gameObject().AddComponent<engine::Rigidbody>().useGravity = false;
    });
    shot.GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vec3(6.0f, 0.0f, 0.0f));
    engine_->Step();
    engine_->Step();
    EXPECT_NEAR(shot.transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(TrapShotRig, AShotThatHitsNothingGoesAfterFiveSeconds) {
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 5.0f, 0.0f));
    // A reference that can still be asked once the object is gone, when `shot` may no longer be
    // used.
    const engine::Ref<engine::GameObject> object(shot.gameObject());
    Wait(4.9);
    EXPECT_FALSE(Gone(object));
    Wait(0.2);
    EXPECT_TRUE(Gone(object));
}

TEST_F(TrapShotRig, AfterAHitItGoesOnceItsTrailHasFaded) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f));
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), [](TrapProjectile& s) {
        engine::GameObject& trailObject = engine::CreateObject("Trail", &s.transform());
        // The trail's time sets how long the shot lingers after the hit: with 0.8 it is there at
        // 0.7 s and gone by 0.9 s.
        trailObject.AddComponent<engine::TrailRenderer>().time = 0.8f;
    });
    engine::TrailRenderer* trail = shot.gameObject().GetComponentInChildren<engine::TrailRenderer>();
    const engine::Ref<engine::GameObject> object(shot.gameObject());
    engine_->Step();

    Strike(shot, enemy.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FALSE(shot.GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(trail->enabled()) << "the trail fades on its own";
    Wait(0.7);
    EXPECT_FALSE(Gone(object));
    Wait(0.2);
    EXPECT_TRUE(Gone(object));
}

TEST_F(TrapShotRig, WithoutATrailItGoesATenthOfASecondAfterTheHit) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f));
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), {});
    const engine::Ref<engine::GameObject> object(shot.gameObject());
    engine_->Step();
    Strike(shot, enemy.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    // Still present a frame later, so the hit itself does not remove it.
    engine_->Step();
    EXPECT_FALSE(Gone(object));
    Wait(0.15);
    EXPECT_TRUE(Gone(object));
}

TEST_F(TrapShotRig, OnlyTheFirstContactCounts) {
    EnemyAIController& first = MakeEnemy(engine::Vec3(0.0f));
    EnemyAIController& second = MakeEnemy(engine::Vec3(5.0f, 0.0f, 0.0f));
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), {});
    engine_->Step();
    Strike(shot, first.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    // Strike calls the shot directly, so its switched-off collider cannot stop this second
    // contact; the shot has to refuse it itself.
    Strike(shot, second.gameObject(), engine::Vec3(5.0f, 0.5f, 0.0f));
    EXPECT_GT(Lost(first), 0.0f);
    EXPECT_FLOAT_EQ(Lost(second), 0.0f);
}

TEST_F(TrapShotRig, ABurningShotSetsTheEnemyAlight) {
    // The health is far above the 30 that can be lost at most, so the enemy outlives the burn.
    EnemyAIController& burnt = MakeEnemy(engine::Vec3(0.0f), 1000.0f);
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), [](TrapProjectile& s) {
        s.damage = 10.0f;
        s.applyBurnEffect = true;
        s.burnDuration = 1.0f;
        s.burnDamagePerSecond = 5.0f;
    });
    engine_->Step();
    Strike(shot, burnt.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(burnt.isApplyingPassiveDamage);
    Wait(1.5);
    EXPECT_FALSE(burnt.isApplyingPassiveDamage) << "over after its duration";
    // The hit's 10 and two ticks of 5, one each half second; any may be critical.
    EXPECT_GE(Lost(burnt), 20.0f);
    // With all three critical the loss is 15 + 7.5 + 7.5 = 30.
    EXPECT_LE(Lost(burnt), 20.0f * kCritical);
}

TEST_F(TrapShotRig, AShotWithoutBurnLeavesNoFire) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f));
    // Nothing is configured, so this rests on the burn being off by default.
    TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), {});
    engine_->Step();
    Strike(shot, enemy.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FALSE(enemy.isApplyingPassiveDamage);
}

TEST_F(TrapShotRig, AboutOneHitInTenIsCritical) {
    // All 400 shots together take at most 400 * 15 = 6000, so one enemy serves for the whole run.
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f), 1e6f);
    int critical = 0;
    constexpr int kShots = 400;
    for (int i = 0; i < kShots; ++i) {
        TrapProjectile& shot = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), [](TrapProjectile& s) {
                s.damage = 10.0f;
        });
        const float before = enemy.currentHealth;
        Strike(shot, enemy.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
        // A plain hit costs 10 and a critical one 15; 10.5 tells them apart with room for
        // rounding, as floats near a million are 0.0625 apart.
        critical += before - enemy.currentHealth > 10.5f;
        engine::Destroy(shot.gameObject());
    }
    // The bounds are 20 and 60, around the 40 expected from 400 shots.
    EXPECT_GT(critical, kShots * 5 / 100);
    EXPECT_LT(critical, kShots * 15 / 100);
}

TEST_F(TrapShotRig, AnAreaShotExplodesAndASingleShotSplashes) {
    EnemyAIController& enemy = MakeEnemy(engine::Vec3(0.0f), 1000.0f);
    const auto configure = [this](float radius) {
        // This inner function runs after the outer one has returned, so it must hold the radius by
        // value.
        return [this, radius](TrapProjectile& s) {
                s.areaOfEffectRadius = radius;
            s.explosionVFX = blast;
            s.onHitVFX = splash;
        };
    };
    TrapProjectile& area = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), configure(2.0f));
    engine_->Step();
    Strike(area, enemy.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EffectPool* pool = EffectPool::Instance();
    // Both effects are set on the shot, yet the area hit uses the explosion alone.
    EXPECT_EQ(pool->CopiesOf(blast), 1u);
    EXPECT_EQ(pool->CopiesOf(splash), 0u);
    Wait(2.9);
    EXPECT_EQ(pool->InUse(), 1u) << "an explosion lasts 3 s";
    Wait(0.2);
    EXPECT_EQ(pool->InUse(), 0u);

    // The pool is back to nothing in use, so the counts below belong to this shot. With radius 0
    // it takes the splash instead.
    TrapProjectile& single = MakeShot(engine::Vec3(0.0f, 3.0f, 0.0f), configure(0.0f));
    engine_->Step();
    Strike(single, enemy.gameObject(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(pool->CopiesOf(splash), 1u);
    Wait(1.9);
    EXPECT_EQ(pool->InUse(), 1u) << "a splash lasts 2 s";
    Wait(0.2);
    EXPECT_EQ(pool->InUse(), 0u);
}

}  // namespace
