/*
 * A ball-shaped collider with one radius, which it reports unchanged along all three axes as its
 * dimensions.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Shape shape() const override { return Shape::Sphere; }
    Vec3 dimensions() const override { return {radius, radius, radius}; }
};
ENGINE_COMPONENT(SphereCollider, center, isTrigger, radius)

}  // namespace engine
