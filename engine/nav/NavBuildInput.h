#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

// Areas are numbered 0..15; an agent's or a query's area mask has bit N set
// for each area N it may use.
inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavDefaultArea = 0;
inline constexpr int kNavAllAreas = 0xFFFF;
// An obstacle of this area cuts a hole in the mesh.
inline constexpr int kNavNotWalkable = -1;

// A ground triangle in world space, either winding.
struct NavTriangle {
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    Vec3 c{0.0f};
    int area = kNavDefaultArea;
};

// A box in world space, turned about +Y by `yawDegrees`. Not walkable: the
// ground under and in it becomes a hole, widened by the agent radius. Any other
// area: the walkable ground inside it takes that area.
struct NavBox {
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};
    float yawDegrees = 0.0f;
    int area = kNavNotWalkable;
};

struct NavBuildInput {
    std::vector<NavTriangle> ground;
    std::vector<NavBox> obstacles;
    NavBuildSettings settings;
};

struct NavBuildResult {
    bool ok = false;
    int polygonCount = 0;
    std::string error;  // why the build failed; empty on success
};

}  // namespace engine
