/*
 * Checks that GravityModifier turns its settings into the relative force of the ConstantForce on
 * the same object at each step: the factor as given, or the opposite of world gravity while
 * floating.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConstantForce.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/Physics.h"
#include "game/core/GravityModifier.h"
#include "tests/support/VectorExpect.h"

namespace {

using TolvarLibrary::Tools::Physics::GravityModifier;

class GravityModifierTest : public testing::Test {
protected:
    // World gravity is static and outlives the engine, so it is restored here even when a test
    // fails.
    ~GravityModifierTest() override { engine::Physics::setGravity(kEarth); }

    static constexpr engine::Vec3 kEarth{0.0f, -9.81f, 0.0f};
    engine::Engine engine;
    engine::GameObject& body = engine.scene().CreateObject("body");
    engine::ConstantForce& force = body.AddComponent<engine::ConstantForce>();
    GravityModifier& modifier = body.AddComponent<GravityModifier>();
};

TEST_F(GravityModifierTest, FloatingCancelsTheWorldGravity) {
    EXPECT_EQ(engine::Physics::gravity(), kEarth);
    modifier.isFloating = true;
    // Floating overwrites this 2 with 9.81, so the factor set by hand is lost.
    modifier.gravityFactor = 2.0f;
    engine.Step();
    EXPECT_FLOAT_EQ(modifier.gravityFactor, 9.81f);
    testsupport::ExpectNear(force.relativeForce, engine::Vec3(0.0f, 9.81f, 0.0f), 1e-6f);
    EXPECT_EQ(force.force, engine::Vec3(0.0f));
}

TEST_F(GravityModifierTest, FloatingFollowsAChangedWorldGravity) {
    // Only the vertical part counts: the push is 3, not the vector's length of about 3.16, and the
    // sideways 1 is ignored.
    engine::Physics::setGravity({1.0f, -3.0f, 0.0f});
    modifier.isFloating = true;
    engine.Step();
    testsupport::ExpectNear(force.relativeForce, engine::Vec3(0.0f, 3.0f, 0.0f), 1e-6f);
}

TEST_F(GravityModifierTest, OtherwiseTheFactorIsTheUpwardPush) {
    // A negative factor is passed on unclamped and pushes downward.
    modifier.gravityFactor = -4.5f;
    engine.Step();
    EXPECT_EQ(modifier.gravityFactor, -4.5f);
    EXPECT_EQ(force.relativeForce, engine::Vec3(0.0f, -4.5f, 0.0f));
}

}  // namespace
