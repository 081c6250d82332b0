#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <limits>
#include <memory>

namespace engine {

namespace {

// Grids beyond this many cells would take too long to build on a phone.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
constexpr int kMaxCrowdAgents = 4096;

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

NavBuildResult Fail(std::string why) {
    NavBuildResult result;
    result.error = std::move(why);
    return result;
}

// Recast's own area codes: 0 is "not walkable", so area N is stored as N + 1.
unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

std::string CheckSettings(const NavBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and height must be above zero";
    if (!positive(s.agentHeight)) return "agent height must be above zero";
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f) return "agent radius must not be negative";
    if (!std::isfinite(s.maxClimb) || s.maxClimb < 0.0f) return "max climb must not be negative";
    if (!std::isfinite(s.maxSlope) || s.maxSlope < 0.0f || s.maxSlope >= 90.0f) return "max slope must be in [0, 90)";
    if (s.maxAgents < 1 || s.maxAgents > kMaxCrowdAgents)
        return "max agents must be in 1.." + std::to_string(kMaxCrowdAgents);
    if (!positive(s.maxAgentRadius)) return "max agent radius must be above zero";
    const auto extent = [](const Vec3& e) {
        return std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z) && e.x >= 0.0f && e.y >= 0.0f && e.z >= 0.0f;
    };
    if (!extent(s.placementExtent) || !extent(s.destinationExtent)) return "search extents must not be negative";
    return {};
}

void MarkBox(rcContext& ctx, const NavBox& box, float below, unsigned char area, rcCompactHeightfield& chf) {
    const float radians = glm::radians(box.yawDegrees);
    const Vec3 axisX{std::cos(radians), 0.0f, -std::sin(radians)};
    const Vec3 axisZ{std::sin(radians), 0.0f, std::cos(radians)};
    float corners[12];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = box.center + axisX * (signs[i][0] * box.halfExtents.x) + axisZ * (signs[i][1] * box.halfExtents.z);
        corners[i * 3 + 0] = p.x;
        corners[i * 3 + 1] = p.y;
        corners[i * 3 + 2] = p.z;
    }
    const float bottom = box.center.y - box.halfExtents.y - below;
    const float top = box.center.y + box.halfExtents.y;
    rcMarkConvexPolyArea(&ctx, corners, 4, bottom, top, area, chf);
}

}  // namespace

NavBuildResult BuildNavMeshData(const NavBuildInput& input, std::vector<unsigned char>& data) {
    data.clear();
    const NavBuildSettings& s = input.settings;
    if (std::string why = CheckSettings(s); !why.empty()) return Fail(why);
    if (input.ground.empty()) return Fail("no ground triangles");

    std::vector<float> verts;
    std::vector<unsigned char> areas;
    verts.reserve(input.ground.size() * 9);
    areas.reserve(input.ground.size());
    const float minNormalY = std::cos(glm::radians(s.maxSlope));
    for (const NavTriangle& t : input.ground) {
        if (!Finite(t.a) || !Finite(t.b) || !Finite(t.c)) return Fail("a ground triangle has a non-finite corner");
        if (t.area < 0 || t.area >= kNavAreaCount) return Fail("a ground triangle has area " + std::to_string(t.area) +
                                                               ", outside 0.." + std::to_string(kNavAreaCount - 1));
        for (const Vec3* v : {&t.a, &t.b, &t.c}) verts.insert(verts.end(), {v->x, v->y, v->z});
        // Either winding counts; too steep a triangle is rasterised but not walkable.
        const Vec3 n = glm::cross(t.b - t.a, t.c - t.a);
        const float length = glm::length(n);
        const bool walkable = length > 0.0f && std::abs(n.y) / length >= minNormalY;
        areas.push_back(walkable ? RecastArea(t.area) : RC_NULL_AREA);
    }
    for (const NavBox& box : input.obstacles) {
        if (!Finite(box.center) || !Finite(box.halfExtents) || !std::isfinite(box.yawDegrees))
            return Fail("an obstacle box has a non-finite value");
        if (box.area != kNavNotWalkable && (box.area < 0 || box.area >= kNavAreaCount))
            return Fail("an obstacle box has area " + std::to_string(box.area));
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const int vertCount = static_cast<int>(verts.size() / 3);
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest ground
    const float spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs;
    const float spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
    if (static_cast<double>(spanX) * spanZ > static_cast<double>(kMaxGridCells))
        return Fail("the ground is too large for the cell size");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1) return Fail("the ground has no extent");

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory for the heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
        return Fail("could not rasterise the ground");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("could not build the compact heightfield");
    solid.reset();

    // Holes first, so the erosion keeps agents a radius away from them too.
    for (const NavBox& box : input.obstacles) {
        if (box.area == kNavNotWalkable) MarkBox(ctx, box, s.maxClimb + cfg.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("could not erode the walkable area");
    for (const NavBox& box : input.obstacles) {
        if (box.area != kNavNotWalkable) MarkBox(ctx, box, s.maxClimb + cfg.ch, RecastArea(box.area), *chf);
    }

    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("could not build regions");
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("could not build contours");
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return Fail("could not build polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("could not build the detail mesh");
    if (mesh->npolys == 0) return Fail("the ground has no walkable area left");
    if (mesh->nverts >= 0xffff) return Fail("too many vertices for one mesh");

    for (int i = 0; i < mesh->npolys; ++i) {
        const int area = mesh->areas[i] - 1;
        mesh->flags[i] = area >= 0 && area < kNavAreaCount ? static_cast<unsigned short>(1u << area) : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) return Fail("could not create the navigation mesh data");
    data.assign(bytes, bytes + size);
    dtFree(bytes);

    NavBuildResult result;
    result.ok = true;
    result.polygonCount = mesh->npolys;
    return result;
}

}  // namespace engine
