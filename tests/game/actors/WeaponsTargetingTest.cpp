/*
 * Checks which enemies the weapons manager picks, how it marks them and when it lets them go.
 * Tests place enemies at chosen distances, run a frame, and compare the manager's target list with
 * the isTargeted flag on the enemies. The list is limited by the player's target count, and
 * enemies leave it by being destroyed or by a lower count. The last test adds a navigation mesh
 * and a PlayerController to see the player turn towards its target.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "tests/game/actors/WeaponsRig.h"

namespace {

using engine::Vec3;

class WeaponsTargeting : public WeaponsRig {
protected:
    std::vector<std::string> TargetNames() const {
        std::vector<std::string> names;
        // A target can be destroyed while it is still listed, so an empty reference gets a visible
        // name instead of being followed.
        for (const auto& t : weapons->currentTargets) names.push_back(t ? t->name() : "<gone>");
        return names;
    }
};

TEST_F(WeaponsTargeting, TheNearestEnemyInRangeIsTheOneMarkedTarget) {
    MakePlayer();
    // The far enemy is made first and is there for a frame before the near one, so coming first
    // does not keep it the target.
    EnemyAIController& far = MakeEnemy(Vec3(0, 0, 7), "far");
    EnemyAIController& near = MakeEnemy(Vec3(3, 0, 0), "near");
    EnemyAIController& outside = MakeEnemy(Vec3(0, 0, -12), "outside");
    engine_->Step();
    EXPECT_TRUE(weapons->isEnemyDetected);
    EXPECT_EQ(TargetNames(), std::vector<std::string>{"near"});
    EXPECT_TRUE(near.isTargeted);
    EXPECT_FALSE(far.isTargeted);
    EXPECT_FALSE(outside.isTargeted);
    EXPECT_EQ(weapons->GetHomingTarget(), &near.gameObject());
    // This list is not cut to the one allowed target: it holds the enemies 3 and 7 away.
    EXPECT_EQ(weapons->GetTargetsInRange().size(), 2u) << "the one 12 away is past the gun's range of 10";
}

TEST_F(WeaponsTargeting, AnEnemyOutOfRangeIsNeitherTargetedNorShot) {
    MakePlayer();
    // Range is measured to the collider, not the centre: 10.8 less a radius of 0.5 leaves 10.3,
    // just past the gun's 10.
    EnemyAIController& enemy = MakeEnemy(Vec3(10.8f, 0, 0));  // its capsule's edge 10.3 away
    Seconds(1.0);
    EXPECT_FALSE(weapons->isEnemyDetected);
    EXPECT_TRUE(weapons->currentTargets.empty());
    EXPECT_EQ(weapons->GetHomingTarget(), nullptr);
    EXPECT_FALSE(enemy.isTargeted);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(ShotSounds(), 0);
}

TEST_F(WeaponsTargeting, ATargetDestroyedIsDroppedBeforeTheNextShotInTheSameFrame) {
    SetMaxTargets(2.0f);
    MakePlayer();
    EnemyAIController& doomed = MakeEnemy(Vec3(3, 0, 0), "doomed");
    MakeEnemy(Vec3(-4, 0, 0), "survivor");
    engine_->Step();
    ASSERT_EQ(TargetNames(), (std::vector<std::string>{"doomed", "survivor"}));
    // Hides shots already in flight from Shots(), so those found below were fired after the enemy
    // was destroyed.
    for (Projectile* shot : Shots()) shot->gameObject().SetActive(false);
    weapons->nextFireTime = 0.0f;  // the next frame shoots
    // Destroyed between two frames while still on the target list, with a shot due in the very
    // next one.
    engine::Destroy(doomed.gameObject());
    engine_->Step();
    const std::vector<Projectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << "only the survivor is shot at";
    EXPECT_LT(shots[0]->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f) << "towards the survivor at -x";
    // Had the destroyed enemy still counted, the 30 would be split into 15 for each of two.
    EXPECT_FLOAT_EQ(shots[0]->damage, 30.0f) << "the whole damage: one target is left";
    EXPECT_EQ(TargetNames(), std::vector<std::string>{"survivor"});
}

TEST_F(WeaponsTargeting, LoweringTheTargetCountUnmarksTheSurplusOnTheNextFrame) {
    SetMaxTargets(3.0f);
    MakePlayer();
    EnemyAIController& a = MakeEnemy(Vec3(2, 0, 0), "a");
    EnemyAIController& b = MakeEnemy(Vec3(0, 0, 4), "b");
    EnemyAIController& c = MakeEnemy(Vec3(-6, 0, 0), "c");
    engine_->Step();
    // All three are marked at first, at distances 2, 4 and 6, so the two flags that turn false
    // later show a real change.
    ASSERT_EQ(TargetNames(), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(a.isTargeted && b.isTargeted && c.isTargeted);
    SetMaxTargets(1.0f);
    // Tells the running manager about the new count. The number changes at once, while the marks
    // are cleared on the next frame.
    PlayerStates::TriggerStatChange(eStat::MultipleTargets);
    EXPECT_EQ(weapons->multipleTargets, 1);
    engine_->Step();
    EXPECT_EQ(TargetNames(), std::vector<std::string>{"a"});
    EXPECT_TRUE(a.isTargeted);
    EXPECT_FALSE(b.isTargeted);
    EXPECT_FALSE(c.isTargeted);
}

TEST_F(WeaponsTargeting, ThePlayerTurnsToFaceTheTargetAndStopsWhenItIsGone) {
    engine::NavBuildInput ground;
    const Vec3 p0{-20, 0, -20}, p1{20, 0, -20}, p2{20, 0, 20}, p3{-20, 0, 20};
    // A square of 40 by 40 around the origin, cut into two triangles along the diagonal from p0 to
    // p2.
    ground.ground = {{p0, p1, p2}, {p0, p2, p3}};
    ASSERT_TRUE(engine_->Get<engine::NavigationSystem>().Build(ground).ok);
    engine_->scene().CreateObject("Camera").AddComponent<engine::Camera>();
    gun->weaponData.speed = 0.0f;  // the enemy lives until the test removes it
    PlayerController* controller = nullptr;
    // The navigation mesh and the camera are ready before the agent and the controller are added,
    // and both of these come before the weapons manager.
    MakePlayer([&](engine::GameObject& p) {
        p.AddComponent<engine::NavMeshAgent>();
        controller = &p.AddComponent<PlayerController>();
    });
    const Vec3 facing = weapons->transform().forward();
    // The player starts out facing +z, so an enemy at +x asks for a quarter turn.
    ASSERT_NEAR(facing.z, 1.0f, 1e-4f);
    EnemyAIController& enemy = MakeEnemy(Vec3(6, 0, 0));
    Seconds(1.0);
    EXPECT_TRUE(controller->isTargeting);
    // The x part of a unit vector is the cosine of the angle to +x; above 0.99 means within about
    // 8 degrees.
    EXPECT_GT(weapons->transform().forward().x, 0.99f) << "facing the enemy at +x";
    EXPECT_NEAR(weapons->transform().forward().y, 0.0f, 1e-4f) << "upright";
    // The enemy reference must not be used after this; the checks below look at the player only.
    engine::Destroy(enemy.gameObject());
    Seconds(0.5);
    EXPECT_FALSE(controller->CanTarget());
    EXPECT_GT(weapons->transform().forward().x, 0.99f) << "no target: the player stays as it was";
}

}  // namespace
