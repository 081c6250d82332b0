/*
 * Measures the cylinder without its caps: radius 0.5 and height 2 give a half cylinder of 0.5.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

Vec3 CapsuleCollider::dimensions() const {
    const float r = std::max(radius, 0.0f);
    const float halfCylinder = std::max(height * 0.5f - r, 0.0f);
    return {r, halfCylinder, static_cast<float>(std::clamp(direction, 0, 2))};
}

}  // namespace engine
