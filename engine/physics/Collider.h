#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// A shape of its object in the collision world, on the object's layer. While
// the component is enabled on an active object, queries and contacts see it;
// disabling or destroying it takes it out of the world at once. Changes of
// its fields, its object's transform or layer reach the world at the next
// sync: every physics step, and queries sync when the frame has moved on.
class Collider : public Component {
public:
    Vec3 center{0.0f};  // in the object's own axes
    bool isTrigger = false;

    // The shape, in the object's own axes and scale.
    enum class Shape { Box, Sphere, Capsule, Mesh };
    virtual Shape shape() const = 0;
    // Half extents for a box; radius in x for a sphere; radius, half height and
    // axis for a capsule; 1 for a mesh (its triangles carry its size).
    virtual Vec3 dimensions() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
