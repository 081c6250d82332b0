#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static ground of any shape: triangles in the object's own axes, three
// indices into `vertices` each. It never moves with a rigid body; indices
// out of range and degenerate triangles are left out. Physics::ClosestPoint
// gives a mesh the point back unchanged.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    Shape shape() const override { return Shape::Mesh; }
    Vec3 dimensions() const override { return Vec3(1.0f); }
};
ENGINE_COMPONENT(MeshCollider, center, isTrigger, vertices, triangles)

}  // namespace engine
