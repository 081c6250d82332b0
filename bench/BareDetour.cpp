/*
 * Turns a level's triangles and boxes into a navigation mesh with direct Recast calls and runs a
 * DetourCrowd on it. BareCrowdMesh voxelises, carves and polygonises the level and returns the
 * tile as bytes; the BareCrowd constructor gives Detour a copy, sets up the query and the crowd on
 * that mesh, and places the agents. After that, targets are set, Update moves the crowd and
 * Position reads where the agents are. Callers name an agent by its place in the agents list, not
 * by Detour's index.
 */
#include "bench/BareDetour.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace bench {

using engine::Vec3;

std::vector<unsigned char> BareCrowdMesh(const engine::NavBuildInput& level) {
    const engine::NavBuildSettings& s = level.settings;
    std::vector<float> verts;
    for (const engine::NavTriangle& t : level.ground)
        for (const Vec3* v : {&t.a, &t.b, &t.c}) verts.insert(verts.end(), {v->x, v->y, v->z});
    const int triangles = int(level.ground.size());
    std::vector<int> indices(std::size_t(triangles) * 3);
    // Triangles share no vertices, so the indices simply count up: triangle 2 uses 6, 7 and 8.
    for (int i = 0; i < triangles * 3; ++i) indices[std::size_t(i)] = i;
    // Flat ground, walkable whichever way its triangles wind.
    std::vector<unsigned char> areas(std::size_t(triangles), RC_WALKABLE_AREA);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast takes these in whole cells. Height and radius round up so clearance is not
    // understated, and climb rounds down so no higher step is let through; a 0.4 radius on 0.2
    // cells gives 2.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: 64 cells of 0.2 by 0.2 m are 2.56 square metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), int(verts.size() / 3), cfg.bmin, cfg.bmax);
    // The bounds come from the ground alone, and flat ground has no height, so the top is raised
    // to leave room for an agent.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    std::vector<unsigned char> out;
    // All five are allocated up front and freed together at the end, so a failure at any stage
    // still reaches the frees; ok keeps later stages off unfinished data.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    bool ok = rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts.data(), int(verts.size() / 3), indices.data(), areas.data(), triangles,
                                   *solid, cfg.walkableClimb);
    if (ok) {
        // This filter can make spans walkable again, so it runs before the ledge and clearance
        // filters, which may still reject them.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    }
    if (ok) {
        for (const engine::NavBox& box : level.obstacles) {
            const float yaw = glm::radians(box.yawDegrees);
            // The box's own x and z axes turned about the vertical; at a yaw of 90 degrees ax is
            // (0, 0, -1) and az is (1, 0, 0).
            const Vec3 ax{std::cos(yaw), 0.0f, -std::sin(yaw)}, az{std::sin(yaw), 0.0f, std::cos(yaw)};
            float corners[12];
            // The corners go round the outline in order, as the polygon test needs; a crossed
            // order would not describe the box.
            const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) {
                const Vec3 p =
                    box.center + ax * (signs[i][0] * box.halfExtents.x) + az * (signs[i][1] * box.halfExtents.z);
                std::memcpy(&corners[i * 3], &p.x, sizeof(float) * 3);
            }
            // The cut starts a climb and one cell below the box, so floor that voxelising placed
            // slightly under its base is removed too.
            rcMarkConvexPolyArea(&ctx, corners, 4, box.center.y - box.halfExtents.y - s.maxClimb - cfg.ch,
                                 box.center.y + box.halfExtents.y, RC_NULL_AREA, *chf);
        }
        // Erosion comes after the boxes are cut so that the agent radius is also kept clear around
        // them. Each later call reads the result of the one before, and the chain stops at the
        // first failure.
        ok = rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
             rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
             rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) &&
             rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    }
    if (ok) {
        // A query filter accepts a polygon only if its flags share a bit with the include mask, so
        // walkable polygons need a nonzero flag.
        for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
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
        // Detour wants these in world units, unlike the cell counts in cfg.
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
        if (dtCreateNavMeshData(&params, &bytes, &size)) {
            // The bytes come from Detour's allocator, so they are copied out and released with
            // dtFree.
            out.assign(bytes, bytes + size);
            dtFree(bytes);
        }
    }
    rcFreePolyMeshDetail(detail);
    rcFreePolyMesh(mesh);
    rcFreeContourSet(contours);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(solid);
    return out;
}

struct BareCrowd::Impl {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    engine::NavBuildSettings settings;
    std::vector<int> agents;

    ~Impl() {
        // The crowd and the query point into the mesh, so the mesh goes last.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // Returns 0 when no polygon lies within destinationExtent of the point.
    dtPolyRef Nearest(const Vec3& point, float* nearest) const {
        dtPolyRef ref = 0;
        query->findNearestPoly(&point.x, &settings.destinationExtent.x, crowd->getFilter(0), &ref, nearest);
        return ref;
    }
};

BareCrowd::BareCrowd(const engine::NavBuildInput& level, const std::vector<Vec3>& starts)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.settings = level.settings;
    const std::vector<unsigned char> data = BareCrowdMesh(level);
    if (data.empty()) {
        error_ = "the level did not build";
        return;
    }
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which releases it with dtFree, so it must
    // come from dtAlloc and not be the vector's own memory.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    std::memcpy(bytes, data.data(), data.size());
    if (dtStatusFailed(m.mesh->init(bytes, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(bytes);
        error_ = "detour did not load the mesh";
        return;
    }
    if (dtStatusFailed(m.query->init(m.mesh, 2048)) ||
        !m.crowd->init(m.settings.maxAgents, m.settings.maxAgentRadius, m.mesh)) {
        error_ = "detour did not set up";
        return;
    }
    // Lets through every flag bit, including the 1 that BareCrowdMesh gives walkable polygons.
    m.crowd->getEditableFilter(0)->setIncludeFlags(0xFFFF);
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    // With a radius of 0.4 this is 4.8, and the path optimisation range below is 12.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    for (const Vec3& at : starts) {
        dtPolyRef ref = 0;
        float nearest[3];
        m.query->findNearestPoly(&at.x, &m.settings.placementExtent.x, m.crowd->getFilter(0), &ref, nearest);
        // A start with no polygon within placementExtent gets no agent, so later agents move up:
        // if the second of three starts is dropped, agent 1 stands at the third.
        if (ref) m.agents.push_back(m.crowd->addAgent(nearest, &p));
    }
}

BareCrowd::~BareCrowd() = default;

int BareCrowd::agentCount() const { return int(impl_->agents.size()); }

int BareCrowd::polygonCount() const {
    const dtNavMesh* mesh = impl_->mesh;
    // The whole mesh is one tile, so its polygon count is the total; with no tile loaded the
    // answer is 0.
    const dtMeshTile* tile = mesh->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

void BareCrowd::SetTarget(const Vec3& target) {
    Impl& m = *impl_;
    float nearest[3];
    const dtPolyRef ref = m.Nearest(target, nearest);
    for (const int agent : m.agents) m.crowd->requestMoveTarget(agent, ref, nearest);
}

void BareCrowd::SetTargets(const std::vector<Vec3>& targets) {
    Impl& m = *impl_;
    // NaN equals nothing, so the first target is always looked up.
    Vec3 last(NAN);
    dtPolyRef ref = 0;
    float nearest[3] = {};
    // The shorter list sets the limit; agents beyond the targets are sent no new request.
    for (std::size_t i = 0; i < m.agents.size() && i < targets.size(); ++i) {
        // Only neighbouring equal targets share a lookup: A, A, B, A makes three.
        if (targets[i] != last) {
            ref = m.Nearest(targets[i], nearest);
            last = targets[i];
        }
        m.crowd->requestMoveTarget(m.agents[i], ref, nearest);
    }
}

void BareCrowd::Update(float dt) { impl_->crowd->update(dt, nullptr); }

Vec3 BareCrowd::Position(int agent) const {
    // The agent number must be below agentCount(), since it indexes the agents list directly.
    const float* p = impl_->crowd->getAgent(impl_->agents[std::size_t(agent)])->npos;
    return {p[0], p[1], p[2]};
}

}  // namespace bench
