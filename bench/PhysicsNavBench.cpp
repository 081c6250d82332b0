// What the many per-frame questions of a wave cost: radius checks through the
// spatial grid against bare Bullet contact tests, a storm of projectile
// bodies, and a chasing crowd through the engine's navigation against bare
// DetourCrowd on a single-tile mesh of the same level.

#include <benchmark/benchmark.h>

#include <bit>

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BareDetour.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"

namespace {

using engine::SpatialGrid;
using engine::Vec3;

// ---- Radius questions ------------------------------------------------------

constexpr std::uint32_t kGroundLayer = 1u << 0;
constexpr std::uint32_t kEnemyLayer = 1u << 1;
constexpr std::uint32_t kTrapLayer = 1u << 2;
constexpr std::uint32_t kTrainLayer = 1u << 3;
constexpr std::uint32_t kPlayerLayer = 1u << 4;
constexpr int kEnemies = 500;
constexpr float kPlayerQuestion = 12.0f;
constexpr float kTrapQuestion = 6.0f;

// A level of 200 x 200 m: the ground, 500 enemies, 300 props, 150 trap
// triggers, a train of 48 cars and the player; 1,000 colliders.
std::vector<SpatialGrid::Entry> QueryScene() {
    // The fixed seed gives the grid, engine and Bullet benchmarks the same scene. Every draw moves
    // the generator on, so adding or reordering one changes the shapes drawn after it.
    engine::RandomSource random(7);
    std::vector<SpatialGrid::Entry> scene;
    const auto add = [&scene](std::uint32_t layer, bool trigger, const SpatialGrid::Shape& shape) {
        SpatialGrid::Entry e;
        // Keys run from 1 in scene order, so the entry at index i has key i + 1. The Bullet
        // version carries order over as its user index and sorts its answers by it.
        e.key = scene.size() + 1;
        e.order = e.key;
        e.layers = layer;
        e.isTrigger = trigger;
        e.shape = shape;
        scene.push_back(e);
    };
    const auto anywhere = [&random](float y) {
        return Vec3(random.Range(-100.0f, 100.0f), y, random.Range(-100.0f, 100.0f));
    };
    add(kGroundLayer, false, SpatialGrid::Shape::Box({0, -0.5f, 0}, engine::IdentityQuat(), {100, 0.5f, 100}));
    for (int i = 0; i < kEnemies; ++i) {
        const Vec3 feet = anywhere(0.0f);
        // The two points are the ends of the capsule's axis, without the round caps: with a radius
        // of 0.4 the body reaches from the feet at 0 up to 1.8 m.
        add(kEnemyLayer, false, SpatialGrid::Shape::Capsule(feet + Vec3(0, 0.4f, 0), feet + Vec3(0, 1.4f, 0), 0.4f));
    }
    for (int i = 0; i < 300; ++i) {
        const Vec3 half{random.Range(0.5f, 3.0f), random.Range(0.5f, 2.0f), random.Range(0.5f, 3.0f)};
        add(kGroundLayer, false,
            SpatialGrid::Shape::Box(anywhere(half.y), engine::FromEuler({0, random.Range(0.0f, 360.0f), 0}), half));
    }
    for (int i = 0; i < 150; ++i) {
        if (i % 2 == 0) {
            // The traps alternate, 75 spheres and 75 boxes, and are all triggers; the trap
            // questions pass true to include them.
            add(kTrapLayer, true, SpatialGrid::Shape::Sphere(anywhere(0.5f), random.Range(1.0f, 2.0f)));
        } else {
            add(kTrapLayer, true, SpatialGrid::Shape::Box(anywhere(0.5f), engine::IdentityQuat(), {1.5f, 0.5f, 1.5f}));
        }
    }
    for (int i = 0; i < 48; ++i)
        add(kTrainLayer, false,
            SpatialGrid::Shape::Box({0, 2, -94.0f + i * 4.0f}, engine::IdentityQuat(), {1.5f, 2, 1.9f}));
    add(kPlayerLayer, false, SpatialGrid::Shape::Capsule({4, 0.4f, 0}, {4, 1.4f, 0}, 0.4f));
    return scene;
}

// Where each enemy asks from: the middle of its capsule.
std::vector<Vec3> EnemyCentres(const std::vector<SpatialGrid::Entry>& scene) {
    std::vector<Vec3> centres;
    for (const SpatialGrid::Entry& e : scene) {
        if (e.layers == kEnemyLayer) centres.push_back((e.shape.a + e.shape.b) * 0.5f);
    }
    return centres;
}

void BM_GridRadiusQuestions_500Enemies(benchmark::State& state) {
    const std::vector<SpatialGrid::Entry> scene = QueryScene();
    const std::vector<Vec3> centres = EnemyCentres(scene);
    SpatialGrid grid(float(state.range(0)));  // cell size in metres
    for (const SpatialGrid::Entry& e : scene) grid.Insert(e);
    std::vector<std::uint64_t> traps;
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Vec3& c : centres) {
            // A yes-or-no question, so it adds at most one per enemy. Far from the player, an
            // enemy at x = 13 is 11.5 m from the train's side at x = 1.5 and counts; one at x = 14
            // is 12.5 m away and doesn't.
            found += grid.CheckSphere(c, kPlayerQuestion, kPlayerLayer | kTrainLayer) ? 1 : 0;
            grid.OverlapSphere(c, kTrapQuestion, kTrapLayer, true, traps);
            found += traps.size();
        }
        benchmark::DoNotOptimize(found);
    }
    // The total over the whole run divided by the passes gives the answers in one pass over all
    // enemies. The engine and Bullet versions report the same counter, which shows whether the
    // three agree.
    state.counters["hits_per_frame"] = double(found) / double(state.iterations());
}
// The player question is 24 m wide, so along one axis it can touch up to seven cells of 4 m but no
// more than three of 16 m; larger cells mean fewer to visit and more entries in each.
BENCHMARK(BM_GridRadiusQuestions_500Enemies)->Unit(benchmark::kMicrosecond)->Arg(4)->Arg(8)->Arg(16);

// The same scene as engine objects with colliders, asked through the engine's
// own sphere questions (which answer from the grid).
void BM_EngineRadiusQuestions_500Enemies(benchmark::State& state) {
    const std::vector<SpatialGrid::Entry> scene = QueryScene();
    const std::vector<Vec3> centres = EnemyCentres(scene);
    engine::Engine engine;
    for (const SpatialGrid::Entry& e : scene) {
        engine::GameObject& object = engine.scene().CreateObject("collider");
        object.SetLayer(std::countr_zero(e.layers));
        const SpatialGrid::Shape& shape = e.shape;
        switch (shape.kind) {
            case SpatialGrid::Shape::Kind::Box: {
                object.transform().SetPosition(shape.a);
                object.transform().SetRotation(shape.rotation);
                auto& box = object.AddComponent<engine::BoxCollider>();
                box.size = shape.halfExtents * 2.0f;
                box.isTrigger = e.isTrigger;
                break;
            }
            case SpatialGrid::Shape::Kind::Sphere: {
                object.transform().SetPosition(shape.a);
                auto& sphere = object.AddComponent<engine::SphereCollider>();
                sphere.radius = shape.radius;
                sphere.isTrigger = e.isTrigger;
                break;
            }
            case SpatialGrid::Shape::Kind::Capsule: {  // upright in this scene
                object.transform().SetPosition((shape.a + shape.b) * 0.5f);
                auto& capsule = object.AddComponent<engine::CapsuleCollider>();
                capsule.radius = shape.radius;
                // The collider's height includes both caps, so an enemy with a 1 m axis and a
                // radius of 0.4 gets 1.8 m.
                capsule.height = glm::length(shape.b - shape.a) + 2.0f * shape.radius;
                capsule.isTrigger = e.isTrigger;
                break;
            }
        }
    }
    engine::PhysicsWorld& world = engine.Get<engine::PhysicsWorld>();
    world.SyncTransforms();
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Vec3& c : centres) {
            found += world.CheckSphere(c, kPlayerQuestion, kPlayerLayer | kTrainLayer) ? 1 : 0;
            found += world.OverlapSphere(c, kTrapQuestion, kTrapLayer, true).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits_per_frame"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_EngineRadiusQuestions_500Enemies)->Unit(benchmark::kMicrosecond);

// The same scene as bare Bullet collision objects; each question is one
// contact test of a sphere probe, filtered by layer and trigger flag.
struct BulletScene {
    // The members are declared in the order they need each other: the world takes pointers to the
    // three above it, so they must be constructed before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Bullet keeps plain pointers to shapes and objects, and these vectors own them. Through
    // unique_ptr the addresses hold when a vector grows. Objects sit at the same index as their
    // entry in the scene, which the move benchmark relies on.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BulletScene(const std::vector<SpatialGrid::Entry>& scene) {
        for (const SpatialGrid::Entry& e : scene) {
            const SpatialGrid::Shape& s = e.shape;
            btTransform place;
            place.setIdentity();
            // Every case must push exactly one shape, because the object below takes
            // shapes.back(); a kind that pushed none would silently borrow the shape of the entry
            // before it.
            switch (s.kind) {
                case SpatialGrid::Shape::Kind::Box:
                    shapes.push_back(
                        std::make_unique<btBoxShape>(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z)));
                    place = btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                                        btVector3(s.a.x, s.a.y, s.a.z));
                    break;
                case SpatialGrid::Shape::Kind::Sphere:
                    shapes.push_back(std::make_unique<btSphereShape>(s.radius));
                    place.setOrigin(btVector3(s.a.x, s.a.y, s.a.z));
                    break;
                case SpatialGrid::Shape::Kind::Capsule: {  // upright in this scene
                    // Bullet's capsule height is the distance between the cap centres, 1 m for an
                    // enemy, unlike the engine collider's height, which counts the caps and comes
                    // to 1.8 m.
                    shapes.push_back(std::make_unique<btCapsuleShape>(s.radius, s.b.y - s.a.y));
                    const Vec3 mid = (s.a + s.b) * 0.5f;
                    place.setOrigin(btVector3(mid.x, mid.y, mid.z));
                    break;
                }
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(place);
            object->setUserIndex(int(e.order));
            if (e.isTrigger) object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The layer bit goes in as the filter group, and the mask of -1 accepts everything, so
            // the choice is left to BulletTouching's own mask.
            world.addCollisionObject(object.get(), int(e.layers), -1);
            objects.push_back(std::move(object));
        }
    }
    // The world is declared before the objects and so outlives them during destruction; taking
    // each object out here keeps the world's destructor from reaching objects already freed.
    ~BulletScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

// contactTest calls needsCollision for each object whose bounds meet the probe's and
// addSingleResult for each contact point of those let through. One instance serves every question,
// so the fields have to be set anew and found emptied before each test.
struct BulletTouching final : btCollisionWorld::ContactResultCallback {
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    bool firstOnly = false;
    const btCollisionObject* probe = nullptr;
    std::vector<const btCollisionObject*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once a first-only question has its answer, the remaining candidates are refused before
        // their shapes are tested. The broadphase still walks over them.
        if (firstOnly && !found.empty()) return false;
        if ((std::uint32_t(proxy->m_collisionFilterGroup) & mask) == 0) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can report points of shapes that are close but still apart, with a positive
        // distance. Zero, just touching, counts as a hit.
        if (point.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One object can give several contact points; the search keeps it to a single entry so
        // that the size of found is a count of objects.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

void BM_BulletRadiusQuestions_500Enemies(benchmark::State& state) {
    const std::vector<SpatialGrid::Entry> scene = QueryScene();
    const std::vector<Vec3> centres = EnemyCentres(scene);
    BulletScene bullet(scene);
    btSphereShape playerSphere(kPlayerQuestion), trapSphere(kTrapQuestion);
    btCollisionObject playerProbe, trapProbe;
    playerProbe.setCollisionShape(&playerSphere);
    trapProbe.setCollisionShape(&trapSphere);
    BulletTouching touching;
    std::size_t found = 0;
    const auto ask = [&](btCollisionObject& probe, const Vec3& c, std::uint32_t mask, bool triggers, bool first) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        touching.found.clear();
        touching.mask = mask;
        touching.hitTriggers = triggers;
        touching.firstOnly = first;
        touching.probe = &probe;
        bullet.world.contactTest(&probe, touching);
        // Bullet finds objects in broadphase order; sorting by user index restores scene order. It
        // doesn't change the count returned, but its cost is part of the time measured.
        std::sort(touching.found.begin(), touching.found.end(),
                  [](const btCollisionObject* x, const btCollisionObject* y) {
                      return x->getUserIndex() < y->getUserIndex();
                  });
        return touching.found.size();
    };
    for (auto _ : state) {
        for (const Vec3& c : centres) {
            found += ask(playerProbe, c, kPlayerLayer | kTrainLayer, false, true) > 0 ? 1 : 0;
            found += ask(trapProbe, c, kTrapLayer, true, false);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits_per_frame"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_BulletRadiusQuestions_500Enemies)->Unit(benchmark::kMicrosecond);

// The 500 enemies each taking a step, as a frame moves them.
void BM_GridMove500Enemies(benchmark::State& state) {
    std::vector<SpatialGrid::Entry> scene = QueryScene();
    SpatialGrid grid;
    for (const SpatialGrid::Entry& e : scene) grid.Insert(e);
    float step = 0.06f;
    for (auto _ : state) {
        for (SpatialGrid::Entry& e : scene) {
            if (e.layers != kEnemyLayer) continue;
            e.shape.a.x += step;
            e.shape.b.x += step;
            grid.Insert(e);
        }
        // Turning the step round each frame sends the enemies 0.06 m out and back, so they stay
        // around their starting places however many iterations run.
        step = -step;
    }
}
BENCHMARK(BM_GridMove500Enemies)->Unit(benchmark::kMicrosecond);

void BM_BulletMove500Enemies(benchmark::State& state) {
    const std::vector<SpatialGrid::Entry> scene = QueryScene();
    BulletScene bullet(scene);
    float step = 0.06f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < scene.size(); ++i) {
            if (scene[i].layers != kEnemyLayer) continue;
            btCollisionObject& object = *bullet.objects[i];
            object.getWorldTransform().getOrigin().setX(object.getWorldTransform().getOrigin().x() + step);
            // Writing the transform leaves the bounds in the broadphase as they were; this call
            // refits them, and is the counterpart of the grid's Insert.
            bullet.world.updateSingleAabb(&object);
        }
        step = -step;
    }
}
BENCHMARK(BM_BulletMove500Enemies)->Unit(benchmark::kMicrosecond);

// ---- Projectiles -------------------------------------------------------------

constexpr int kProjectiles = 200;
constexpr int kTargets = 40;
constexpr float kProjectileSpeed = 25.0f;

// A shot that flies back to its muzzle and out again whenever it hits
// something, so the air stays full and contacts keep coming.
class Shot : public engine::Component, public engine::PhysicsEventReceiver {
public:
    Vec3 muzzle{0.0f};
    // Points at the benchmark's counter, which the shot does not own. It has to be set before the
    // first contact, since OnCollisionEnter writes through it.
    long* hits = nullptr;
    bool hit = false;

    void OnCollisionEnter(const engine::Collision&) override {
        ++*hits;
        hit = true;
    }
    void Relaunch() {
        hit = false;
        transform().SetPosition(muzzle);
        // Setting the velocity afresh wipes out whatever the collision did to it. The Rigidbody
        // must already be on the object, so it is added before the shot is launched.
        gameObject().GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, kProjectileSpeed});
    }
};

// 200 bullets in 40 lanes, five a lane, flying into a line of 40 standing
// zombies; every step integrates the bodies, finds their contacts and tells
// the bullets.
void BM_EngineProjectiles_200Bodies(benchmark::State& state) {
    engine::Engine eng;
    engine::GameObject& ground = eng.scene().CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {120, 1, 120};
    std::vector<Vec3> targets;
    for (int i = 0; i < kTargets; ++i) {
        engine::GameObject& zombie = eng.scene().CreateObject("Zombie");
        const Vec3 at(-19.5f + float(i), 1.0f, 10.0f);
        zombie.transform().SetPosition(at);
        engine::CapsuleCollider& body = zombie.AddComponent<engine::CapsuleCollider>();
        body.radius = 0.4f;
        body.height = 2.0f;
        targets.push_back(at);
    }
    long hits = 0;
    std::vector<engine::Ref<Shot>> shots;
    for (int i = 0; i < kProjectiles; ++i) {
        engine::GameObject& bullet = eng.scene().CreateObject("Bullet");
        // The remainder picks the lane and the quotient the row, 12 to 28 m short of the target.
        // Bullet 85 is in lane 5, row 2: its target is at x = -14.5, z = 10 and its muzzle 20 m
        // before it, at z = -10.
        const Vec3 muzzle = targets[std::size_t(i % kTargets)] - Vec3(0, 0, 12.0f + 4.0f * float(i / kTargets));
        bullet.AddComponent<engine::SphereCollider>().radius = 0.15f;
        engine::Rigidbody& body = bullet.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.mass = 0.05f;
        Shot& shot = bullet.AddComponent<Shot>();
        shot.muzzle = muzzle;
        shot.hits = &hits;
        shot.Relaunch();
        shots.emplace_back(shot);
    }
    eng.Step();
    // The step above runs before the timing; clearing the count leaves only hits from the timed
    // frames.
    hits = 0;
    long frames = 0;
    for (auto _ : state) {
        for (const engine::Ref<Shot>& ref : shots) {
            // Targets stand at z = 10, so a shot beyond 12 has gone past its zombie; without this
            // second test it would fly on and drop out of the load.
            if (Shot* shot = ref.get(); shot && (shot->hit || shot->transform().position().z > 12.0f))
                shot->Relaunch();
        }
        eng.Step();
        ++frames;
    }
    state.counters["hits_per_frame"] = frames ? double(hits) / double(frames) : 0.0;
}
BENCHMARK(BM_EngineProjectiles_200Bodies)->Unit(benchmark::kMicrosecond);

// ---- A chasing crowd ---------------------------------------------------------

constexpr int kCrowdAgents = 500;
constexpr int kCrowdFrames = 300;  // both sides run the same five seconds of play
constexpr float kFrame = 1.0f / 60.0f;

// Ground of 200 x 60 m with 36 crates and walls standing on it.
engine::NavBuildInput CrowdLevel() {
    engine::NavBuildInput input;
    const Vec3 a{-100, 0, -30}, b{100, 0, -30}, c{100, 0, 30}, d{-100, 0, 30};
    input.ground.push_back({a, b, c});
    input.ground.push_back({a, c, d});
    engine::RandomSource random(3);
    for (int i = 0; i < 36; ++i) {
        const float x = -87.5f + float(i % 12) * 16.0f;
        const float z = -15.0f + float(i / 12) * 15.0f;
        // Half extents of at most 3 and 4 m keep each box within 5 m of its centre at any angle,
        // so boxes never overlap and the target's path at z = -24 stays clear of the nearest row
        // at -15.
        input.obstacles.push_back(
            {Vec3(x, 1, z), Vec3(random.Range(1.0f, 3.0f), 1, random.Range(1.0f, 4.0f)), random.Range(0.0f, 90.0f)});
    }
    return input;
}

// Clear of the crates by a metre, so both sides place every agent.
std::vector<Vec3> CrowdStarts(const engine::NavBuildInput& level) {
    engine::RandomSource random(5);
    std::vector<Vec3> starts;
    while (int(starts.size()) < kCrowdAgents) {
        const Vec3 at(random.Range(-95.0f, 95.0f), 0.0f, random.Range(-28.0f, 28.0f));
        const bool clear = std::none_of(level.obstacles.begin(), level.obstacles.end(), [&](const engine::NavBox& b) {
            // The half diagonal is a circle round the box that holds at any rotation, so the angle
            // can be ignored: half extents of 3 and 4 give 5, plus the metre.
            const float reach = glm::length(Vec3(b.halfExtents.x, 0.0f, b.halfExtents.z)) + 1.0f;
            return glm::distance(at, Vec3(b.center.x, 0.0f, b.center.z)) < reach;
        });
        if (clear) starts.push_back(at);
    }
    return starts;
}

// The player running beside the train, back and forth along the level.
Vec3 CrowdTarget(int frame) {
    // The run goes at 6 m/s over 160 m, 80 out and 80 back: frame 600 gives 60 and x = 20, frame
    // 1000 gives 100 and again x = 20. The 300 timed frames cover only the first 30 m, from x =
    // -40.
    const float run = std::fmod(float(frame) * kFrame * 6.0f, 160.0f);
    return {run < 80.0f ? -40.0f + run : 120.0f - run, 0.0f, -24.0f};
}

void BM_EngineCrowd_500Agents(benchmark::State& state) {
    engine::Engine eng;
    engine::NavigationSystem& nav = eng.Get<engine::NavigationSystem>();
    const engine::NavBuildInput level = CrowdLevel();
    if (!nav.Build(level).ok) {
        state.SkipWithError("the level did not build");
        return;
    }
    std::vector<engine::Ref<engine::NavMeshAgent>> agents;
    for (const Vec3& at : CrowdStarts(level)) {
        engine::GameObject& object = eng.scene().CreateObject("Zombie");
        object.transform().SetPosition(at);
        agents.emplace_back(object.AddComponent<engine::NavMeshAgent>());
    }
    eng.Step();
    int frame = 0;
    for (auto _ : state) {
        const Vec3 target = CrowdTarget(frame++);
        for (const engine::Ref<engine::NavMeshAgent>& agent : agents) {
            if (engine::NavMeshAgent* a = agent.get()) a->SetDestination(target);
        }
        eng.Step();
    }
    state.counters["in_crowd"] = nav.crowdCount();
    state.counters["polygons"] = nav.polygonCount();
}
// The target depends on the frame number, so a count of iterations left to the library could have
// the two sides chase over different stretches.
BENCHMARK(BM_EngineCrowd_500Agents)->Unit(benchmark::kMillisecond)->Iterations(kCrowdFrames);

// An explosive barrel's obstacle switched off and on: the tiles it touches
// rebuilt, for each switch.
void BM_EngineObstacleSwitch(benchmark::State& state) {
    engine::Engine eng;
    engine::NavigationSystem& nav = eng.Get<engine::NavigationSystem>();
    if (!nav.Build(CrowdLevel()).ok) {
        state.SkipWithError("the level did not build");
        return;
    }
    engine::NavObstacle barrel;
    barrel.shape = engine::NavObstacleShape::Cylinder;
    barrel.center = {4.0f, 0.6f, 3.0f};
    barrel.radius = 0.6f;
    barrel.height = 1.2f;
    const engine::NavObstacleHandle handle = nav.AddObstacle(barrel);
    eng.Step();
    bool enabled = true;
    for (auto _ : state) {
        // Each iteration is one switch: the first takes the barrel off, the next puts it back, so
        // the time is an average of the two.
        enabled = !enabled;
        nav.SetObstacleEnabled(handle, enabled);
        eng.Step();
        // If rebuilding spilled into a later frame the time would cover only part of the work, so
        // such a run is reported as an error.
        if (!nav.obstaclesUpToDate()) state.SkipWithError("one frame did not rebuild the barrel's tiles");
    }
    state.counters["tile_cells"] = double(nav.settings().tileSize * nav.settings().tileSize);
}
BENCHMARK(BM_EngineObstacleSwitch)->Unit(benchmark::kMicrosecond);

// Bare DetourCrowd on a single-tile mesh of the level, with the agent
// settings the engine uses for a default agent; the target's polygon is
// looked up once a frame.
void BM_BareDetourCrowd_500Agents(benchmark::State& state) {
    const engine::NavBuildInput level = CrowdLevel();
    bench::BareCrowd crowd(level, CrowdStarts(level));
    if (crowd.error()) {
        state.SkipWithError(crowd.error());
        return;
    }
    std::vector<Vec3> positions(std::size_t(crowd.agentCount()));
    int frame = 0;
    for (auto _ : state) {
        crowd.SetTarget(CrowdTarget(frame++));
        crowd.Update(kFrame);
        // Copying each position out is timed along with the update, and DoNotOptimize keeps the
        // compiler from dropping the copies.
        for (int i = 0; i < crowd.agentCount(); ++i) positions[std::size_t(i)] = crowd.Position(i);
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["in_crowd"] = crowd.agentCount();
    state.counters["polygons"] = crowd.polygonCount();
}
BENCHMARK(BM_BareDetourCrowd_500Agents)->Unit(benchmark::kMillisecond)->Iterations(kCrowdFrames);

}  // namespace
