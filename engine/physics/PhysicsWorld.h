#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Collider;
class Rigidbody;
struct DebugLine;

// Every layer.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// The collision world of one engine. Layer masks have bit n set for layer n.
// Queries skip triggers unless asked for them.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr Vec3 kEarthGravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    // The running engine's world; null without one.
    static PhysicsWorld* Current();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity = kEarthGravity;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // A rigid body was enabled or disabled: its object's colliders change hands.
    void BodyChanged(Rigidbody& body);
    std::size_t colliderCount() const;
    // Pairs touching at the last step: a trigger and what is in it; two solid colliders.
    std::size_t triggerContactCount() const;
    std::size_t collisionCount() const;

    // The nearest collider the ray meets within `maxDistance` (a direction of
    // length zero meets nothing).
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit* hit = nullptr,
                 bool hitTriggers = false);
    // Every collider the ray meets within `maxDistance`, nearest first, into
    // `out` (cleared first); returns how many.
    int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, std::vector<RaycastHit>& out,
                   bool hitTriggers = false);
    // The nearest collider a sphere of `radius` moving along the ray meets.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::uint32_t mask,
                    RaycastHit* hit = nullptr, bool hitTriggers = false);
    bool CheckSphere(Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers = false);
    // The point of the collider nearest `point`: `point` itself when it is
    // inside, or when the collider is not in the world.
    Vec3 ClosestPoint(const Collider& collider, Vec3 point);
    // The colliders touching the sphere, in their objects' creation order
    // (then component order), each once.
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, bool hitTriggers = false);
    // The same into `out` (cleared first), so a caller that keeps the vector
    // asks again without allocating; returns how many were found.
    int OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, std::vector<Collider*>& out,
                      bool hitTriggers = false);
    // Brings every collider's place, shape and layer into the world now.
    void SyncTransforms();
    // The outline of every collider: solid ones green, triggers yellow, bodies orange.
    void AddDebugLines(std::vector<DebugLine>& out);

    // Syncs, steps the bodies, moves their objects, then tells the objects of
    // new collisions and of trigger contacts (PhysicsEventReceiver.h).
    void OnFixedStep(Engine& engine) override;

private:
    void SyncIfStale();
    void UpdateTriggers();
    void UpdateCollisions();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
