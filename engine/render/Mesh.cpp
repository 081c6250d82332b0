/*
 * Builds the built-in shapes in code and hands them out by name. Flat faces go through AddQuad and
 * AddDisc, sloping or curved ones through AddSide and Rounded, and each helper appends to the mesh
 * it is given. Indices are therefore offset by the number of vertices already there. BuiltInMesh
 * makes all shapes on its first call, and callers then share the same objects.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <map>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSides = 16;

void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Taken before the corners are added: for a cube's second face it is 4, giving indices 4, 5,
    // 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Corners are expected in the order bottom left, bottom right, top right, top left; v is 0 at
    // the top, like picture rows.
    const Vec2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int corner = 0;
    for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, normal, uvs[corner++]});
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

MeshData Quad() {
    MeshData m;
    // Seen from -Z: the picture's left edge at -X, its top at +Y.
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

Vec3 Around(int i, float radius, float y) {
    // Step 0 points along +Z and step 4 of 16 along +X. Step 16 comes back to the start, which
    // closes a ring.
    const float a = 2.0f * kPi * float(i) / kSides;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void AddDisc(MeshData& m, float y, float radius, bool up) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    for (int i = 0; i < kSides; ++i) {
        const Vec3 p = Around(i, radius, y);
        // Maps -radius to 0 and +radius to 1, so the radius must not be zero.
        m.vertices.push_back({p, normal, Vec2{0.5f + p.x / (2.0f * radius), 0.5f + p.z / (2.0f * radius)}});
    }
    for (int i = 0; i < kSides; ++i) {
        // The modulo joins the last rim point to the first: for i = 15, b is centre + 1 again.
        const std::uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % kSides;
        if (up) {
            m.indices.insert(m.indices.end(), {centre, a, b});
        } else {
            m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
}

// A ring of smooth side faces between two heights and radii.
void AddSide(MeshData& m, float y0, float r0, float y1, float r1) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The upward tilt of the normal: 0 for the cylinder, 0.5 for the cone, whose radius shrinks by
    // 0.5 over a height of 1. The two heights must differ.
    const float slope = (r0 - r1) / (y1 - y0);
    // One column more than there are sides: the first and last share a place but need u = 0 and u
    // = 1.
    for (int i = 0; i <= kSides; ++i) {
        const Vec3 out = Around(i, 1.0f, 0.0f);
        const Vec3 normal = glm::normalize(Vec3{out.x, slope, out.z});
        const float u = float(i) / kSides;
        m.vertices.push_back({Around(i, r0, y0), normal, {u, 1.0f}});
        m.vertices.push_back({Around(i, r1, y1), normal, {u, 0.0f}});
    }
    for (int i = 0; i < kSides; ++i) {
        // Each column holds a bottom and a top vertex, so bottoms are even offsets and tops odd.
        // At the cone's tip the tops coincide and the second triangle has no area.
        const std::uint32_t a = base + 2 * i;
        m.indices.insert(m.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

MeshData Cylinder() {
    MeshData m;
    AddSide(m, -0.5f, 0.5f, 0.5f, 0.5f);
    AddDisc(m, 0.5f, 0.5f, true);
    AddDisc(m, -0.5f, 0.5f, false);
    return m;
}

MeshData Cone() {
    MeshData m;
    AddSide(m, -0.5f, 0.5f, 0.5f, 0.0f);
    AddDisc(m, -0.5f, 0.5f, false);
    return m;
}

// Latitude rings from the bottom pole to the top one; the lower half is moved
// down and the upper half up by `halfHeight`, joined by a straight band.
MeshData Rounded(float radius, float halfHeight) {
    MeshData m;
    constexpr int kRings = 12;
    int rings = 0;
    for (int r = 0; r <= kRings; ++r) {
        // Runs from -90 degrees at r = 0 through 0 at r = 6 to +90 at r = 12.
        const float phi = kPi * float(r) / kRings - kPi / 2.0f;
        // The equator is laid twice, once lowered and once raised, which makes 14 rings from 13
        // steps. For the sphere both lie in the same place and the band between them has no area.
        const int copies = r == kRings / 2 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            const float lift = (r < kRings / 2 || (r == kRings / 2 && c == 0)) ? -halfHeight : halfHeight;
            for (int i = 0; i <= kSides; ++i) {
                // This has length 1, so it serves as the normal as well as the offset from the
                // centre.
                const Vec3 dir = Around(i, std::cos(phi), std::sin(phi));
                m.vertices.push_back(
                    {dir * radius + Vec3{0, lift, 0}, dir, {float(i) / kSides, 1.0f - float(r) / kRings}});
            }
            ++rings;
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int i = 0; i < kSides; ++i) {
            // Here b is the same column one ring up; with 17 vertices in a ring, vertex 0 pairs
            // with 17.
            const std::uint32_t a = r * (kSides + 1) + i, b = a + kSides + 1;
            m.indices.insert(m.indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    }
    return m;
}

}  // namespace

const MeshData* BuiltInMesh(std::string_view name) {
    // The map is never changed after this, so a shape's address stays fixed and can be compared to
    // tell shapes apart.
    static const std::map<std::string, MeshData, std::less<>> meshes = {
        {"Cube", Cube()},
        {"Plane", Plane()},
        {"Quad", Quad()},
        {"Cylinder", Cylinder()},
        {"Cone", Cone()},
        {"Sphere", Rounded(0.5f, 0.0f)},
        {"Capsule", Rounded(0.5f, 0.5f)},
    };
    const auto found = meshes.find(name);
    return found == meshes.end() ? nullptr : &found->second;
}

}  // namespace engine
