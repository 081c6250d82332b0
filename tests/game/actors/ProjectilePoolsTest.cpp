/*
 * Spawns objects from templates and checks which object comes back. For a template with a
 * Projectile, Spawn draws on a pool, so the test follows one shot from its take through the end of
 * its flight to the next take. A template without one gives a new object at each call, and an
 * empty template gives null.
 */
#include <gtest/gtest.h>

#include "game/actors/ProjectilePools.h"
#include "tests/game/actors/ProjectileRig.h"

namespace {

using ProjectilePoolsTest = ProjectileRig;

TEST_F(ProjectilePoolsTest, AShotWhoseFlightEndedIsTheOneFiredNext) {
    engine::GameObject* first = ProjectilePools::Spawn(bullet, {1, 1, 1}, engine::IdentityQuat());
    ASSERT_NE(first, nullptr);
    Projectile* shot = first->GetComponent<Projectile>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(first->transform().position(), engine::Vec3(1, 1, 1));
    // The first shot is still flying, so the pool has to supply another object.
    engine::GameObject* second = ProjectilePools::Spawn(bullet, {}, engine::IdentityQuat());
    EXPECT_NE(second, first) << "a shot in flight is not handed out again";

    // The Step sets the shot up before its flight is ended by hand.
    engine_->Step();
    shot->DestroyProjectileIfNeeded();  // no pass-through: its flight ends
    ASSERT_TRUE(shot->released());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(first->destroyPending()) << "back in its pool, not destroyed";

    engine::GameObject* third = ProjectilePools::Spawn(bullet, {0, 2, 0}, engine::IdentityQuat());
    // The same object again, now active and at the new position, so nothing of its old placement
    // remains.
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(shot->released()) << "taken again clean";
    EXPECT_EQ(third->transform().position(), engine::Vec3(0, 2, 0));
}

TEST_F(ProjectilePoolsTest, ATemplateWithoutAProjectileIsSimplyMade) {
    engine::GameObject* a = ProjectilePools::Spawn(effect, {}, engine::IdentityQuat());
    engine::GameObject* b = ProjectilePools::Spawn(effect, {}, engine::IdentityQuat());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Projectile>(), nullptr);
    EXPECT_EQ(ProjectilePools::Spawn(engine::TemplateRef{}, {}, engine::IdentityQuat()), nullptr);
}

}  // namespace
