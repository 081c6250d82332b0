/*
 * Forwards each call to the collision world of the current engine, looked up afresh every time, so
 * nothing here holds on to a world. Without one, setters and syncs do nothing, yes-or-no queries
 * answer false, and the others give a neutral value: earth's gravity, the point itself or an empty
 * result.
 */
#include "engine/physics/Physics.h"


namespace engine {

Vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity : PhysicsWorld::kEarthGravity;
}

// The value reaches Bullet at the world's next fixed step, not at once.
void Physics::setGravity(Vec3 value) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->gravity = value;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit* hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, maxDistance, mask, hit);
}

int Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                        std::vector<RaycastHit>& out) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // The world would clear the vector; without one it is done here, so no hits of an earlier
        // call remain.
        out.clear();
        return 0;
    }
    return world->RaycastAll(origin, direction, maxDistance, mask, out);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::uint32_t mask,
                         RaycastHit* hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->SphereCast(origin, radius, direction, maxDistance, mask, hit);
}

Vec3 Physics::ClosestPoint(const Collider& collider, Vec3 point) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->ClosestPoint(collider, point) : point;
}

bool Physics::CheckSphere(Vec3 centre, float radius, std::uint32_t mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->CheckSphere(centre, radius, mask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, std::uint32_t mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapSphere(centre, radius, mask) : std::vector<Collider*>{};
}

int Physics::OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, std::vector<Collider*>& out) {
    // Cleared before the world is looked up, so the 0 returned without one comes with an empty
    // vector.
    out.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapSphere(centre, radius, mask, out) : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
