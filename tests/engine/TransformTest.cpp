/*
 * Checks placement in a transform hierarchy and the rotation helpers under it. The fixture gives
 * each of its tests a fresh engine with a parent at the origin and one child, and the tests set
 * local or world values on one side and read the other back. No frame is stepped here, so what a
 * setter changes has to be visible to the next getter at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"

using engine::Quat;
using engine::Vec3;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    // The engine has to stay declared first: the two references below are initialised from its
    // scene, and members are built in declaration order.
    engine::Engine engine;
    engine::Transform& parent = engine.scene().CreateObject("parent").transform();
    engine::Transform& child = engine.scene().CreateObject("child", &parent).transform();
};

TEST_F(TransformTest, YawOfNinetyDegreesTurnsForwardToTheRight) {
    parent.SetEulerAngles({0, 90, 0});
    // With yaw 0 forward is +z and right is +x, so a quarter turn takes forward to +x and right to
    // -z.
    ExpectNear(parent.forward(), {1, 0, 0});
    ExpectNear(parent.right(), {0, 0, -1});
    ExpectNear(parent.up(), {0, 1, 0});
}

TEST_F(TransformTest, WorldPlacementComposesThroughTheParentChain) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // Scale applies first, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves to (12,0,0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.forward(), {1, 0, 0});

    child.SetPosition({10, 4, 0});
    // The way back undoes the same steps: (10,4,0) less the parent's position is (0,4,0), which
    // the yaw leaves alone and the scale of 2 halves.
    ExpectNear(child.localPosition(), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, MovingTheParentMovesTheChild) {
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {1, 0, 0});
    parent.SetPosition({0, 5, 0});
    ExpectNear(child.position(), {1, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
    engine::Transform& other = engine.scene().CreateObject("other").transform();
    other.SetPosition({0, 0, 10});
    other.SetEulerAngles({0, 180, 0});
    child.SetLocalPosition({1, 0, 0});

    child.SetParent(&other, true);
    ExpectNear(child.position(), {1, 0, 0});
    // Seen from the new parent the child is at (1,0,-10), and undoing the half turn flips x and z
    // to (-1,0,10).
    ExpectNear(child.localPosition(), {-1, 0, 10});
    EXPECT_TRUE(engine::SameRotation(child.rotation(), engine::IdentityQuat()));

    child.SetParent(&parent, false);
    // With false the local values are carried over as they stand. The parent is still at the
    // origin and unrotated, so the world position equals the local one.
    ExpectNear(child.localPosition(), {-1, 0, 10});
    ExpectNear(child.position(), {-1, 0, 10});
    EXPECT_TRUE(engine::SameRotation(child.localRotation(), engine::FromEuler({0, 180, 0})));
}

TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
    EXPECT_FALSE(parent.SetParent(&child));
    EXPECT_FALSE(parent.SetParent(&parent));
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    parent.SetPosition({1, 0, 1});
    parent.LookAt({1, 0, -5});
    ExpectNear(parent.forward(), {0, 0, -1});
    parent.LookAt({4, 4, 1});
    // The target is (3,4,0) away, so this also covers a pitched view; right stays level.
    ExpectNear(parent.forward(), glm::normalize(Vec3(3, 4, 0)));
    ExpectNear(parent.right(), {0, 0, -1});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    engine::Transform& second = engine.scene().CreateObject("second", &parent).transform();
    EXPECT_EQ(parent.GetChild(1), &second);
    second.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.Find("child"), &child);
    EXPECT_EQ(parent.GetChild(5), nullptr);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {89, 270, 5}, {0, 180, 0}};
    for (const Vec3& degrees : cases) {
        const Quat q = engine::FromEuler(degrees);
        // Rotations are compared, not angles, because different Euler triples can describe the
        // same rotation.
        EXPECT_TRUE(engine::SameRotation(engine::FromEuler(engine::ToEuler(q)), q))
            << degrees.x << " " << degrees.y << " " << degrees.z;
    }
}

TEST(RotateTowards, TurnsAtMostTheStepTheShortWayRoundAndStopsOnTheTarget) {
    const engine::Quat from = engine::FromEuler({0.0f, 0.0f, 0.0f});
    const engine::Quat to = engine::FromEuler({0.0f, 90.0f, 0.0f});
    const engine::Vec3 stepped = engine::RotateTowards(from, to, 30.0f) * engine::kForward;
    // Atan2 of x over z gives the yaw of the turned forward vector, which starts at 0 along +z.
    EXPECT_NEAR(glm::degrees(engine::Atan2(stepped.x, stepped.z)), 30.0f, 1e-3f);
    EXPECT_TRUE(engine::SameRotation(engine::RotateTowards(from, to, 120.0f), to));
    EXPECT_TRUE(engine::SameRotation(engine::RotateTowards(from, to, 0.0f), from));
    // -q is the same rotation: still a 30-degree step, not one the long way round.
    const engine::Vec3 flipped = engine::RotateTowards(from, -to, 30.0f) * engine::kForward;
    EXPECT_NEAR(glm::degrees(engine::Atan2(flipped.x, flipped.z)), 30.0f, 1e-3f);
}

}  // namespace
