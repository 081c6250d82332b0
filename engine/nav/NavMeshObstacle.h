#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Cuts its shape out of the engine's navigation mesh while active and enabled
// (and carving); disabled or destroyed, the ground comes back. The shape sits
// at `center` in the object's space, turned with the object about +Y, and
// follows it once it has moved more than moveThreshold from where it was cut.
// Field changes are taken each frame, in the update phase.
class NavMeshObstacle : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // box, full size
    float radius = 0.5f;  // cylinder
    float height = 1.0f;  // cylinder
    bool carve = true;  // without it the mesh is left as it is
    float moveThreshold = 0.1f;

    // The obstacle on the navigation system; empty while not cut.
    NavObstacleHandle handle() const { return handle_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    NavObstacle WorldShape() const;
    void Apply();
    void Withdraw();

    NavObstacleHandle handle_;
    Vec3 placedAt_{0.0f};  // the object's position when last cut
    Quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    NavObstacle placed_;  // the world shape as last given
    Vec3 placedCenter_{0.0f};
};
ENGINE_COMPONENT(NavMeshObstacle, shape, center, size, radius, height, carve, moveThreshold)

}  // namespace engine
