#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of its object's axes (0 x, 1 y, 2 z); `height` counts the caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Shape shape() const override { return Shape::Capsule; }
    Vec3 dimensions() const override;
};
ENGINE_COMPONENT(CapsuleCollider, center, isTrigger, radius, height, direction)

}  // namespace engine
