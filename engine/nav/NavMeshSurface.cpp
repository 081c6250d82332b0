/*
 * Gathers colliders from the running scene into a NavBuildInput and hands it to the navigation
 * system. Collect sorts each counted collider by its object's layer: ground gives triangles
 * through AddTopFace or AddMeshTriangles, obstacles become boxes through AddObstacle. Build passes
 * the result on, and Start calls Build when buildOnStart is set. Nothing is cached, so each build
 * reads the scene as it is then.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Upright within this much of the vertical, an object's boxes keep its turn.
constexpr float kUprightCosine = 0.999f;

// A name that matches no layer is logged and skipped, so the other names still count.
LayerMask MaskOf(const std::vector<std::string>& names, const std::string& owner) {
    LayerMask mask;
    for (const std::string& name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Error("navigation surface on '", owner, "': no layer is named '", name, "'");
            continue;
        }
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

Vec3 Abs(const Vec3& v) { return glm::abs(v); }
float Largest(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// A box collider's middle, turn and half size in the world.
struct WorldBox {
    Vec3 center;
    Quat rotation;
    Vec3 half;
};

// Abs keeps the half size positive when a mirrored object has a negative scale.
WorldBox BoxOf(const Collider& c) {
    const Transform& t = c.transform();
    return {t.TransformPoint(c.center), t.rotation(), Abs(c.dimensions() * t.lossyScale())};
}

// Takes the box's own +Y face, turned with the object, as two triangles sharing the diagonal from
// corner 0 to corner 2. A tilted box thus gives a sloped face, which the builder checks against
// the slope limit.
void AddTopFace(const Collider& c, NavBuildInput& out) {
    const WorldBox box = BoxOf(c);
    Vec3 corner[4];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        corner[i] = box.center + box.rotation * Vec3(signs[i][0] * box.half.x, box.half.y, signs[i][1] * box.half.z);
    out.ground.push_back({corner[0], corner[1], corner[2]});
    out.ground.push_back({corner[0], corner[2], corner[3]});
}

void AddMeshTriangles(const MeshCollider& mesh, NavBuildInput& out) {
    const Transform& t = mesh.transform();
    const int count = static_cast<int>(mesh.vertices.size());
    // One or two indices left over at the end are ignored, and a triangle that names a vertex
    // outside the list is dropped before at() would read it.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
        const auto at = [&](int v) { return t.TransformPoint(mesh.vertices[std::size_t(v)] + mesh.center); };
        out.ground.push_back({at(a), at(b), at(c)});
    }
}

// The corners of everything the collider covers, in the world.
std::vector<Vec3> CornersOf(const Collider& c) {
    const Transform& t = c.transform();
    std::vector<Vec3> corners;
    if (c.shape() == Collider::Shape::Mesh) {
        for (const Vec3& v : static_cast<const MeshCollider&>(c).vertices) corners.push_back(t.TransformPoint(v + c.center));
        return corners;
    }
    // Box half sizes scale per axis. Sphere and capsule use the largest scale instead, and the
    // capsule adds its straight part along the axis whose index is in d.z: d = (0.5, 1, 1) at
    // scale 1 gives a half size of (0.5, 1.5, 0.5).
    Vec3 half = c.dimensions() * t.lossyScale();
    if (c.shape() == Collider::Shape::Sphere) half = Vec3(c.dimensions().x * Largest(t.lossyScale()));
    if (c.shape() == Collider::Shape::Capsule) {
        const Vec3 d = c.dimensions();
        const float scale = Largest(t.lossyScale());
        half = Vec3(d.x * scale);
        half[static_cast<int>(d.z)] += d.y * scale;
    }
    const Vec3 centre = t.TransformPoint(c.center);
    // The three low bits of i pick the signs on x, y and z: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        corners.push_back(centre + t.rotation() * (sign * Abs(half)));
    }
    return corners;
}

void AddObstacle(const Collider& c, NavBuildInput& out) {
    const Transform& t = c.transform();
    // A cosine of 0.999 allows a tilt of about 2.5 degrees. Past that, or for a shape other than a
    // box, the obstacle becomes the axis-aligned box around its corners, with no yaw.
    const bool upright = glm::dot(t.up(), kUp) >= kUprightCosine;
    if (upright && c.shape() == Collider::Shape::Box) {
        const WorldBox box = BoxOf(c);
        const Vec3 forward = t.forward();
        out.obstacles.push_back({box.center, box.half, glm::degrees(Atan2(forward.x, forward.z))});
        return;
    }
    const std::vector<Vec3> corners = CornersOf(c);
    if (corners.empty()) return;
    Vec3 low = corners.front(), high = corners.front();
    for (const Vec3& p : corners) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    out.obstacles.push_back({(low + high) * 0.5f, (high - low) * 0.5f, 0.0f});
}

}  // namespace

NavBuildInput NavMeshSurface::Collect() const {
    NavBuildInput input;
    if (const NavMeshSettings* asset = settings.get()) input.settings = asset->build;
    const LayerMask ground = MaskOf(groundLayers, gameObject().name());
    const LayerMask obstacles = MaskOf(obstacleLayers, gameObject().name());
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine just the settings come back, and the builder then refuses the input for
    // having no ground.
    if (!engine) return input;
    for (const Collider* c : engine->scene().FindAll<Collider>(includeInactiveObjects)) {
        const bool counts = includeInactiveObjects ? c->enabled() : c->isActiveAndEnabled();
        if (!counts || c->destroyPending() || c->isTrigger) continue;
        const GameObject& object = c->gameObject();
        // Ground is tested first, so a layer in both lists counts as ground. A ground collider
        // that is neither box nor mesh adds nothing.
        if (ground.Contains(object.layer())) {
            if (c->shape() == Collider::Shape::Box) AddTopFace(*c, input);
            if (c->shape() == Collider::Shape::Mesh) AddMeshTriangles(static_cast<const MeshCollider&>(*c), input);
        } else if (obstacles.Contains(object.layer()) && !object.GetComponent<NavMeshObstacle>()) {
            AddObstacle(*c, input);
        }
    }
    return input;
}

NavBuildResult NavMeshSurface::Build() {
    Engine* engine = Engine::CurrentOrNull();
    NavigationSystem* nav = engine ? engine->Find<NavigationSystem>() : nullptr;
    if (!nav) return {false, 0, "no navigation system"};
    return nav->Build(Collect());
}

void NavMeshSurface::Start() {
    if (buildOnStart) Build();
}

}  // namespace engine
