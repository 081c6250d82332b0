/*
 * Drives a whole engine in simulated time and checks where bodies end up, what they report and
 * what queries find. Most tests build a CrateRig, change one setting or component, run the engine
 * for some seconds and compare the transform with a value worked out by hand; the trigger and mesh
 * tests build their own scene. Changes made through transforms, SetActive or SetEnabled are
 * followed by at least one step before the effect on the simulation is checked. Tolerances leave
 * room for fixed-step integration and for the small error of a resting contact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

// A ground box whose top is at y = 0, and a 1 m crate above it.
struct CrateRig {
    // The engine is declared first because members are initialised in this order: the two
    // references below come from its scene, and it is destroyed after them.
    engine::Engine engine;
    engine::GameObject& ground = engine.scene().CreateObject("ground");
    engine::GameObject& crate = engine.scene().CreateObject("crate");
    engine::Rigidbody* body = nullptr;

    explicit CrateRig(float height = 5.0f) {
        ground.transform().SetPosition({0, -0.5f, 0});
        // The box is 1 high around y = -0.5, so it spans -1 to 0. A crate with a collider of 1 m
        // comes to rest with its centre at 0.5, the height the landing tests expect.
        ground.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
        crate.transform().SetPosition({0, height, 0});
        crate.AddComponent<engine::BoxCollider>();
        body = &crate.AddComponent<engine::Rigidbody>();
    }
    float Height() const { return crate.transform().position().y; }
};

TEST(Rigidbody, AFallingBodyLandsOnTheGroundAndStops) {
    CrateRig rig;
    rig.engine.RunSeconds(0.25);
    const float fallen = 5.0f - rig.Height();
    // Half of 9.81 times 0.25 squared is about 0.31 m. The speed by then is about 2.45 m/s
    // downwards, which the next check bounds loosely with -1.5.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f * 0.25f, 0.15f) << "free fall for a quarter second";
    EXPECT_LT(rig.body->velocity().y, -1.5f);
    rig.engine.RunSeconds(3.0);
    EXPECT_NEAR(rig.Height(), 0.5f, 0.05f) << "resting on top of the ground";
    EXPECT_NEAR(rig.body->velocity().y, 0.0f, 0.05f);
}

TEST(Rigidbody, WithoutGravityOrKinematicItStaysAndAVelocityMovesIt) {
    struct Case {
        const char* what;
        void (*set)(engine::Rigidbody&);
    };
    const Case cases[] = {
        {"gravity off", [](engine::Rigidbody& b) { b.useGravity = false; }},
        {"kinematic", [](engine::Rigidbody& b) { b.isKinematic = true; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CrateRig rig;
        k.set(*rig.body);
        rig.engine.RunSeconds(1.0);
        EXPECT_NEAR(rig.Height(), 5.0f, 1e-3f);
    }
    // With gravity off nothing slows or bends the motion, so 2 m/s for one second is 2 m along x.
    CrateRig rig;
    rig.body->useGravity = false;
    rig.body->SetVelocity({2, 0, 0});
    rig.engine.RunSeconds(1.0);
    EXPECT_NEAR(rig.crate.transform().position().x, 2.0f, 0.1f);
}

TEST(Rigidbody, ABodyWithOnlyATriggerFliesThroughWhatItMeetsAndStillTriggers) {
    engine::Engine engine;
    engine::GameObject& wall = engine.scene().CreateObject("wall");
    wall.transform().SetPosition({0, 0, 2});
    // The wall fills z from 1.75 to 2.25, right across the path of the shot, which covers 10 m/s
    // for 0.5 s, or 5 m. A solid contact would show as a shorter distance or a changed speed.
    wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.5f};
    engine::GameObject& shot = engine.scene().CreateObject("shot");
    shot.SetActive(false);  // made whole before it enters the world, as a template copy is
    engine::Rigidbody& body = shot.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    auto& trigger = shot.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.1f;
    struct Entered : engine::Component, engine::PhysicsEventReceiver {
        int count = 0;
        void OnTriggerEnter(engine::Collider&) override { ++count; }
    };
    // The receiver is attached while the object is still inactive, so it is in place before the
    // trigger can touch anything. One pass through the wall must count once, however many steps
    // the overlap lasts.
    Entered& heard = shot.AddComponent<Entered>();
    shot.SetActive(true);
    body.SetVelocity({0, 0, 10});
    engine.RunSeconds(0.5);
    EXPECT_NEAR(shot.transform().position().z, 5.0f, 0.25f) << "through the wall at its speed";
    EXPECT_NEAR(body.velocity().z, 10.0f, 1e-3f);
    EXPECT_EQ(heard.count, 1);
}

TEST(Rigidbody, ABodyPutAwayAndTakenOutAgainStartsWhereAndHowItIsSet) {
    CrateRig rig;
    rig.body->useGravity = false;
    rig.body->SetVelocity({5, 0, 0});
    rig.engine.RunSeconds(0.5);
    auto& world = rig.engine.Get<engine::PhysicsWorld>();
    ASSERT_EQ(world.colliderCount(), 2u);
    rig.crate.SetActive(false);  // back in a pool
    // The removal is checked after a step: the count falls from 2 to 1, leaving the ground, and a
    // sphere query at the crate's own position finds nothing.
    rig.engine.Step();
    EXPECT_EQ(world.colliderCount(), 1u);
    EXPECT_FALSE(engine::Physics::CheckSphere(rig.crate.transform().position(), 0.1f)) << "a resting copy is not found";
    // The new position is set while the object is inactive and must be the one the body starts
    // from. At its former 5 m/s it would drift 2.5 m along x in the next half second; instead x
    // stays at -6 and z moves by 2 times 0.5, or 1 m.
    rig.crate.transform().SetPosition({-6, 3, 0});
    rig.crate.SetActive(true);
    rig.body->SetVelocity({0, 0, 2});
    rig.engine.RunSeconds(0.5);
    const Vec3 at = rig.crate.transform().position();
    EXPECT_NEAR(at.x, -6.0f, 1e-3f) << "none of its old speed is left";
    EXPECT_NEAR(at.z, 1.0f, 0.05f);
    EXPECT_NEAR(at.y, 3.0f, 1e-3f);
    EXPECT_TRUE(engine::Physics::CheckSphere(at, 0.1f));
    rig.crate.SetActive(false);
    // Destroying an object that is already inactive must not take a second collider out of the
    // count.
    engine::Destroy(rig.crate);
    rig.engine.Step();
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST(Rigidbody, AConstantForceStrongerThanItsWeightLiftsIt) {
    CrateRig rig(1.0f);
    rig.crate.AddComponent<engine::ConstantForce>().force = {0, 20.0f, 0};  // 1 kg: weight 9.81 N
    // The net force is 20 - 9.81, about 10.2 N on 1 kg, so one second lifts the crate by about 5 m
    // from its start at 1 m; the check asks for 3.
    rig.engine.RunSeconds(1.0);
    EXPECT_GT(rig.Height(), 3.0f);
}

TEST(Rigidbody, AnObjectMovedByHandIsWhereItWasPutAndFallsFromThere) {
    CrateRig rig;
    rig.engine.RunSeconds(3.0);
    rig.crate.transform().SetPosition({4, 8, 0});
    // Two steps show that the simulation takes over the new position and does not write its own
    // back. In so short a time the crate falls only millimetres, and x = 4 is still above the
    // ground box, which reaches to 10.
    rig.engine.Step();
    rig.engine.Step();
    EXPECT_NEAR(rig.crate.transform().position().x, 4.0f, 1e-3f);
    EXPECT_GT(rig.Height(), 7.5f);
    rig.engine.RunSeconds(3.0);
    EXPECT_NEAR(rig.Height(), 0.5f, 0.05f);
}

TEST(Rigidbody, ADisabledBodyLeavesItsColliderWhereItIsAndQueriesFindTheBody) {
    CrateRig rig;
    rig.engine.RunSeconds(0.3);
    engine::RaycastHit hit;
    // The ray runs from y = 20 to y = -20 and crosses both boxes, so naming the crate shows that
    // the nearer hit is returned.
    ASSERT_TRUE(engine::Physics::Raycast({0, 20, 0}, {0, -1, 0}, 40.0f, engine::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "crate");
    rig.body->SetEnabled(false);
    const float stopped = rig.Height();
    rig.engine.RunSeconds(0.5);
    EXPECT_NEAR(rig.Height(), stopped, 1e-4f);
    EXPECT_TRUE(engine::Physics::CheckSphere({0, stopped, 0}, 0.1f));
}

TEST(Rigidbody, FrozenRotationStaysUprightWhenPushedOffCentre) {
    CrateRig rig(0.5f);
    rig.body->freezeRotationX = rig.body->freezeRotationY = rig.body->freezeRotationZ = true;
    rig.body->SetAngularVelocity({0, 0, 5});
    rig.engine.RunSeconds(1.0);
    const engine::Quat turn = rig.crate.transform().rotation();
    // For a turn by an angle, w is the cosine of half of it, and a quaternion and its negative are
    // the same rotation, hence the absolute value. The tolerance allows about 5 degrees, while 5
    // rad/s left free for a second would be far more.
    EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-3f);
}

}  // namespace

namespace {

class Bumps : public engine::Component, public engine::PhysicsEventReceiver {
public:
    // Collisions are stored as copies, and their pointers to colliders are followed after the run,
    // so both objects have to be alive until the checks are done.
    std::vector<engine::Collision> heard;
    void OnCollisionEnter(const engine::Collision& collision) override { heard.push_back(collision); }
};

TEST(Rigidbody, LandingIsOneCollisionEnterOnEachSideWithThePointAndNormalUntilTheyPart) {
    CrateRig rig(2.0f);
    Bumps& crate = rig.crate.AddComponent<Bumps>();
    Bumps& ground = rig.ground.AddComponent<Bumps>();
    rig.engine.RunSeconds(2.0);
    ASSERT_EQ(crate.heard.size(), 1u) << "resting on the ground is one collision, not one per step";
    ASSERT_EQ(ground.heard.size(), 1u);
    EXPECT_EQ(crate.heard[0].other->gameObject().name(), "ground");
    EXPECT_EQ(ground.heard[0].other->gameObject().name(), "crate");
    EXPECT_NEAR(crate.heard[0].point.y, 0.0f, 0.1f);
    // The normal points from the other object towards the one that is told: up for the crate, down
    // for the ground.
    EXPECT_NEAR(crate.heard[0].normal.y, 1.0f, 1e-2f) << "the ground's surface faces the crate";
    EXPECT_NEAR(ground.heard[0].normal.y, -1.0f, 1e-2f);

    // Moving the crate to y = 3 ends the contact, so the next landing counts as a new one. The 2.5
    // m drop takes about 0.7 s, well within the 2 s run.
    rig.crate.transform().SetPosition({0, 3, 0});  // lifted off and dropped again
    rig.engine.RunSeconds(2.0);
    EXPECT_EQ(crate.heard.size(), 2u);
}

}  // namespace

namespace {

TEST(Rigidbody, TheStateDumpListsTheBodiesAndTheContactsOfTheLastStep) {
    CrateRig rig(0.6f);
    rig.engine.RunSeconds(1.0);
    const engine::Json physics = engine::Automation::Dump()["physics"];
    EXPECT_EQ(physics["colliders"], 2);
    EXPECT_EQ(physics["collisions"], 1) << "the crate rests on the ground";
    // Two colliders but one body: the ground has no Rigidbody, so it is counted above and not
    // listed here.
    ASSERT_EQ(physics["bodies"].size(), 1u);
    EXPECT_EQ(physics["bodies"][0]["object"], "crate");
    EXPECT_NEAR(physics["bodies"][0]["position"][1].get<float>(), 0.5f, 0.05f);
    EXPECT_EQ(physics["bodies"][0]["kinematic"], false);
}

}  // namespace

namespace {

TEST(Rigidbody, ABodyLandsOnMeshGroundAndBadTrianglesAreLeftOut) {
    engine::Engine engine;
    engine::GameObject& ground = engine.scene().CreateObject("ground");
    engine::MeshCollider& mesh = ground.AddComponent<engine::MeshCollider>();
    mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, {0, 0, 0}};
    // The first two triples form the 20 by 20 square. The third names vertex 99 of five, the
    // fourth uses one vertex three times, and the final 1 has no partners. Both the crate at (2,
    // 2) and the ray at (-5, -5) lie on the diagonal shared by the two good triangles, so a gap
    // along that edge would show.
    mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 1, 99, 4, 4, 4, 1};  // one out of range, one degenerate, one left over
    engine::GameObject& crate = engine.scene().CreateObject("crate");
    crate.transform().SetPosition({2, 3, 2});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>();
    engine.RunSeconds(3.0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({-5, 5, -5}, {0, -1, 0}, 10.0f, engine::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

    // The list is changed while the engine runs, and the collider must follow within the next 0.1
    // s. The ray stays clear of the crate, which rests near x = 2, so a miss means the old ground
    // is gone.
    mesh.triangles = {0, 1, 99};  // nothing left: an empty shape, no crash
    engine.RunSeconds(0.1);
    EXPECT_FALSE(engine::Physics::Raycast({-5, 5, -5}, {0, -1, 0}, 10.0f));
}

}  // namespace
