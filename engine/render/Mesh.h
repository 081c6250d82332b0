#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv{0.0f};  // texture coordinates, 0..1 across each face or around the shape
};

// Triangles with flat or smooth normals, counter-clockwise from outside.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool empty() const { return indices.empty(); }
};

// The built-in shapes, each about one unit across and centred on the origin
// (the plane lies in XZ, facing up): "Cube", "Plane", "Quad" (XY, facing -Z),
// "Cylinder", "Cone" (tip up), "Sphere", "Capsule" (two units tall). Null for
// any other name.
const MeshData* BuiltInMesh(std::string_view name);

}  // namespace engine
