/*
 * Describes a box by its full edge lengths and gives the world half of each.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};

    Shape shape() const override { return Shape::Box; }
    Vec3 dimensions() const override { return size * 0.5f; }
};
ENGINE_COMPONENT(BoxCollider, center, isTrigger, size)

}  // namespace engine
