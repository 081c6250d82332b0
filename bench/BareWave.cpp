/*
 * Plays a chase with plain Bullet and the bare crowd: the constructor fills a collision world with
 * the player, cars and traps, then adds one capsule for each agent the crowd placed. Frame asks
 * its questions from the agents' current positions, turns the answers into targets, moves the
 * crowd and finally brings the capsules up to the new positions. Capsules, targets and crowd
 * agents share one index, which ties the two libraries together.
 */
#include "bench/BareWave.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "bench/BareDetour.h"

namespace bench {

using engine::Vec3;

namespace {

// One bit per group, so that a query's mask can pick out any mix of them.
constexpr int kPlayerGroup = 1 << 0;
constexpr int kTrainGroup = 1 << 1;
constexpr int kTrapGroup = 1 << 2;
constexpr int kEnemyGroup = 1 << 3;

btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }

// Collects what a probe touches, first hit only when asked.
struct Touching final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    bool firstOnly = false;
    std::vector<const btCollisionObject*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Runs before the shapes are tested, so unwanted groups, and everything after the first
        // hit when one is enough, skip the costly contact work.
        return !(firstOnly && !found.empty()) && (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means the surfaces are still apart; Bullet can report such near
        // contacts.
        if (point.getDistance() > 0) return 0;
        // The probe may be on either side of the pair, so the other object is picked by
        // comparison.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One pair can yield several contact points, but its object is counted once.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

}  // namespace

struct BareWave::Impl {
    // Members are destroyed in reverse order, so the world outlives the objects and shapes
    // declared after it, and the destructor can still take the objects out of it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> capsules;  // one per agent
    btSphereShape probeShape;
    btCollisionObject probe;
    std::unique_ptr<BareCrowd> crowd;
    Vec3 player{0.0f};
    std::vector<engine::NavBox> cars;
    std::vector<Vec3> targets;

    explicit Impl(float radius) : probeShape(radius) { probe.setCollisionShape(&probeShape); }
    ~Impl() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, const Vec3& at, int group) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
        world.addCollisionObject(object.get(), group, -1);
        // Bullet keeps raw pointers to the shape and the object; the unique_ptrs hold them at
        // fixed addresses while the vectors grow.
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    std::size_t Ask(const Vec3& at, int mask, bool firstOnly, Touching& touching) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
        // The caller's collector is reused between questions, so old hits must go first; they
        // would otherwise count again and stop a first-only query at once.
        touching.found.clear();
        touching.probe = &probe;
        touching.firstOnly = firstOnly;
        touching.m_collisionFilterMask = mask;
        world.contactTest(&probe, touching);
        return touching.found.size();
    }

    // The point of the nearest car's box nearest `from`, at its height.
    Vec3 TrainPoint(const Vec3& from) const {
        Vec3 best = from;
        float bestDistance = 1e30f;
        for (const engine::NavBox& car : cars) {
            // Clamping to the box's bounds takes the cars as unrotated, as TrainArena lays them
            // out. From (0, 0.9, 2) the car at (-9, 2, 2) gives (-7.7, 0.9, 2), a distance of 7.7.
            const Vec3 p = glm::clamp(from, car.center - car.halfExtents, car.center + car.halfExtents);
            const float d = glm::distance(p, from);
            if (d < bestDistance) {
                bestDistance = d;
                best = Vec3(p.x, from.y, p.z);
            }
        }
        // Without cars this is the starting point itself.
        return best;
    }
};

BareWave::Scene BareWave::TrainArena() {
    Scene scene;
    const engine::Vec3 a{-32, 0, -32}, b{32, 0, -32}, c{32, 0, 32}, d{-32, 0, 32};
    scene.arena.ground.push_back({a, b, c});
    scene.arena.ground.push_back({a, c, d});
    // Each car's half height equals its centre height, so it stands on the floor. Along z the
    // first two meet at -2.2, and the third ends at -9.5, 0.7 short of the second.
    scene.arena.obstacles.push_back({{-9, 2, 2}, {1.3f, 2, 4.2f}, 0});
    scene.arena.obstacles.push_back({{-9, 1.8f, -5.5f}, {1.3f, 1.8f, 3.3f}, 0});
    scene.arena.obstacles.push_back({{-9, 1.8f, -12.8f}, {1.3f, 1.8f, 3.3f}, 0});
    return scene;
}

BareWave::BareWave(const Scene& scene) : impl_(std::make_unique<Impl>(scene.detectionRadius)) {
    Impl& m = *impl_;
    m.player = scene.player;
    m.cars = scene.arena.obstacles;
    // A 1.0 cylinder with two 0.4 caps is 1.8 tall, so lifting its centre by 0.9 puts its foot at
    // the given point.
    m.Add(std::make_unique<btCapsuleShape>(0.4f, 1.0f), scene.player + Vec3(0, 0.9f, 0), kPlayerGroup);
    for (const engine::NavBox& car : m.cars)
        m.Add(std::make_unique<btBoxShape>(ToBullet(car.halfExtents)), car.center, kTrainGroup);
    for (const Vec3& trap : scene.traps) m.Add(std::make_unique<btSphereShape>(1.0f), trap, kTrapGroup);
    m.crowd = std::make_unique<BareCrowd>(scene.arena, scene.starts);
    // Counts the agents placed, not the starts, because a start off the mesh gets no agent.
    for (int i = 0; i < m.crowd->agentCount(); ++i)
        m.capsules.push_back(
            m.Add(std::make_unique<btCapsuleShape>(0.4f, 1.0f), m.crowd->Position(i) + Vec3(0, 0.9f, 0), kEnemyGroup));
    m.targets.resize(m.capsules.size());
}

BareWave::~BareWave() = default;

const char* BareWave::error() const { return impl_->crowd->error(); }
int BareWave::agentCount() const { return impl_->crowd->agentCount(); }

void BareWave::Frame(float dt) {
    Impl& m = *impl_;
    Touching touching;
    nearTrain_ = 0;
    trapsNear_ = 0;
    for (std::size_t i = 0; i < m.capsules.size(); ++i) {
        const Vec3 at = m.crowd->Position(int(i)) + Vec3(0, 0.9f, 0);
        // One hit settles whether the player is near, while the trap question below needs them
        // all.
        const bool playerNear = m.Ask(at, kPlayerGroup, true, touching) > 0;
        trapsNear_ += int(m.Ask(at, kTrapGroup, false, touching));
        const Vec3 train = m.TrainPoint(at);
        m.targets[i] = playerNear ? m.player : train;
        // TrainPoint keeps the agent's height, so this is a level distance; agents chasing the
        // player count as well.
        if (glm::distance(train, at) < 2.0f) ++nearTrain_;
    }
    // Targets go in before the update so that this frame's answers steer this frame's move.
    m.crowd->SetTargets(m.targets);
    m.crowd->Update(dt);
    for (std::size_t i = 0; i < m.capsules.size(); ++i) {
        m.capsules[i]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBullet(m.crowd->Position(int(i)) + Vec3(0, 0.9f, 0))));
        // Setting a transform does not refresh the broadphase bounds, so without this the world
        // would keep finding the capsule at its old place.
        m.world.updateSingleAabb(m.capsules[i]);
    }
}

}  // namespace bench
