/*
 * Checks the physics queries (rays, sphere casts, overlaps and closest points) against boxes,
 * spheres and capsules placed at simple coordinates, so that each expected distance can be worked
 * out by hand. Most tests place colliders in a new engine and query at once through the static
 * functions, without running a frame. Where a collider is changed afterwards, they also show when
 * the queries notice it. Layers, triggers, disabled or destroyed colliders and senseless arguments
 * are covered as reasons for a collider not to be found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

// One bit for each layer, so masks combine with |. Layer 9 gives 512. The layer must lie between 0
// and 31, as a larger shift of a 32-bit value is undefined.
constexpr std::uint32_t LayerMask(int layer) { return 1u << layer; }

// The size is the full edge length, centred on the position: a box of size 1 at z = 5 has its near
// face at 4.5. The reference returned lets a test change the collider further.
engine::BoxCollider& PlaceBox(engine::Engine& engine, const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f),
                              int layer = 0) {
    engine::GameObject& object = engine.scene().CreateObject(name);
    object.transform().SetPosition(at);
    object.SetLayer(layer);
    engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

// Keeps the order and the repeats, so a comparison also checks how the results are sorted and
// whether an object with two colliders is listed twice.
std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const engine::Collider* c : colliders) out.push_back(c->gameObject().name());
    return out;
}

TEST(PhysicsQuery, ARayHitsTheNearestOfTwoCollidersWithItsPointNormalAndDistance) {
    engine::Engine engine;
    // The far box is created first, so a query that returned the first collider made and not the
    // nearest would fail.
    PlaceBox(engine, "far", {0, 0, 10});
    PlaceBox(engine, "near", {0, 0, 5});
    engine::RaycastHit hit;
    // The direction has length 2, yet the distance expected below is 4.5 world units: the
    // direction is normalised and its length does not scale the result.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, engine::kAllLayers, &hit));
    ASSERT_NE(hit.collider.get(), nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The normal points back against the ray, out of the face that was hit.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "beyond the maximum distance";
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100.0f)) << "a ray that misses";
}

TEST(PhysicsQuery, ARayThroughSeveralCollidersListsEveryHitNearestFirstOnItsLayers) {
    engine::Engine engine;
    // Each of the other boxes fails for one reason: the wall is on layer 0, the one beyond has its
    // face at 29.5 past the limit of 20, and the one aside starts at x = 2.5 off the line.
    PlaceBox(engine, "far", {0, 0, 10}, Vec3(1.0f), 9);
    PlaceBox(engine, "near", {0, 0, 5}, Vec3(1.0f), 9);
    PlaceBox(engine, "wall", {0, 0, 7}, Vec3(1.0f), 0);
    PlaceBox(engine, "beyond", {0, 0, 30}, Vec3(1.0f), 9);
    PlaceBox(engine, "aside", {3, 0, 6}, Vec3(1.0f), 9);
    // Starts with four entries to show that the call shrinks the vector to the two hits and does
    // not leave old entries behind them.
    std::vector<engine::RaycastHit> hits(4);
    ASSERT_EQ(engine::Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 20.0f, LayerMask(9), hits), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "near");
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "far");
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_EQ(engine::Physics::RaycastAll({0, 0, 0}, {0, 1, 0}, 20.0f, engine::kAllLayers, hits), 0);
    EXPECT_TRUE(hits.empty()) << "cleared for a ray that misses";
}

TEST(PhysicsQuery, TheLayerMaskChoosesWhatRaysAndSpheresSee) {
    engine::Engine engine;
    PlaceBox(engine, "ground", {0, 0, 5}, Vec3(1.0f), 0);
    PlaceBox(engine, "enemy", {0, 0, 8}, Vec3(1.0f), 9);
    engine::RaycastHit hit;
    // The ground box stands in front of the enemy on the same line, so reaching the enemy proves
    // that the mask lets the ray pass through other layers.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask(9), &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "enemy");
    // The sphere spans z from 4.5 to 8.5 and overlaps both boxes, so only the mask decides which
    // of them is listed.
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 6.5f}, 2.0f, LayerMask(0))), std::vector<std::string>{"ground"});
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 6.5f}, 2.0f, LayerMask(3)));
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 6.5f}, 2.0f, LayerMask(0) | LayerMask(9)));
}

TEST(PhysicsQuery, OverlapListsEachColliderOnceInCreationOrderWhereverItIs) {
    engine::Engine engine;
    engine::BoxCollider& c = PlaceBox(engine, "c", {2, 0, 0});
    PlaceBox(engine, "a", {-2, 0, 0});
    engine::BoxCollider& b = PlaceBox(engine, "b", {0, 0, 1});
    // Both colliders of "b" lie within the search sphere, so the object has to appear twice, once
    // for each of them.
    b.gameObject().AddComponent<engine::SphereCollider>().radius = 0.25f;  // a second shape on "b"
    PlaceBox(engine, "outside", {40, 0, 0});
    // Switching off and on takes the collider out of the world and puts it back, which would move
    // it to the end if results followed the order of insertion.
    c.SetEnabled(false);  // back in the world last, still listed first
    c.SetEnabled(true);
    const std::vector<engine::Collider*> found = engine::Physics::OverlapSphere({0, 0, 0}, 3.0f);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"c", "a", "b", "b"}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_NE(found[2], found[3]) << "two colliders of one object are two entries";
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 3.0f)), Names(found)) << "the same every time";
}

TEST(PhysicsQuery, OverlapIntoAKeptVectorReplacesItsContentsAndKeepsItsStorage) {
    engine::Engine engine;
    PlaceBox(engine, "near", {1, 0, 0}, Vec3(1.0f), 8);
    PlaceBox(engine, "other layer", {-1, 0, 0});
    PlaceBox(engine, "far", {20, 0, 0}, Vec3(1.0f), 8);
    std::vector<engine::Collider*> kept(16, nullptr);  // stale entries from an earlier ask
    // Clearing keeps the capacity of 16, so the query has room to write without allocating. That
    // is what makes the storage comparison below meaningful.
    kept.clear();
    // A stale null entry: if the query added to the vector and did not replace its contents, the
    // count of names would be wrong or the null would be dereferenced.
    kept.push_back(nullptr);
    const engine::Collider* const* storage = kept.data();
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask(8), kept), 1);
    EXPECT_EQ(Names(kept), std::vector<std::string>{"near"});
    EXPECT_EQ(kept.data(), storage) << "no new storage once the vector is large enough";
    EXPECT_EQ(Names(kept), Names(engine::Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask(8))));
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, -1.0f, LayerMask(8), kept), 0);
    EXPECT_TRUE(kept.empty()) << "a query that finds nothing leaves nothing behind";
}

TEST(PhysicsQuery, DisabledDestroyedAndDeactivatedCollidersLeaveQueriesAtOnce) {
    struct Case {
        const char* what;
        void (*remove)(engine::BoxCollider&);
    };
    const Case cases[] = {
        {"component disabled", [](engine::BoxCollider& c) { c.SetEnabled(false); }},
        {"object deactivated", [](engine::BoxCollider& c) { c.gameObject().SetActive(false); }},
        {"component destroyed", [](engine::BoxCollider& c) { engine::Destroy(c); }},
        {"object destroyed", [](engine::BoxCollider& c) { engine::Destroy(c.gameObject()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Engine engine;
        engine::BoxCollider& box = PlaceBox(engine, "box", {0, 0, 0});
        // Confirms the box is found before it is removed; otherwise the empty results below would
        // mean nothing.
        ASSERT_TRUE(engine::Physics::CheckSphere({0, 0, 0}, 1.0f));
        k.remove(box);
        // No frame runs between the removal and these queries, so even a destroyed collider must
        // vanish from them at once. After one step the world's own count has to be zero as well.
        EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 1.0f));
        EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.0f));
        EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
        engine.Step();
        EXPECT_EQ(engine.Get<engine::PhysicsWorld>().colliderCount(), 0u);
    }
}

TEST(PhysicsQuery, TriggersAreLeftOutOfQueriesUnlessAskedFor) {
    engine::Engine engine;
    PlaceBox(engine, "zone", {0, 0, 0}, Vec3(4.0f)).isTrigger = true;
    engine::PhysicsWorld& world = engine.Get<engine::PhysicsWorld>();
    // These queries are made on the world object itself, so the transforms and the trigger flag
    // set after creation are synchronised explicitly first.
    world.SyncTransforms();
    EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 0.5f, engine::kAllLayers));
    EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0.5f, engine::kAllLayers, true));
    EXPECT_FALSE(world.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, engine::kAllLayers));
    // The hit output may be null: the argument has to be filled in only to reach the trigger flag
    // behind it.
    EXPECT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, engine::kAllLayers, nullptr, true));
}

TEST(PhysicsQuery, AMovedOrRescaledObjectIsSeenWhereItNowIsFromTheNextSync) {
    engine::Engine engine;
    engine::BoxCollider& box = PlaceBox(engine, "box", {0, 0, 0});
    ASSERT_TRUE(engine::Physics::CheckSphere({0, 0, 0}, 0.1f));
    box.transform().SetPosition({10, 0, 0});
    engine.Step();
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(engine::Physics::CheckSphere({10, 0, 0}, 0.1f));

    box.transform().SetLocalScale({6, 1, 1});  // now reaches from x = 7 to 13
    // The box covers 7 to 13 after scaling by 6. The centre shift is scaled too, 0.5 * 6 = 3,
    // which moves it to 10 to 16. So 15.5 is inside and 9.5, inside before the shift, is now
    // outside.
    box.center = {0.5f, 0, 0};                 // shifted by half a unit of its own axes: 3 world units
    // Synchronising by hand is enough for the queries to see the change; no frame has to run.
    engine::Physics::SyncTransforms();
    EXPECT_TRUE(engine::Physics::CheckSphere({15.5f, 0, 0}, 0.1f));
    EXPECT_FALSE(engine::Physics::CheckSphere({9.5f, 0, 0}, 0.1f));
}

TEST(PhysicsQuery, SpheresAndCapsulesHaveTheirOwnShapes) {
    engine::Engine engine;
    engine::GameObject& ball = engine.scene().CreateObject("ball");
    ball.AddComponent<engine::SphereCollider>().radius = 1.0f;
    engine::GameObject& pill = engine.scene().CreateObject("pill");
    pill.transform().SetPosition({10, 0, 0});
    engine::CapsuleCollider& capsule = pill.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 4.0f;  // along y: from -2 to 2
    EXPECT_TRUE(engine::Physics::CheckSphere({0.9f, 0, 0}, 0.05f));
    // The point is about 1.13 from the centre, and the small sphere reaches back only 0.05, which
    // leaves it outside radius 1.
    EXPECT_FALSE(engine::Physics::CheckSphere({0.8f, 0.8f, 0}, 0.05f)) << "inside the box of a sphere, outside the sphere";
    // The height includes the round ends: the upper cap is centred at y = 1.5 with radius 0.5 and
    // so reaches 2.
    EXPECT_TRUE(engine::Physics::CheckSphere({10, 1.9f, 0}, 0.05f));
    EXPECT_FALSE(engine::Physics::CheckSphere({10.8f, 0, 0}, 0.05f));
}

TEST(PhysicsQuery, NonsenseQueriesFindNothing) {
    engine::Engine engine;
    PlaceBox(engine, "box", {0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The box would be hit at distance 4.5 by a sound ray from here, so each refusal comes from
    // the bad argument alone: no direction, a distance that is not a number, or a negative one.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 0}, 10.0f));
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, nan));
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, nan));
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

}  // namespace

namespace {

TEST(PhysicsQuery, ASphereCastMeetsWhatARayWouldMissAndStopsAtItsSurface) {
    engine::Engine engine;
    PlaceBox(engine, "post", {0.8f, 0, 5});  // from x = 0.3: beside the ray's line
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
    // The sphere touches the post's edge at x = 0.3, z = 4.5 when its centre is sqrt(0.25 - 0.09)
    // = 0.4 short of that z. The distance is how far the centre travels: 4.5 - 0.4 = 4.1.
    ASSERT_TRUE(engine::Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, engine::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "post");
    EXPECT_NEAR(hit.distance, 4.1f, 0.1f) << "the sphere's edge meets the post's near face at z = 4.5";
    EXPECT_FALSE(engine::Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 20.0f)) << "too thin to touch it";
    EXPECT_FALSE(engine::Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.0f)) << "stops short";
}

TEST(PhysicsQuery, TheClosestPointLiesOnTheColliderOrIsThePointItselfInside) {
    engine::Engine engine;
    engine::BoxCollider& box = PlaceBox(engine, "box", {10, 0, 0}, {2, 2, 2});
    // A quarter turn leaves this cube filling the same space, x from 9 to 11, so the expected
    // points stay simple while the query still has to work through a rotated frame.
    box.transform().SetRotation(engine::FromEuler({0, 90, 0}));
    engine::GameObject& ball = engine.scene().CreateObject("ball");
    ball.transform().SetPosition({0, 5, 0});
    engine::SphereCollider& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.radius = 1.0f;
    struct Case {
        const engine::Collider* collider;
        Vec3 from;
        Vec3 expected;
    };
    // A point outside two faces at once is clamped on both axes, so (13, 3, 0) goes to the edge at
    // (11, 1, 0). Points inside come back unchanged and are not pushed to the surface.
    const Case cases[] = {
        {&box, {0, 0, 0}, {9, 0, 0}},
        {&box, {10, 0, 0}, {10, 0, 0}},  // inside
        {&box, {13, 3, 0}, {11, 1, 0}},
        {&sphere, {0, 15, 0}, {0, 6, 0}},
        {&sphere, {0, 5.5f, 0}, {0, 5.5f, 0}},
    };
    for (const Case& k : cases) {
        const Vec3 p = engine::Physics::ClosestPoint(*k.collider, k.from);
        EXPECT_NEAR(p.x, k.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, k.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, k.expected.z, 1e-3f);
    }
}

}  // namespace
