/*
 * Keeps one obstacle on the navigation system in step with a component. Update is the driver: each
 * frame it compares the transform and fields with what was last applied and calls Apply when
 * something differs, while Withdraw takes the obstacle away. Apply adds or moves depending on
 * whether handle_ still names an obstacle, then records what it used for the next comparison.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

NavigationSystem* Navigation() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<NavigationSystem>() : nullptr;
}

// The turn about +Y of a rotation, in degrees.
float YawOf(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(Atan2(forward.x, forward.z));
}

}  // namespace

// Size, radius and height are taken as world units, without the object's scale.
NavObstacle NavMeshObstacle::WorldShape() const {
    const Transform& t = transform();
    NavObstacle o;
    o.shape = shape;
    o.center = t.TransformPoint(center);
    o.halfExtents = size * 0.5f;
    o.yawDegrees = YawOf(t.rotation());
    o.radius = radius;
    o.height = height;
    return o;
}

void NavMeshObstacle::Apply() {
    NavigationSystem* nav = Navigation();
    if (!nav) return;
    const NavObstacle o = WorldShape();
    if (nav->HasObstacle(handle_)) {
        if (!nav->MoveObstacle(handle_, o)) Withdraw();  // the fields went bad: no hole
    } else {
        handle_ = nav->AddObstacle(o);
    }
    // placedCenter_ is kept apart because placed_.center is already in world space and would
    // differ from the field after a mere move.
    placedAt_ = transform().position();
    placedRotation_ = transform().rotation();
    placed_ = o;
    placedCenter_ = center;
}

void NavMeshObstacle::Withdraw() {
    if (NavigationSystem* nav = Navigation()) nav->RemoveObstacle(handle_);
    handle_ = {};
}

void NavMeshObstacle::OnEnable() {
    if (carve) Apply();
}

void NavMeshObstacle::OnDisable() { Withdraw(); }

void NavMeshObstacle::Update() {
    if (!carve) {
        if (handle_) Withdraw();
        return;
    }
    const Transform& t = transform();
    const float threshold = std::isfinite(moveThreshold) ? std::max(moveThreshold, 0.0f) : 0.0f;
    // A turn counts at once, however small; the threshold is for position alone.
    const bool moved = glm::distance(t.position(), placedAt_) > threshold || t.rotation() != placedRotation_;
    // Changed fields are taken at once; only motion waits for the threshold.
    const bool edited = shape != placed_.shape || center != placedCenter_ || size * 0.5f != placed_.halfExtents ||
                        radius != placed_.radius || height != placed_.height;
    // An empty handle also leads to Apply, so an obstacle that was refused is tried again the next
    // frame.
    if (!handle_ || moved || edited) Apply();
}

}  // namespace engine
