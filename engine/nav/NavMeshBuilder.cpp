/*
 * Turns ground triangles and obstacle boxes into packed walkable layers for a grid of square
 * tiles. BuildNavTileLayers checks the input, flattens the triangles into a GroundSoup, works out
 * one rcConfig for the whole grid and then runs BuildTile over the tiles row by row. BuildTile
 * takes the triangles near its tile through Recast: rasterise, filter, cut holes, erode, mark
 * areas, split into layers. The layers are packed with NavLayerCodec, the codec NavigationSystem
 * later gives its tile cache. No state is kept between calls, and a failure in one tile throws
 * away the tiles before it.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nav/NavLayerCodec.h"
#include "engine/nav/TileBits.h"

namespace engine {

namespace {

// Grids beyond this many cells would take too long to build on a phone.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
constexpr int kMaxCrowdAgents = 4096;
constexpr int kMinTileSize = 16;
constexpr int kMaxTileSize = 128;  // a layer's side must fit in a byte with its border
constexpr int kMaxObstacles = 4096;
constexpr float kMaxEdgeError = 5.0f;
// Tile and polygon numbers share the 22 bits of a polygon reference Detour gives them.
constexpr int kMaxTileBits = 14;

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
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

// Returns the first broken rule as text, or an empty string when the settings pass. It runs before
// the settings are used, since the code after it divides by the cell size and height. The finite
// tests matter because a NaN would slip through a plain comparison such as v < 0.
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
    if (s.tileSize < kMinTileSize || s.tileSize > kMaxTileSize)
        return "tile size must be in " + std::to_string(kMinTileSize) + ".." + std::to_string(kMaxTileSize) + " cells";
    if (s.maxObstacles < 0 || s.maxObstacles > kMaxObstacles)
        return "max obstacles must be in 0.." + std::to_string(kMaxObstacles);
    if (!std::isfinite(s.maxEdgeError) || s.maxEdgeError < 0.0f || s.maxEdgeError > kMaxEdgeError)
        return "max edge error must be in 0.." + std::to_string(int(kMaxEdgeError)) + " cells";
    return {};
}

// Marks the cells under a box turned about +Y with an area. The four corners come from the two
// turned axes: a yaw of 90 gives axisX (0, 0, -1) and axisZ (1, 0, 0), so half extents of 4 by 1
// cover 1 by 4 in x and z. Spans that are already unwalkable stay so.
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
    // Reaching below lets a box that stands slightly above the voxelised ground still mark it.
    // With centre y 1, half height 1 and below 0.6 the range is -0.6 to 2.
    const float bottom = box.center.y - box.halfExtents.y - below;
    const float top = box.center.y + box.halfExtents.y;
    rcMarkConvexPolyArea(&ctx, corners, 4, bottom, top, area, chf);
}

// Triangle i owns vertices i * 3 to i * 3 + 2, areas[i] and the four floats from bounds[i * 4]. No
// vertices are shared, so the three arrays must grow together.
struct GroundSoup {
    std::vector<float> verts;
    std::vector<unsigned char> areas;  // per triangle
    std::vector<float> bounds;         // per triangle: min x, min z, max x, max z
};

// Voxelises the ground overlapping one tile (with its border) and appends the
// tile's packed layers. False on a Recast failure.
bool BuildTile(rcContext& ctx, const NavBuildInput& input, const GroundSoup& soup, const rcConfig& cfg, int tx,
               int tz, NavTileLayers& out) {
    const NavBuildSettings& s = input.settings;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile is widened by the border on each side in x and z. With 64 cells of 0.25 and a
    // border of 5 cells, tile 1 runs from 16 - 1.25 = 14.75 to 32 + 1.25 = 33.25 past the origin,
    // which is the 74 cells of cfg.width.
    float bmin[3] = {cfg.bmin[0] + static_cast<float>(tx) * tileWorld - border, cfg.bmin[1],
                     cfg.bmin[2] + static_cast<float>(tz) * tileWorld - border};
    float bmax[3] = {cfg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border, cfg.bmax[1],
                     cfg.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border};

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const int triCount = static_cast<int>(soup.areas.size());
    for (int i = 0; i < triCount; ++i) {
        const float* b = &soup.bounds[static_cast<std::size_t>(i) * 4];
        if (b[0] > bmax[0] || b[2] < bmin[0] || b[1] > bmax[2] || b[3] < bmin[2]) continue;
        tris.insert(tris.end(), {i * 3, i * 3 + 1, i * 3 + 2});
        areas.push_back(soup.areas[static_cast<std::size_t>(i)]);
    }
    if (areas.empty()) return true;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch)) return false;
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return false;
    // The order counts. The first filter turns low unwalkable steps walkable again, and the next
    // two then take away ledges and spots without headroom. Run last, it could bring back spans
    // the others had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    solid.reset();

    // Holes first, so the erosion keeps agents a radius away from them too.
    for (const NavBox& box : input.obstacles) {
        if (box.area == kNavNotWalkable) MarkBox(ctx, box, s.maxClimb + cfg.ch, RC_NULL_AREA, *chf);
    }
    // Erosion keeps an agent's centre a radius away from unwalkable ground, so paths can treat the
    // agent as a point. The boxes that change the kind of ground are marked after it and so keep
    // their full size.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    for (const NavBox& box : input.obstacles) {
        if (box.area != kNavNotWalkable) MarkBox(ctx, box, s.maxClimb + cfg.ch, RecastArea(box.area), *chf);
    }

    RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) return false;
    // NavigationSystem reserves kNavMaxLayersPerTile slots per tile, so layers past that count are
    // left out.
    const int count = std::min(layers->nlayers, kNavMaxLayersPerTile);
    for (int i = 0; i < count; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        // The layer no longer has the border, so its sides are at most kMaxTileSize, 128, and fit
        // in a byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&NavLayerCodec(), &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &size)))
            return false;
        // The packed bytes come from Detour's allocator, so they are copied into a vector and
        // handed back with dtFree.
        out.layers.emplace_back(data, data + size);
        dtFree(data);
    }
    return true;
}

}  // namespace

NavBuildResult BuildNavTileLayers(const NavBuildInput& input, NavTileLayers& out) {
    out = NavTileLayers{};
    const NavBuildSettings& s = input.settings;
    if (std::string why = CheckSettings(s); !why.empty()) return Fail(why);
    if (input.ground.empty()) return Fail("no ground triangles");

    GroundSoup soup;
    soup.verts.reserve(input.ground.size() * 9);
    soup.areas.reserve(input.ground.size());
    soup.bounds.reserve(input.ground.size() * 4);
    // A triangle is walkable when the y of its unit normal is at least the cosine of the slope.
    // For a limit of 45 degrees that is about 0.707, so a 60 degree slope, with 0.5, is refused.
    const float minNormalY = std::cos(glm::radians(s.maxSlope));
    for (const NavTriangle& t : input.ground) {
        if (!Finite(t.a) || !Finite(t.b) || !Finite(t.c)) return Fail("a ground triangle has a non-finite corner");
        if (t.area < 0 || t.area >= kNavAreaCount) return Fail("a ground triangle has area " + std::to_string(t.area) +
                                                               ", outside 0.." + std::to_string(kNavAreaCount - 1));
        for (const Vec3* v : {&t.a, &t.b, &t.c}) soup.verts.insert(soup.verts.end(), {v->x, v->y, v->z});
        soup.bounds.insert(soup.bounds.end(), {std::min({t.a.x, t.b.x, t.c.x}), std::min({t.a.z, t.b.z, t.c.z}),
                                               std::max({t.a.x, t.b.x, t.c.x}), std::max({t.a.z, t.b.z, t.c.z})});
        // Either winding counts; too steep a triangle is rasterised but not walkable.
        const Vec3 n = glm::cross(t.b - t.a, t.c - t.a);
        const float length = glm::length(n);
        const bool walkable = length > 0.0f && std::abs(n.y) / length >= minNormalY;
        soup.areas.push_back(walkable ? RecastArea(t.area) : RC_NULL_AREA);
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
    // Each rounds to the strict side: height and radius up, climb down. A height of 1.7 in cells
    // of 0.2 is 8.5 and becomes 9, a climb of 0.5 is 2.5 and becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.tileSize = s.tileSize;
    // The border must be wider than the erosion, so that what lies just over the tile's edge
    // shapes its walkable cells the same way as it does in the neighbour.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // With a tile size of 128 a radius of 60 cells gives 128 + 2 * 63 = 254 and passes; 61 gives
    // 256 and fails.
    if (cfg.width > 255) return Fail("the agent radius is too wide for the cell size");
    const int vertCount = static_cast<int>(soup.verts.size() / 3);
    rcCalcBounds(soup.verts.data(), vertCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest ground
    const float spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs;
    const float spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
    // Compared in double while the spans are still floats, before they become int cell counts. At
    // a cell size of 0.25 the limit is a square ground 1024 units on a side.
    if (static_cast<double>(spanX) * spanZ > static_cast<double>(kMaxGridCells))
        return Fail("the ground is too large for the cell size");
    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
    if (gridWidth < 1 || gridHeight < 1) return Fail("the ground has no extent");
    // Rounded up, so a last, partly filled tile counts: 130 cells in tiles of 64 make 3.
    const int tilesX = (gridWidth + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridHeight + cfg.tileSize - 1) / cfg.tileSize;
    if (TileBitsFor(tilesX * tilesZ) > kMaxTileBits) return Fail("too many tiles: raise the tile size");

    rcContext ctx(false);
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            if (!BuildTile(ctx, input, soup, cfg, tx, tz, out)) {
                out = NavTileLayers{};
                return Fail("could not voxelise the ground");
            }
        }
    }
    if (out.layers.empty()) return Fail("the ground has no walkable area left");
    out.origin = Vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]);
    out.tilesX = tilesX;
    out.tilesZ = tilesZ;
    out.tileCells = cfg.tileSize;
    NavBuildResult result;
    result.ok = true;
    return result;
}

}  // namespace engine
