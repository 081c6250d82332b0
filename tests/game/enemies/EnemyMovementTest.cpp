/*
 * Exercises how enemies move: where they wander to, how pushes shift them, and how a melee zombie
 * closes in on the train. Whether a navigation ground exists is chosen by each test, because
 * destinations come from it and fall back to the start position without it. Ground and train are
 * built before Spawn, so the enemy finds them when it starts. The rest reads the controller's
 * public state and its NavMeshAgent after stepping the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Time.h"
#include "tests/game/enemies/EnemyRig.h"

namespace {

class EnemyMovement : public EnemyRig {};

TEST_F(EnemyMovement, WithoutNavigationSurfaceTheWanderingDestinationIsTheStartPosition) {
    const engine::Vec3 start(3.0f, 0.0f, -2.0f);
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Basic, EnemyType::Normal, eDifficulty::Easy, start);
    EXPECT_EQ(e.startPosition, start);
    EXPECT_EQ(e.randomDestination, start);
    e.SetNewRandomDestination();
    EXPECT_EQ(e.randomDestination, start) << "both searches fail again";
}

TEST_F(EnemyMovement, OnAGroundTheDestinationIsAMeshPointWithinTheWanderRadiusAndTheZombieWalks) {
    BuildGround(20.0f);
    // The seed fixes the random choice. Without it the destination could now and then fall too
    // close to the start for the distance walked below.
    engine_->random().Seed(11);
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Basic);
    const engine::Vec3 first = e.randomDestination;
    EXPECT_LE(glm::distance(glm::vec2(first.x, first.z), glm::vec2(0.0f)), 2.0f * e.wanderRadius)
        << "within the offset plus the search";
    EXPECT_NE(first, e.startPosition);
    EXPECT_NEAR(first.y, 0.05f, 0.1f) << "on the mesh";
    engine_->RunSeconds(1.0);
    EXPECT_GT(glm::length(e.transform().position() - e.startPosition), 0.5f) << "it walks while wandering";
    EXPECT_FLOAT_EQ(e.GetAgent()->speed, e.baseSpeed) << "undetected: its own speed";
}

TEST_F(EnemyMovement, TwoPushesInOneFrameAddUpThenFadeToRest) {
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Basic);
    e.GetAgent()->SetEnabled(false);  // the push alone moves it
    // Both directions are normalised before the strength counts, so lengths 2 and 1 each give a
    // force of 5, together 10 along x.
    e.Push(engine::Vec3(2.0f, 0.0f, 0.0f), 5.0f, 0.5f);
    e.Push(engine::Vec3(1.0f, 0.0f, 0.0f), 5.0f, 0.0f);
    EXPECT_EQ(e.pushForce, engine::Vec3(10.0f, 0.0f, 0.0f)) << "directions count normalised";
    EXPECT_TRUE(e.isPushed);

    const float x0 = e.transform().position().x;
    engine_->Step();
    const float dt = engine::Time::Delta();
    EXPECT_NEAR(e.transform().position().x - x0, 10.0f * dt, 1e-4f);
    // The frame moves the enemy with the full force first and weakens it afterwards. At 1/60 s, 10
    // becomes 10 x (1 - 5/60), about 9.17.
    EXPECT_NEAR(e.pushForce.x, 10.0f * (1.0f - 5.0f * dt), 1e-4f);
    int frames = 1;
    while (e.isPushed && frames < 1000) {
        // The force is cleared when the push ends, so the last value has to be kept to show that
        // the next one would have been below 0.1. From 10 this takes about 53 frames.
        const float before = e.pushForce.x;
        engine_->Step();
        ++frames;
        if (e.isPushed) EXPECT_GE(e.pushForce.x, 0.1f) << "still pushed: not yet below 0.1";
        else EXPECT_LT(before * (1.0f - 5.0f * dt), 0.1f) << "stops once below 0.1";
    }
    EXPECT_FALSE(e.isPushed);
    EXPECT_EQ(e.pushForce, engine::Vec3(0.0f));

    e.Push(engine::Vec3(0.0f), 5.0f, 0.0f);
    EXPECT_EQ(e.pushForce, engine::Vec3(0.0f)) << "no direction: no force";
    // A NaN taken into the force would stay through every later sum and spread to the position.
    e.Push(engine::Vec3(std::numeric_limits<float>::quiet_NaN()), 5.0f, 0.0f);
    EXPECT_EQ(e.pushForce, engine::Vec3(0.0f)) << "a broken direction is refused";
}

TEST_F(EnemyMovement, AMeleeZombieInRangeStopsAndOutOfRangeHeadsForItsTarget) {
    BuildGround(20.0f);
    MakeTrain(engine::Vec3(10.0f, 1.0f, 0.0f), engine::Vec3(2.0f));
    EnemyAIController& e = Spawn(EnemyVariant::Zombie_Melee);
    engine_->Step();
    engine::NavMeshAgent* agent = e.GetAgent();
    EXPECT_FALSE(agent->isStopped());
    EXPECT_NEAR(agent->destination().x, 9.0f, 0.3f) << "the train's near face";
    // The agent brakes at 0.8 of the attack range, so it comes to rest well inside the distance
    // from which the zombie can strike.
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.8f * e.attackRange);
    engine_->RunSeconds(4.0);
    EXPECT_LE(glm::distance(e.transform().position(), e.CurrentTargetPosition()), e.attackRange + 0.1f);
    EXPECT_TRUE(agent->isStopped()) << "in range";
    EXPECT_TRUE(e.GetAnimator()->GetBool("Idle"));
}

}  // namespace
