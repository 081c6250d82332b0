/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet dynamics world and answers queries
 * against it. Each collider has an entry that owns its Bullet object and shape; a sync copies
 * transforms, shapes and layers into Bullet and into a grid of the simple shapes. A fixed step
 * syncs, pushes forces and velocities, simulates, writes the bodies' places back, syncs again and
 * then reports collisions and triggers. Rays and sweeps ask Bullet, while sphere questions ask the
 * grid first and Bullet only for meshes.
 */
#include "engine/physics/PhysicsWorld.h"


#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBullet(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
// Bullet takes w last, while the Quat constructor takes it first, so the way back has to reorder
// the parts.
btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// Packs the id into one number, index above generation: index 3, generation 2 gives 3 * 2^32 + 2 =
// 12884901890. Sorting by key therefore sorts by index first, which fixes the order of the contact
// events.
std::uint64_t Key(const Collider& c) {
    const ObjectId id = c.id();
    return (std::uint64_t(id.index) << 32) | id.generation;
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// The collider's shape at its object's scale, as Bullet sizes it.
struct ShapeKey {
    Collider::Shape shape = Collider::Shape::Box;
    // What it holds depends on the shape: half extents for a box, the radius for a sphere, radius,
    // half cylinder and axis number for a capsule, the signed scale for a mesh.
    Vec3 size{0.0f};
    std::size_t meshHash = 0;  // of a mesh collider's triangles
    bool operator==(const ShapeKey&) const = default;
};

// Sync calls this for a mesh every time to learn whether its triangles changed, so the cost of
// each sync grows with the vertices and indices.
std::size_t MeshHash(const MeshCollider& mesh) {
    std::size_t h = mesh.vertices.size() * 31 + mesh.triangles.size();
    for (const Vec3& v : mesh.vertices) h = h * 1000003u ^ std::hash<float>{}(v.x + 3.0f * v.y + 7.0f * v.z);
    for (int i : mesh.triangles) h = h * 1000003u ^ std::hash<int>{}(i);
    return h;
}

ShapeKey ScaledShape(const Collider& c, const Vec3& scale) {
    const Vec3 d = c.dimensions();
    switch (c.shape()) {
        // The absolute value keeps the half extents from going negative under a mirrored scale.
        case Collider::Shape::Box: return {c.shape(), glm::abs(d * scale)};
        // A sphere stays a sphere under an uneven scale by growing with the largest axis: radius
        // 0.5 at scale (1, 2, 3) becomes 1.5.
        case Collider::Shape::Sphere: return {c.shape(), Vec3(d.x * MaxAbs(MaxAbs(scale.x, scale.y), scale.z))};
        case Collider::Shape::Capsule: {
            // The axis scales the cylinder, the larger of the other two scales the radius. Radius
            // 0.5, half cylinder 0.5 along y at scale (1, 2, 3) give radius 1.5 and half cylinder
            // 1, so a total height of 2 * (1 + 1.5) = 5.
            const int axis = static_cast<int>(d.z);
            const float along = std::abs(scale[axis]);
            const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            return {c.shape(), Vec3(d.x * across, d.y * along, d.z)};
        }
        case Collider::Shape::Mesh: return {c.shape(), scale, MeshHash(static_cast<const MeshCollider&>(c))};
    }
    return {};
}

// A triangle mesh kept with the data Bullet reads from.
struct TriangleMeshShape final : btBvhTriangleMeshShape {
    // Bullet builds its tree from the mesh here and goes on reading the triangles through the
    // pointer, so the shape has to own them. Bases are initialised before members, so the pointer
    // is taken before the move.
    TriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), triangles(std::move(mesh)) {}
    std::unique_ptr<btTriangleMesh> triangles;
};

std::unique_ptr<btCollisionShape> MakeMesh(const MeshCollider& mesh, const Vec3& scale) {
    auto triangles = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(mesh.vertices.size());
    // Indices left over after the last full triple are ignored: seven indices make two triangles.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const Vec3 pa = mesh.vertices[a] * scale, pb = mesh.vertices[b] * scale, pc = mesh.vertices[c] * scale;
        // The cross product's length is twice the triangle's area. Written as "not greater", the
        // test also drops triangles whose corners are not numbers.
        if (!(glm::length(glm::cross(pb - pa, pc - pa)) > 1e-12f)) continue;
        triangles->addTriangle(ToBullet(pa), ToBullet(pb), ToBullet(pc));
    }
    // With no usable triangle there is nothing to build a tree over; the empty shape keeps the
    // entry valid and touches nothing.
    if (triangles->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    return std::make_unique<TriangleMeshShape>(std::move(triangles));
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& k, const Collider& c) {
    switch (k.shape) {
        case Collider::Shape::Box: return std::make_unique<btBoxShape>(ToBullet(k.size));
        case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(k.size.x);
        case Collider::Shape::Capsule:
            // The axis number comes from a clamped integer, so comparing it exactly is sound.
            // Bullet's height leaves out the caps, hence twice the half cylinder.
            if (k.size.z == 0.0f) return std::make_unique<btCapsuleShapeX>(k.size.x, 2.0f * k.size.y);
            if (k.size.z == 2.0f) return std::make_unique<btCapsuleShapeZ>(k.size.x, 2.0f * k.size.y);
            return std::make_unique<btCapsuleShape>(k.size.x, 2.0f * k.size.y);
        case Collider::Shape::Mesh: return MakeMesh(static_cast<const MeshCollider&>(c), k.size);
    }
    return nullptr;
}

// Layer 3 gives 8. A layer outside 0 to 31 gives no bit, so no query mask can match it.
int LayerBit(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }

// One collider in the world; its collision object points back at it. The
// collider that gives its object's rigid body its shape has the body as its
// collision object.
struct Entry {
    // Reads as null once the collider is gone, which is how SyncAll finds entries to drop.
    Ref<Collider> collider;
    std::unique_ptr<btCollisionObject> object = std::make_unique<btCollisionObject>();
    // The other kind of collision object (a plain one or a body) it last had, kept
    // for when its rigid body is enabled or disabled again.
    std::unique_ptr<btCollisionObject> spare;
    // Bullet keeps only a raw pointer to the shape, so it has to live as long as the collision
    // object uses it.
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
    Ref<Rigidbody> body;    // set when `object` is that body
    Vec3 placedAt{0.0f};    // the object's place as the body last left it
    Quat placedTurn{1.0f, 0.0f, 0.0f, 0.0f};
    // Negative means "not given yet": it equals no mass SyncBody works out, so the next sync sets
    // mass and inertia afresh.
    float bodyMass = -1.0f;  // the mass the body was last given
    // Out of the world while its collider is disabled: the entry keeps its
    // collision object and shape so that enabling it again (a pooled shot)
    // allocates nothing.
    bool parked = false;
};

// The static cast rests on Place changing `body` together with the kind of `object`; one must not
// be changed without the other.
btRigidBody* BodyOf(Entry& e) { return e.body ? static_cast<btRigidBody*>(e.object.get()) : nullptr; }

// Null for a collision object without an entry, such as the probe sphere in MeshContacts, and for
// an entry whose collider is gone.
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
    // The value of `step` when the pair was last found touching; a pair that lags behind it has
    // parted.
    std::uint64_t seenStep = 0;
    // Set once Enter has been queued, so later steps queue Stay.
    bool entered = false;
};

struct PhysicsWorld::Impl {
    // The order of these members matters: the world points at the four before it, so it is built
    // after them and destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Held by pointer, because Bullet's user pointers refer to the entries and an entry must not
    // move when the map grows.
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries;
    // Starts at the largest value, so the first query finds the world out of date and syncs.
    std::uint64_t syncedFrame = ~std::uint64_t{0};
    // Entries put away but still in the map; colliderCount subtracts them.
    std::size_t parked = 0;
    PairTable<TriggerPair> touching;
    PairTable<std::uint64_t> colliding;  // pair -> last step seen
    std::uint64_t step = 0;
    // Sphere questions about boxes, spheres and capsules go here; meshes only Bullet knows.
    SpatialGrid grid;
    // Mesh colliders now in the world. At 0 the sphere questions skip Bullet altogether.
    std::size_t meshes = 0;
    std::vector<std::uint64_t> found;  // reused by queries
    std::vector<const btCollisionObject*> triggerFound;  // reused by the trigger step
    std::vector<const btCollisionObject*> meshFound;     // reused by sphere questions about meshes
    std::vector<btCollisionObject*> own;                 // reused by IgnoreOwnColliders

    // Place, shape and layer of one collider; false when its collider is gone.
    bool Sync(Entry& e) {
        Collider* c = e.collider.get();
        if (!c) return false;
        const Transform& t = c->transform();
        const Vec3 scale = t.lossyScale();
        const ShapeKey key = ScaledShape(*c, scale);
        btRigidBody* body = BodyOf(e);
        // The shape is rebuilt only when kind, scaled size or mesh data changed. Inertia depends
        // on the shape, so the mass is marked as not given and SyncBody works it out again.
        if (!e.shape || !(key == e.key)) {
            e.key = key;
            e.shape = MakeShape(key, *c);
            e.object->setCollisionShape(e.shape.get());
            e.bodyMass = -1.0f;
        }
        const Rigidbody* rb = e.body.get();
        const bool dynamic = body && rb && !rb->isKinematic;
        // A dynamic body keeps its own place unless its transform was moved by hand.
        const bool movedByHand = !dynamic || t.position() != e.placedAt || t.rotation() != e.placedTurn;
        if (movedByHand) {
            // The shape's centre is offset in the object's axes, scaled and then turned. With
            // centre (0, 1, 0), scale 2, no turn and the object at height 3, the origin lies at
            // height 5. PullBodies undoes exactly this.
            const Vec3 origin = t.position() + t.rotation() * (c->center * scale);
            const btTransform place(ToBullet(t.rotation()), ToBullet(origin));
            e.object->setWorldTransform(place);
            if (body) {
                // The interpolation transform is set as well, so that Bullet does not take the
                // jump from the old place for motion.
                body->setInterpolationWorldTransform(place);
                body->activate(true);  // a resting body put somewhere else moves again
            }
            e.placedAt = t.position();
            e.placedTurn = t.rotation();
        }
        // A trigger still gets its contacts found but pushes nothing. Wanted reads this same flag
        // to tell triggers from solid colliders.
        int flags = c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (body && rb && rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setCollisionFlags(flags);
        if (body && rb) SyncBody(*body, *rb, e);
        // A changed layer has to be written to the proxy, and the bounding box refreshed, since
        // setting the transform alone leaves the broadphase with the old one.
        if (btBroadphaseProxy* proxy = e.object->getBroadphaseHandle()) {  // not yet in the world while it is added
            proxy->m_collisionFilterGroup = LayerBit(c->gameObject().layer());
            world.updateSingleAabb(e.object.get());
        }
        Index(e, *c);
        return true;
    }

    // The collider's place in the grid, where it now is in the world.
    void Index(const Entry& e, const Collider& c) {
        const std::uint64_t key = Key(c);
        // Meshes are left to Bullet. Removing the key also clears out a grid entry it may have.
        if (e.key.shape == Collider::Shape::Mesh) {
            grid.Remove(key);
            return;
        }
        const btTransform& place = e.object->getWorldTransform();
        // The place comes from the Bullet object, not the transform, so it already includes the
        // collider's centre.
        const Vec3 origin = FromBullet(place.getOrigin());
        const btQuaternion r = place.getRotation();
        const Quat turn(float(r.w()), float(r.x()), float(r.y()), float(r.z()));
        SpatialGrid::Entry entry;
        entry.key = key;
        entry.layers = std::uint32_t(LayerBit(c.gameObject().layer()));
        entry.isTrigger = c.isTrigger;
        switch (e.key.shape) {
            case Collider::Shape::Box: entry.shape = SpatialGrid::Shape::Box(origin, turn, e.key.size); break;
            case Collider::Shape::Sphere: entry.shape = SpatialGrid::Shape::Sphere(origin, e.key.size.x); break;
            case Collider::Shape::Capsule: {
                // The grid takes a capsule as the two ends of its inner segment. Half cylinder 1
                // along y, unturned at the origin, gives the ends (0, -1, 0) and (0, 1, 0).
                Vec3 axis(0.0f);
                axis[static_cast<int>(e.key.size.z)] = e.key.size.y;
                const Vec3 half = turn * axis;
                entry.shape = SpatialGrid::Shape::Capsule(origin - half, origin + half, e.key.size.x);
                break;
            }
            case Collider::Shape::Mesh: break;
        }
        grid.Insert(entry);
    }

    // A collider the grid named, unless it is put away or on its way out.
    // (A put-away collider keeps its place in the grid, so that it comes
    // back without allocating.)
    Collider* Found(std::uint64_t key) const {
        const auto it = entries.find(key);
        Collider* c = it == entries.end() || it->second->parked ? nullptr : it->second->collider.get();
        return c && !c->destroyPending() ? c : nullptr;
    }

    // Mass, gravity, frozen axes and velocities set by game code.
    void SyncBody(btRigidBody& body, const Rigidbody& rb, Entry& e) {
        // Bullet takes mass 0 to mean immovable. That is wanted for a kinematic body, while a
        // dynamic one set to 0 or less gets 0.0001 and still moves.
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        if (mass != e.bodyMass) {
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) e.shape->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
            e.bodyMass = mass;
        }
        if (rb.isKinematic) {
            // A kinematic body is moved by game code, so it must not be put to sleep between its
            // moves.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);  // no longer kinematic: may rest again
        }
        body.setAngularFactor(btVector3(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1));
        // Without this flag Bullet would give the body the world's gravity again whenever it is
        // added or the world's gravity is set.
        body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    }

    // Brings each entry in the world up to date and drops those whose collider is gone. A put-away
    // entry is already out of Bullet's world and no longer counted as a mesh, so dropping it only
    // corrects `parked` and the grid.
    void SyncAll() {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second->parked) {
                if (it->second->collider) {
                    ++it;
                } else {
                    --parked;
                    grid.Remove(it->first);
                    it = entries.erase(it);
                }
            } else if (Sync(*it->second)) {
                ++it;
            } else {
                world.removeCollisionObject(it->second->object.get());
                grid.Remove(it->first);
                // The collider can no longer be asked for its shape, so the key of the last sync
                // tells whether it was a mesh.
                if (it->second->key.shape == Collider::Shape::Mesh) --meshes;
                it = entries.erase(it);
            }
        }
    }

    // The rigid body that should carry this collider, or null: an active
    // body on its object whose first enabled solid collider this is, or, on
    // an object with only triggers (a shot), whose first trigger this is.
    static Rigidbody* BodyFor(const Collider& c) {
        // A mesh is static ground and is passed over both here and in the search below.
        if (c.shape() == Collider::Shape::Mesh) return nullptr;
        Rigidbody* rb = c.gameObject().GetComponent<Rigidbody>();
        if (!rb || !rb->isActiveAndEnabled() || rb->destroyPending()) return nullptr;
        const Collider* firstTrigger = nullptr;
        for (const auto& component : c.gameObject().components()) {
            const auto* other = dynamic_cast<const Collider*>(component.get());
            if (!other || other->shape() == Collider::Shape::Mesh || !other->isActiveAndEnabled() ||
                other->destroyPending()) {
                continue;
            }
            // The first solid collider settles it, even when a trigger comes before it: with a
            // trigger and then a box, the box carries the body and the trigger stays a plain
            // collision object.
            if (!other->isTrigger) return other == &c ? rb : nullptr;
            if (!firstTrigger) firstTrigger = other;
        }
        return firstTrigger == &c ? rb : nullptr;
    }

    // Puts the collider's collision object in the world as what it should be now:
    // a body's shape or a plain collider.
    void Place(Entry& e) {
        Collider* c = e.collider.get();
        if (!c) return;
        Rigidbody* rb = BodyFor(*c);
        const bool wasBody = static_cast<bool>(e.body);
        const bool wasInWorld = e.object->getBroadphaseHandle() != nullptr;
        ForgetOwn(e);
        // Taken out of the world before the object can be swapped, because Bullet would go on
        // holding the old one.
        if (wasInWorld) {
            if (BodyOf(e)) world.removeRigidBody(BodyOf(e));
            else world.removeCollisionObject(e.object.get());
        }
        bool replaced = false;
        if (rb) {
            if (!wasBody) SwitchObject(e, true);
            if (!wasBody || e.body.get() != rb) {
                e.body = rb;
                e.bodyMass = -1.0f;
                replaced = true;
            }
            // A body that stays the same and was in the world, for instance when a sibling
            // collider is added, keeps the velocity Bullet has for it.
            if (replaced || !wasInWorld) {  // a new body, or one back from parking, starts as the game set it
                btRigidBody* body = BodyOf(e);
                body->clearForces();
                body->setLinearVelocity(ToBullet(rb->velocity()));
                body->setAngularVelocity(ToBullet(rb->angularVelocity()));
            }
        } else if (wasBody) {
            SwitchObject(e, false);
            e.body = nullptr;
            replaced = true;
        }
        // NaN differs from every value, itself included, so Sync takes the object for moved by
        // hand and places even a dynamic body.
        e.placedAt = Vec3(std::numeric_limits<float>::quiet_NaN());  // placed from its transform
        // Has to come before the object is added: Bullet works out its bounds from shape and place
        // on adding, leaves out a body without a shape, and reads the gravity flag there.
        Sync(e);
        const int group = LayerBit(c->gameObject().layer());
        if (btRigidBody* body = BodyOf(e)) {
            // The mask -1 has every bit set, so the layers do not keep solid colliders apart; they
            // serve the queries.
            world.addRigidBody(body, group, -1);
        } else {
            world.addCollisionObject(e.object.get(), group, -1);
        }
        IgnoreOwnColliders(*c);
    }

    // Makes the entry's object a rigid body or a plain collision object,
    // reusing the one it had before when it is of that kind.
    static void SwitchObject(Entry& e, bool body) {
        btCollisionObject* spare = e.spare.get();
        // A spare of the wanted kind is swapped in, so switching a body on and off again and again
        // allocates only the first time.
        if (spare && (btRigidBody::upcast(spare) != nullptr) == body) {
            std::swap(e.object, e.spare);
        } else {
            e.spare = std::move(e.object);
            if (body) e.object = std::make_unique<btRigidBody>(btScalar(1), nullptr, e.shape.get());
            else e.object = std::make_unique<btCollisionObject>();
        }
        btCollisionObject& now = *e.object;
        // The reused object still lists what it was told not to hit last time, and those objects
        // may have changed or gone since.
        while (now.getNumObjectsWithoutCollision() > 0) {
            now.setIgnoreCollisionCheck(now.getObjectWithoutCollision(0), false);
        }
        now.setUserPointer(&e);
        // The shape may have been replaced while this object was the spare, which would leave it
        // with a pointer to the old one.
        if (e.shape) now.setCollisionShape(e.shape.get());
    }

    // Takes the entry's object off its siblings' lists of what not to hit,
    // before it is replaced or removed.
    void ForgetOwn(Entry& e) {
        const Collider* c = e.collider.get();
        for (auto& [key, other] : entries) {
            if (other.get() == &e) continue;
            const Collider* o = other->collider.get();
            // When either collider is gone the two objects can't be compared, so the entry is
            // treated as a sibling.
            if (!c || !o || &o->gameObject() == &c->gameObject()) {
                other->object->setIgnoreCollisionCheck(e.object.get(), false);
            }
        }
    }

    // The colliders of one object never hit each other.
    void IgnoreOwnColliders(const Collider& c) {
        own.clear();
        for (auto& [key, e] : entries) {
            const Collider* other = e->collider.get();
            // A put-away collider is out of the world and needs no pairing; Place calls this again
            // when it returns.
            if (e->parked) continue;
            if (other && &other->gameObject() == &c.gameObject()) own.push_back(e->object.get());
        }
        for (btCollisionObject* a : own) {
            for (btCollisionObject* b : own) {
                if (a != b) a->setIgnoreCollisionCheck(b, true);
            }
        }
    }

    // Places all of the object's colliders again, not just the one that changed, because BodyFor
    // may now choose another to carry the body. Place neither adds nor erases entries, so the walk
    // over the map stays valid.
    void PlaceObject(const GameObject& object) {
        for (auto& [key, e] : entries) {
            const Collider* c = e->collider.get();
            if (c && !e->parked && &c->gameObject() == &object) Place(*e);
        }
    }

    // Before a step: forces, and velocities set by game code.
    void PushBodies() {
        for (auto& [key, e] : entries) {
            btRigidBody* body = BodyOf(*e);
            Rigidbody* rb = e->body.get();
            if (!body || !rb || rb->isKinematic || e->parked) continue;
            // Velocities go to Bullet only when game code set them; otherwise the simulation's own
            // carry on. Clearing the flag makes each setting count once.
            if (rb->velocityChanged_) {
                body->setLinearVelocity(ToBullet(rb->velocity_));
                body->setAngularVelocity(ToBullet(rb->angularVelocity_));
                rb->velocityChanged_ = false;
            }
            // Frozen axes do not turn, whatever the velocity set.
            body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
            // Taken and reset in one go, so a force given by game code acts in one step, while a
            // ConstantForce is added again in every step.
            Vec3 force = std::exchange(rb->pendingForce_, Vec3(0.0f));
            if (const ConstantForce* constant = rb->gameObject().GetComponent<ConstantForce>();
                constant && constant->isActiveAndEnabled()) {
                force += constant->force + rb->transform().rotation() * constant->relativeForce;
            }
            if (force != Vec3(0.0f)) body->applyCentralForce(ToBullet(force));
            // Bullet does not move a sleeping body, so one that gets a force or a velocity has to
            // be woken.
            if (!body->isActive() && (force != Vec3(0.0f) || body->getLinearVelocity().length2() > 0)) body->activate();
        }
    }

    // After a step: each dynamic body's object goes where the body went.
    void PullBodies() {
        for (auto& [key, e] : entries) {
            btRigidBody* body = BodyOf(*e);
            Rigidbody* rb = e->body.get();
            Collider* c = e->collider.get();
            // A kinematic body goes where its transform says, so nothing is copied back for it.
            if (!body || !rb || !c || rb->isKinematic || e->parked) continue;
            const btTransform& place = body->getWorldTransform();
            const btQuaternion r = place.getRotation();
            const Quat turn(float(r.w()), float(r.x()), float(r.y()), float(r.z()));
            Transform& t = c->transform();
            const Vec3 origin = FromBullet(place.getOrigin());
            t.SetRotation(turn);
            // Takes the scaled centre off again, the reverse of what Sync adds: a body at height 5
            // with centre (0, 1, 0) and scale 2 puts its object at height 3.
            t.SetPosition(origin - turn * (c->center * t.lossyScale()));
            // Read back from the transform instead of kept from above: Sync compares exactly, and
            // a rounding difference would look like a move by hand.
            e->placedAt = t.position();
            e->placedTurn = t.rotation();
            // Written straight to the fields, without setting `velocityChanged_`, so the next step
            // does not push Bullet's own result back as a change.
            rb->velocity_ = FromBullet(body->getLinearVelocity());
            rb->angularVelocity_ = FromBullet(body->getAngularVelocity());
        }
    }

};

namespace {

// A collider of the mask's layers, a trigger only when asked for, and not on
// its way out (destruction takes effect at the end of the frame; queries
// stop seeing it at once).
bool Wanted(const btBroadphaseProxy* proxy, std::uint32_t mask, bool hitTriggers) {
    // The filter group is the collider's layer bit, kept current by Sync, so a mask can be tested
    // without going to the object.
    if ((std::uint32_t(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    const Collider* c = ColliderOf(object);
    return c && !c->destroyPending();
}

// Keeps the nearest hit among the colliders that Wanted lets through. Those filtered out don't
// stop the ray.
struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, mask_, hitTriggers_); }

private:
    std::uint32_t mask_;
    bool hitTriggers_;
};

struct EveryRayHit final : btCollisionWorld::AllHitsRayResultCallback {
    EveryRayHit(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers)
        : AllHitsRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, mask_, hitTriggers_); }

private:
    std::uint32_t mask_;
    bool hitTriggers_;
};

struct Touching final : btCollisionWorld::ContactResultCallback {
    Touching(std::uint32_t mask, bool hitTriggers, bool firstOnly, bool meshesOnly = false)
        : mask_(mask), hitTriggers_(hitTriggers), firstOnly_(firstOnly), meshesOnly_(meshesOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Where one hit is enough, each further object is turned away before its costly contact
        // test.
        if (firstOnly_ && !found.empty()) return false;
        if (!Wanted(proxy, mask_, hitTriggers_)) return false;
        if (!meshesOnly_) return true;
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && c->shape() == Collider::Shape::Mesh;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart; only a distance of 0 or less
        // counts as touching.
        if (point.getDistance() > 0) return 0;
        // Bullet may name the probe first or second, so the other object is whichever of the two
        // is not the probe.
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject()
                                                                          : a->getCollisionObject();
        // Bullet can report several points for one pair, but each object is listed once.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }

    const btCollisionObject* probe = nullptr;
    std::vector<const btCollisionObject*> found;

private:
    std::uint32_t mask_;
    bool hitTriggers_;
    bool firstOnly_;
    bool meshesOnly_;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<PhysicsWorld>() : nullptr;
}

PhysicsWorld::~PhysicsWorld() {
    // The entries are destroyed before the Bullet world, whose own clean-up still visits the
    // objects in it. They are taken out first so it finds none that are gone.
    for (auto& [key, e] : impl_->entries) impl_->world.removeCollisionObject(e->object.get());
}

void PhysicsWorld::Add(Collider& collider) {
    auto& slot = impl_->entries[Key(collider)];
    // Already in the world: adding a collider twice changes nothing and is counted once.
    if (slot && !slot->parked) return;
    if (slot) {
        slot->parked = false;
        --impl_->parked;
    } else {
        // Only a bare entry is made here. PlaceObject, below, gives it shape, place and layer and
        // puts it in the world.
        slot = std::make_unique<Entry>();
        slot->collider = &collider;
        slot->object->setUserPointer(slot.get());
    }
    if (collider.shape() == Collider::Shape::Mesh) ++impl_->meshes;
    impl_->PlaceObject(collider.gameObject());  // this one, and a body may change hands
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto found = impl_->entries.find(Key(collider));
    if (found == impl_->entries.end() || found->second->parked) return;
    // Done while the entry still has its collider, by which its siblings are found.
    impl_->ForgetOwn(*found->second);
    impl_->world.removeCollisionObject(found->second->object.get());
    if (collider.shape() == Collider::Shape::Mesh) --impl_->meshes;
    // A collider that is going for good loses its entry at once. One that is only disabled keeps
    // entry and grid place, and Add brings it back under the same key.
    if (collider.destroyPending()) {
        impl_->grid.Remove(found->first);
        impl_->entries.erase(found);
    } else {
        found->second->parked = true;
        ++impl_->parked;
    }
    // The entry is erased or put away by now, so this reaches just the siblings, one of which may
    // take over the body.
    impl_->PlaceObject(collider.gameObject());
}

// Called when a body comes, goes or is switched: which collider carries it, if any, is decided
// anew.
void PhysicsWorld::BodyChanged(Rigidbody& body) { impl_->PlaceObject(body.gameObject()); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size() - impl_->parked; }

std::size_t PhysicsWorld::triggerContactCount() const { return impl_->touching.size(); }

std::size_t PhysicsWorld::collisionCount() const { return impl_->colliding.size(); }

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
    if (const Engine* engine = Engine::CurrentOrNull()) impl_->syncedFrame = engine->time().frame;
}

// Queries sync at most once a frame. A transform changed after that shows in the next frame or
// step, or after a SyncTransforms call. Without an engine there is no frame to compare, so each
// query syncs.
void PhysicsWorld::SyncIfStale() {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine || engine->time().frame != impl_->syncedFrame) SyncTransforms();
}

namespace {

// Takes the segments Bullet draws a shape with.
class LineCollector final : public btIDebugDraw {
public:
    explicit LineCollector(std::vector<DebugLine>& out) : out_(out) {}
    Color color;

    // Ignores the colour Bullet passes and uses `color`, which AddDebugLines sets before each
    // shape.
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        out_.push_back({FromBullet(from), FromBullet(to), color});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }

private:
    std::vector<DebugLine>& out_;
};

constexpr Color kSolidLines{0.3f, 1.0f, 0.3f, 1.0f};
constexpr Color kTriggerLines{1.0f, 0.9f, 0.2f, 1.0f};
constexpr Color kBodyLines{1.0f, 0.55f, 0.1f, 1.0f};

}  // namespace

void PhysicsWorld::AddDebugLines(std::vector<DebugLine>& out) {
    SyncIfStale();
    // On the heap: the world holds on to its drawer, and an optimising compiler
    // will not see that it is let go again below.
    const auto collector = std::make_unique<LineCollector>(out);
    impl_->world.setDebugDrawer(collector.get());
    for (const auto& [key, entry] : impl_->entries) {
        const Collider* c = entry->collider.get();
        if (!c || !entry->shape || entry->parked) continue;
        // Being a trigger comes first: a trigger that carries a body is drawn in the trigger
        // colour, not the body's.
        collector->color = c->isTrigger ? kTriggerLines : entry->body ? kBodyLines : kSolidLines;
        impl_->world.debugDrawObject(entry->object->getWorldTransform(), entry->shape.get(), ToBullet(Vec3(1.0f)));
    }
    impl_->world.setDebugDrawer(nullptr);
}

// The first sync brings in what game code changed since the last one. The second moves colliders
// that don't carry a body along with their objects and refreshes the grid, so triggers are tested
// at the new places. UpdateCollisions has to run before UpdateTriggers, which advances the step
// counter that both use.
void PhysicsWorld::OnFixedStep(Engine& engine) {
    SyncTransforms();
    impl_->world.setGravity(ToBullet(gravity));
    impl_->PushBodies();
    // With 0 substeps Bullet advances by exactly this time in one step, without interpolating or
    // saving up a remainder.
    impl_->world.stepSimulation(btScalar(engine.time().fixedDelta), 0);
    impl_->PullBodies();
    SyncTransforms();
    UpdateCollisions();
    UpdateTriggers();
}

namespace {

enum class Contact { Enter, Stay, Exit };

// Tells `self`'s listening components that it touches `other` (or no longer does).
void Tell(Collider& self, Collider& other, Contact contact) {
    self.gameObject().ForEachListener<PhysicsEventReceiver>([&other, contact](PhysicsEventReceiver& receiver) {
        switch (contact) {
            case Contact::Enter: receiver.OnTriggerEnter(other); break;
            case Contact::Stay: receiver.OnTriggerStay(other); break;
            case Contact::Exit: receiver.OnTriggerExit(other); break;
        }
    });
}

void TellCollision(Collider& self, const Collision& collision) {
    self.gameObject().ForEachListener<PhysicsEventReceiver>(
        [&collision](PhysicsEventReceiver& receiver) { receiver.OnCollisionEnter(collision); });
}

}  // namespace

void PhysicsWorld::UpdateCollisions() {
    struct Enter {
        Ref<Collider> a, b;
        Vec3 point, normalOnB;
    };
    const std::uint64_t step = impl_->step + 1;  // the step UpdateTriggers is about to count
    // Kept from step to step so a step allocates nothing once warm; no handler runs a step.
    static std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, Enter>> entered;
    entered.clear();
    btDispatcher& dispatcher = *impl_->world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist for a pair that is merely close. The first point at distance 0 or
        // less makes it a touch and supplies the event's point and normal.
        int touching = -1;
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            if (manifold->getContactPoint(k).getDistance() <= 0) {
                touching = k;
                break;
            }
        }
        if (touching < 0) continue;
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        if (!a || !b || a->isTrigger || b->isTrigger) continue;
        const std::uint64_t ka = Key(*a), kb = Key(*b);
        // The key is put in order so that a pair is the same whichever collider Bullet names
        // first; `a` and `b` keep Bullet's order, which the normal depends on.
        const auto pairKey = ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka);
        // Pairs not touching at the step before were dropped below, so a new entry is a new collision.
        bool fresh = false;
        // The reference is good only until the next At, which may insert and move the items.
        std::uint64_t& seen = impl_->colliding.At(pairKey, &fresh);
        seen = step;
        if (!fresh) continue;
        const btManifoldPoint& contact = manifold->getContactPoint(touching);
        entered.push_back({pairKey, {a, b, FromBullet(contact.getPositionWorldOnB()), FromBullet(contact.m_normalWorldOnB)}});
    }
    // Dropping a pair as soon as it parts lets a later touch count as new again.
    impl_->colliding.EraseIf([step](std::uint64_t seen) { return seen != step; });
    // In the order of the pairs' keys, after the whole step is known.
    std::sort(entered.begin(), entered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, e] : entered) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // Bullet's normal lies on b's surface and points toward a, as a's listeners expect it. For
        // b's listeners it is turned round.
        TellCollision(*a, {b, e.point, e.normalOnB});
        // Both are read again, because a's handlers may have destroyed either one.
        if ((a = e.a.get()) && (b = e.b.get())) TellCollision(*b, {a, e.point, -e.normalOnB});
    }
}

void PhysicsWorld::UpdateTriggers() {
    const std::uint64_t step = ++impl_->step;
    Touching touching(kAllLayers, true, false);
    touching.found.swap(impl_->triggerFound);  // its room, kept from step to step
    for (const auto& [key, e] : impl_->entries) {
        Collider* trigger = e->collider.get();
        // A trigger put away or being destroyed is not tested, so unless the other collider is a
        // trigger that still finds it, its pairs fall behind in `seenStep` and end with Exit.
        if (!trigger || !trigger->isTrigger || trigger->destroyPending() || e->parked) continue;
        touching.found.clear();
        touching.probe = e->object.get();
        impl_->world.contactTest(e->object.get(), touching);
        for (const btCollisionObject* object : touching.found) {
            Collider* other = ColliderOf(object);
            if (!other || &other->gameObject() == &trigger->gameObject()) continue;
            const std::uint64_t otherKey = Key(*other);
            const auto pairKey = key < otherKey ? std::make_pair(key, otherKey) : std::make_pair(otherKey, key);
            // Two triggers that touch find each other twice in a step; the ordered key brings both
            // finds to the same item.
            TriggerPair& pair = impl_->touching.At(pairKey);
            if (!pair.a) {  // the trigger hears first; of two triggers, the older collider
                // The map's walking order must not decide who hears first. For triggers 3 and 5,
                // the walk at 5 finds 3 and makes 3 `a`; the walk at 3 gives the same.
                const bool triggerFirst = !other->isTrigger || key < otherKey;
                pair.a = triggerFirst ? trigger : other;
                pair.b = triggerFirst ? other : trigger;
            }
            pair.seenStep = step;
        }
    }
    touching.found.swap(impl_->triggerFound);
    // Delivered after the whole step is known, in the order of the pairs' keys;
    // a handler may disable or destroy anything, which shows at the next step.
    static std::vector<std::pair<TriggerPair, Contact>> events;  // kept like `entered`
    events.clear();
    for (auto& [key, pair] : impl_->touching) {
        if (pair.seenStep == step) {
            // The pair is copied, since the table drops parted pairs below, before the events go
            // out.
            events.emplace_back(pair, pair.entered ? Contact::Stay : Contact::Enter);
            pair.entered = true;
        } else if (pair.entered) {
            events.emplace_back(pair, Contact::Exit);
        }
    }
    impl_->touching.EraseIf([step](const TriggerPair& pair) { return pair.seenStep != step; });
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
    // The negated comparisons also refuse NaN. The distance has to be finite because the ray needs
    // an end point.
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
        // The hit fraction is a share of the whole ray: 0.25 of a distance of 20 is 5. The
        // direction's length doesn't matter, as it was divided out.
        hit->distance = float(ray.m_closestHitFraction) * maxDistance;
    }
    return true;
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                            std::vector<RaycastHit>& out, bool hitTriggers) {
    out.clear();
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return 0;
    SyncIfStale();
    const Vec3 to = origin + direction / length * maxDistance;
    EveryRayHit ray(ToBullet(origin), ToBullet(to), mask, hitTriggers);
    impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
        RaycastHit& hit = out.emplace_back();
        hit.collider = ColliderOf(ray.m_collisionObjects[i]);
        hit.point = FromBullet(ray.m_hitPointWorld[i]);
        hit.normal = FromBullet(ray.m_hitNormalWorld[i]);
        hit.distance = float(ray.m_hitFractions[i]) * maxDistance;
    }
    // Bullet reports hits in the order it comes upon them, so they are sorted by distance here.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

namespace {

struct NearestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    NearestSweep(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers)
        : ClosestConvexResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, mask_, hitTriggers_); }

private:
    std::uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::uint32_t mask,
                              RaycastHit* hit, bool hitTriggers) {
    const float length = glm::length(direction);
    // Unlike the overlap tests, which accept a radius of 0, a sweep needs a positive one.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !(radius > 0.0f) ||
        !std::isfinite(radius)) {
        return false;
    }
    SyncIfStale();
    const Vec3 to = origin + direction / length * maxDistance;
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform until(btQuaternion::getIdentity(), ToBullet(to));
    btSphereShape sphere(radius);
    NearestSweep sweep(from.getOrigin(), until.getOrigin(), mask, hitTriggers);
    impl_->world.convexSweepTest(&sphere, from, until, sweep);
    if (!sweep.hasHit()) return false;
    if (hit) {
        hit->collider = ColliderOf(sweep.m_hitCollisionObject);
        hit->point = FromBullet(sweep.m_hitPointWorld);
        hit->normal = FromBullet(sweep.m_hitNormalWorld);
        // How far the sphere's centre travelled before touching, which is not the distance from
        // the origin to the hit point.
        hit->distance = float(sweep.m_closestHitFraction) * maxDistance;
    }
    return true;
}

Vec3 PhysicsWorld::ClosestPoint(const Collider& collider, Vec3 point) {
    SyncIfStale();
    const auto found = impl_->entries.find(Key(collider));
    // One test covers all three coordinates, since an infinite or NaN part makes the sum
    // non-finite. Such a point, or a collider not in the world, gives the point back unchanged.
    if (found == impl_->entries.end() || found->second->parked || !std::isfinite(point.x + point.y + point.z))
        return point;
    const Entry& e = *found->second;
    const btTransform& place = e.object->getWorldTransform();
    // In the collider's own frame, with centre and turn taken out. The scale is already part of
    // the key's size, so lengths stay in world units.
    const Vec3 local = FromBullet(place.invXform(ToBullet(point)));
    Vec3 nearest = local;
    switch (e.key.shape) {
        // Clamping leaves an inside point as it is. With half extents of 1, (3, 0.5, 0) becomes
        // (1, 0.5, 0).
        case Collider::Shape::Box: nearest = glm::clamp(local, -e.key.size, e.key.size); break;
        case Collider::Shape::Sphere: {
            const float r = e.key.size.x;
            if (glm::length(local) > r) nearest = glm::normalize(local) * r;
            break;
        }
        case Collider::Shape::Capsule: {
            Vec3 axis(0.0f);
            axis[static_cast<int>(e.key.size.z)] = 1.0f;
            // The nearest point of the inner segment, from which the radius is then measured.
            // Radius 0.5 and half cylinder 1 along y, with the point (0, 3, 0), give (0, 1, 0)
            // here and (0, 1.5, 0) as the result.
            const Vec3 onSegment = axis * std::clamp(glm::dot(local, axis), -e.key.size.y, e.key.size.y);
            const Vec3 out = local - onSegment;
            if (glm::length(out) > e.key.size.x) nearest = onSegment + glm::normalize(out) * e.key.size.x;
            break;
        }
        case Collider::Shape::Mesh: return point;  // not answered for meshes
    }
    return FromBullet(place * ToBullet(nearest));
}

namespace {

// What Bullet finds touching the sphere: used for the meshes, which the grid does not hold.
// The meshes touching the sphere, into `found` (cleared first; its room is kept).
void MeshContacts(btCollisionWorld& world, Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers,
                  bool firstOnly, std::vector<const btCollisionObject*>& found) {
    // Emptied before it is lent to the callback: with `firstOnly`, leftovers would make the
    // callback turn every mesh away.
    found.clear();
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return;
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    Touching touching(mask, hitTriggers, firstOnly, true);
    touching.found.swap(found);
    touching.probe = &probe;
    world.contactTest(&probe, touching);
    touching.found.swap(found);
}

}  // namespace

bool PhysicsWorld::CheckSphere(Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return false;
    SyncIfStale();
    impl_->grid.OverlapSphere(centre, radius, mask, hitTriggers, impl_->found);
    // The grid still holds put-away colliders, so a key alone is no answer; Found has to confirm
    // that one is in the world.
    for (const std::uint64_t key : impl_->found) {
        if (impl_->Found(key)) return true;
    }
    if (impl_->meshes == 0) return false;
    // The grid has no meshes, so they need Bullet's contact test, run only when nothing simpler
    // was hit.
    MeshContacts(impl_->world, centre, radius, mask, hitTriggers, true, impl_->meshFound);
    return !impl_->meshFound.empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, mask, out, hitTriggers);
    return out;
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, std::vector<Collider*>& out,
                                bool hitTriggers) {
    out.clear();
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    SyncIfStale();
    impl_->grid.OverlapSphere(centre, radius, mask, hitTriggers, impl_->found);
    for (const std::uint64_t key : impl_->found) {
        if (Collider* c = impl_->Found(key)) out.push_back(c);
    }
    if (impl_->meshes > 0) {
        MeshContacts(impl_->world, centre, radius, mask, hitTriggers, false, impl_->meshFound);
        for (const btCollisionObject* object : impl_->meshFound) {
            if (Collider* c = ColliderOf(object)) out.push_back(c);
        }
    }
    // The grid's and Bullet's own orders are mixed at this point; sorting with Scene::Before gives
    // the caller one that depends on neither.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return Scene::Before(a, b); });
    return static_cast<int>(out.size());
}

}  // namespace engine
