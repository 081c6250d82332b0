#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The running engine's collision world. Without an engine: earth's gravity,
// changes ignored, and queries find nothing.
struct Physics {
    static Vec3 gravity();
    static void setGravity(Vec3 value);

    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask = kAllLayers,
                        RaycastHit* hit = nullptr);
    // Every hit along the ray, nearest first, into the caller's vector (cleared first).
    static int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                          std::vector<RaycastHit>& out);
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                           std::uint32_t mask = kAllLayers, RaycastHit* hit = nullptr);
    static bool CheckSphere(Vec3 centre, float radius, std::uint32_t mask = kAllLayers);
    static Vec3 ClosestPoint(const Collider& collider, Vec3 point);
    static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, std::uint32_t mask = kAllLayers);
    // Into the caller's vector (cleared first), allocating nothing once it is large enough.
    static int OverlapSphere(Vec3 centre, float radius, std::uint32_t mask, std::vector<Collider*>& out);
    static void SyncTransforms();
};

}  // namespace engine
