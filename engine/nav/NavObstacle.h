#pragma once

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavObstacleShape { Box, Cylinder };
ENGINE_ENUM(NavObstacleShape, Box, Cylinder)

// A run-time obstacle in world space. It cuts a hole in the mesh, widened by
// the agent radius like the built-in obstacle boxes.
struct NavObstacle {
    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};  // box
    float yawDegrees = 0.0f;  // box, turned about +Y
    float radius = 0.5f;  // cylinder
    float height = 1.0f;  // cylinder, centred on `center`

    friend bool operator==(const NavObstacle&, const NavObstacle&) = default;
};

// Names one run-time obstacle of a navigation system. Empty (0) when refused;
// reads as gone once the obstacle is removed.
struct NavObstacleHandle {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(const NavObstacleHandle&, const NavObstacleHandle&) = default;
};

}  // namespace engine
