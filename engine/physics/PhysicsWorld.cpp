#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBullet(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

std::uint64_t Key(const Collider& c) {
    const ObjectId id = c.id();
    return (std::uint64_t(id.index) << 32) | id.generation;
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// The collider's shape at its object's scale, as Bullet sizes it.
struct ShapeKey {
    Collider::Shape shape = Collider::Shape::Box;
    Vec3 size{0.0f};
    bool operator==(const ShapeKey&) const = default;
};

ShapeKey ScaledShape(const Collider& c, const Vec3& scale) {
    const Vec3 d = c.dimensions();
    switch (c.shape()) {
        case Collider::Shape::Box: return {c.shape(), glm::abs(d * scale)};
        case Collider::Shape::Sphere: return {c.shape(), Vec3(d.x * MaxAbs(MaxAbs(scale.x, scale.y), scale.z))};
        case Collider::Shape::Capsule: {
            const int axis = static_cast<int>(d.z);
            const float along = std::abs(scale[axis]);
            const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            return {c.shape(), Vec3(d.x * across, d.y * along, d.z)};
        }
    }
    return {};
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& k) {
    switch (k.shape) {
        case Collider::Shape::Box: return std::make_unique<btBoxShape>(ToBullet(k.size));
        case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(k.size.x);
        case Collider::Shape::Capsule:
            if (k.size.z == 0.0f) return std::make_unique<btCapsuleShapeX>(k.size.x, 2.0f * k.size.y);
            if (k.size.z == 2.0f) return std::make_unique<btCapsuleShapeZ>(k.size.x, 2.0f * k.size.y);
            return std::make_unique<btCapsuleShape>(k.size.x, 2.0f * k.size.y);
    }
    return nullptr;
}

int LayerBit(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }

// One collider in the world; its collision object points back at it.
struct Entry {
    Ref<Collider> collider;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
};

Collider* ColliderOf(const btCollisionObject* object) {
    const auto* e = static_cast<const Entry*>(object->getUserPointer());
    return e ? e->collider.get() : nullptr;
}

}  // namespace

// Two colliders that touch, one of them a trigger, keyed by both in order;
// `a` is told first.
struct TriggerPair {
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint64_t seenStep = 0;
    bool entered = false;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries;
    std::uint64_t syncedFrame = ~std::uint64_t{0};
    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> touching;
    std::uint64_t step = 0;

    // Place, shape and layer of one collider; false when its collider is gone.
    bool Sync(Entry& e) {
        Collider* c = e.collider.get();
        if (!c) return false;
        const Transform& t = c->transform();
        const Vec3 scale = t.lossyScale();
        const ShapeKey key = ScaledShape(*c, scale);
        if (!e.shape || !(key == e.key)) {
            e.key = key;
            e.shape = MakeShape(key);
            e.object.setCollisionShape(e.shape.get());
        }
        const Vec3 origin = t.position() + t.rotation() * (c->center * scale);
        e.object.setWorldTransform(btTransform(ToBullet(t.rotation()), ToBullet(origin)));
        e.object.setCollisionFlags(c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        if (btBroadphaseProxy* proxy = e.object.getBroadphaseHandle()) {  // not yet in the world while it is added
            proxy->m_collisionFilterGroup = LayerBit(c->gameObject().layer());
            world.updateSingleAabb(&e.object);
        }
        return true;
    }

    void SyncAll() {
        for (auto it = entries.begin(); it != entries.end();) {
            if (Sync(*it->second)) {
                ++it;
            } else {
                world.removeCollisionObject(&it->second->object);
                it = entries.erase(it);
            }
        }
    }

};

namespace {

// A collider of the mask's layers, a trigger only when asked for, and not on
// its way out (destruction takes effect at the end of the frame; queries
// stop seeing it at once).
bool Wanted(const btBroadphaseProxy* proxy, std::uint32_t mask, bool hitTriggers) {
    if ((std::uint32_t(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    const Collider* c = ColliderOf(object);
    return c && !c->destroyPending();
}

struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, mask_, hitTriggers_); }

private:
    std::uint32_t mask_;
    bool hitTriggers_;
};

struct Touching final : btCollisionWorld::ContactResultCallback {
    Touching(std::uint32_t mask, bool hitTriggers, bool firstOnly)
        : mask_(mask), hitTriggers_(hitTriggers), firstOnly_(firstOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !(firstOnly_ && !found.empty()) && Wanted(proxy, mask_, hitTriggers_);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject()
                                                                          : a->getCollisionObject();
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }

    const btCollisionObject* probe = nullptr;
    std::vector<const btCollisionObject*> found;

private:
    std::uint32_t mask_;
    bool hitTriggers_;
    bool firstOnly_;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [key, e] : impl_->entries) impl_->world.removeCollisionObject(&e->object);
}

void PhysicsWorld::Add(Collider& collider) {
    auto& slot = impl_->entries[Key(collider)];
    if (slot) return;
    slot = std::make_unique<Entry>();
    slot->collider = &collider;
    slot->object.setUserPointer(slot.get());
    impl_->Sync(*slot);
    impl_->world.addCollisionObject(&slot->object, LayerBit(collider.gameObject().layer()), -1);
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto found = impl_->entries.find(Key(collider));
    if (found == impl_->entries.end()) return;
    impl_->world.removeCollisionObject(&found->second->object);
    impl_->entries.erase(found);
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
    if (const Engine* engine = Engine::CurrentOrNull()) impl_->syncedFrame = engine->time().frame;
}

void PhysicsWorld::SyncIfStale() {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine || engine->time().frame != impl_->syncedFrame) SyncTransforms();
}

void PhysicsWorld::OnFixedStep(Engine&) {
    SyncTransforms();
    UpdateTriggers();
}

namespace {

enum class Contact { Enter, Stay, Exit };

// Tells `object`'s listening components that it touches `other` (or no longer does).
void Tell(Collider& self, Collider& other, Contact contact) {
    std::vector<PhysicsEventReceiver*> receivers;
    for (const auto& component : self.gameObject().components()) {
        if (!component->isActiveAndEnabled() || component->destroyPending()) continue;
        if (auto* receiver = dynamic_cast<PhysicsEventReceiver*>(component.get())) receivers.push_back(receiver);
    }
    for (PhysicsEventReceiver* receiver : receivers) {
        switch (contact) {
            case Contact::Enter: receiver->OnTriggerEnter(other); break;
            case Contact::Stay: receiver->OnTriggerStay(other); break;
            case Contact::Exit: receiver->OnTriggerExit(other); break;
        }
    }
}

}  // namespace

void PhysicsWorld::UpdateTriggers() {
    const std::uint64_t step = ++impl_->step;
    for (const auto& [key, e] : impl_->entries) {
        Collider* trigger = e->collider.get();
        if (!trigger || !trigger->isTrigger || trigger->destroyPending()) continue;
        Touching touching(kAllLayers, true, false);
        touching.probe = &e->object;
        impl_->world.contactTest(&e->object, touching);
        for (const btCollisionObject* object : touching.found) {
            Collider* other = ColliderOf(object);
            if (!other || &other->gameObject() == &trigger->gameObject()) continue;
            const std::uint64_t otherKey = Key(*other);
            const auto pairKey = key < otherKey ? std::make_pair(key, otherKey) : std::make_pair(otherKey, key);
            TriggerPair& pair = impl_->touching[pairKey];
            if (!pair.a) {  // the trigger hears first; of two triggers, the older collider
                const bool triggerFirst = !other->isTrigger || key < otherKey;
                pair.a = triggerFirst ? trigger : other;
                pair.b = triggerFirst ? other : trigger;
            }
            pair.seenStep = step;
        }
    }
    // Delivered after the whole step is known, in the order of the pairs' keys;
    // a handler may disable or destroy anything, which shows at the next step.
    std::vector<std::pair<TriggerPair, Contact>> events;
    for (auto it = impl_->touching.begin(); it != impl_->touching.end();) {
        TriggerPair& pair = it->second;
        if (pair.seenStep == step) {
            events.emplace_back(pair, pair.entered ? Contact::Stay : Contact::Enter);
            pair.entered = true;
            ++it;
        } else {
            if (pair.entered) events.emplace_back(pair, Contact::Exit);
            it = impl_->touching.erase(it);
        }
    }
    for (const auto& [pair, contact] : events) {
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b) continue;  // one is gone: nothing to name as the other
        Tell(*a, *b, contact);
        if ((a = pair.a.get()) && (b = pair.b.get())) Tell(*b, *a, contact);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit* hit,
                           bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    SyncIfStale();
    const Vec3 to = origin + direction / length * maxDistance;
    NearestRay ray(ToBullet(origin), ToBullet(to), mask, hitTriggers);
    impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return false;
    if (hit) {
        hit->collider = ColliderOf(ray.m_collisionObject);
        hit->point = FromBullet(ray.m_hitPointWorld);
        hit->normal = FromBullet(ray.m_hitNormalWorld);
        hit->distance = float(ray.m_closestHitFraction) * maxDistance;
    }
    return true;
}

namespace {

std::vector<const btCollisionObject*> SphereContacts(btCollisionWorld& world, Vec3 centre, float radius,
                                                     std::uint32_t mask, bool hitTriggers, bool firstOnly) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    Touching touching(mask, hitTriggers, firstOnly);
    touching.probe = &probe;
    world.contactTest(&probe, touching);
    return touching.found;
}

}  // namespace

bool PhysicsWorld::CheckSphere(Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers) {
    SyncIfStale();
    return !SphereContacts(impl_->world, centre, radius, mask, hitTriggers, true).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers) {
    SyncIfStale();
    std::vector<Collider*> out;
    for (const btCollisionObject* object : SphereContacts(impl_->world, centre, radius, mask, hitTriggers, false)) {
        if (Collider* c = ColliderOf(object)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return Scene::Before(a, b); });
    return out;
}

}  // namespace engine
