/*
 * Runs the navigation mesh, its run-time obstacles and the agents that walk on it. Build packs the
 * input into tiles, fills a new Impl and swaps it in once nothing can fail any more. OnUpdate then
 * drives a frame in a fixed order: obstacle changes reach the mesh, changed agent settings reach
 * the crowd, the crowd steps, lost agents are recovered, and Follow copies the results to the
 * transforms. Agents stay in agents_ whether or not they stand on the mesh; crowdIndex_ is -1
 * while they do not. Crowd indices, filters and polygon references belong to one Impl.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/DebugLines.h"
#include "engine/nav/NavLayerCodec.h"
#include "engine/nav/TileBits.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/core/TimeState.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr int kMaxQueryNodes = 2048;
// dtCrowd slows agents to a crawl right at the goal; this close counts as there.
constexpr float kArrivalTolerance = 0.05f;
constexpr int kRandomPointAttempts = 16;
// Tiles rebuilt for obstacle changes in one frame; the rest wait for the next.
constexpr int kMaxTileRebuildsPerFrame = 16;
constexpr std::uint32_t kMaxObstacleSlots = 0xFFFE;
// Tile and polygon numbers share these bits of a polygon reference.
constexpr int kTileAndPolyBits = 22;

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 ToVec3(const float* p) { return Vec3(p[0], p[1], p[2]); }
// Turns NaN, infinity and values under the floor into least, so a bad field on an agent does not
// reach the crowd.
float Sane(float v, float least) { return std::isfinite(v) ? std::max(v, least) : least; }

// Detour draws random numbers through a plain function; this points it at the
// engine's source for the length of one query.
thread_local RandomSource* navRandomSource = nullptr;
float NavRandomValue() { return navRandomSource ? navRandomSource->Value() : 0.0f; }

// The gate for AddObstacle and MoveObstacle: a shape with a flat or non-finite side is refused. Of
// the sizes, just those its shape uses are looked at.
bool Usable(const NavObstacle& o) {
    if (!IsFinite(o.center) || !std::isfinite(o.yawDegrees)) return false;
    if (o.shape == NavObstacleShape::Box) {
        return IsFinite(o.halfExtents) && o.halfExtents.x > 0.0f && o.halfExtents.y > 0.0f && o.halfExtents.z > 0.0f;
    }
    return std::isfinite(o.radius) && std::isfinite(o.height) && o.radius > 0.0f && o.height > 0.0f;
}

// Rebuilt tiles take each polygon's flags from its area, as a built mesh does.
struct AreaFlags final : dtTileCacheMeshProcess {
    // Undoes the builder's area + 1. Area 2 is stored as 3, comes back as 2 and gets flag 1 << 2 =
    // 4, the bit an agent's area mask is tested against. An area out of range gets no flags, and
    // the filters then refuse the polygon.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            const int area = polyAreas[i] - 1;
            polyFlags[i] = area >= 0 && area < kNavAreaCount ? static_cast<unsigned short>(1u << area) : 0;
        }
    }
};

// One entry per handle index. shape, used and enabled are what is wanted; ref, dirty and moved
// tell how far the tile cache has followed. Sync closes the gap, over several frames if it must.
struct ObstacleSlot {
    NavObstacle shape;
    dtObstacleRef ref = 0;  // in the tile cache
    std::uint16_t generation = 1;
    bool used = false;
    bool enabled = false;
    bool dirty = false;   // the tile cache does not match yet
    bool moved = false;   // the shape in the tile cache is out of date
};

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavigationSystem::Impl {
    NavBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtTileCache* tileCache = nullptr;
    // The tile cache keeps pointers to tileAlloc and areaFlags, so an Impl must stay at one
    // address after init. Build hands over the unique_ptr and does not move the object itself.
    dtTileCacheAlloc tileAlloc;
    AreaFlags areaFlags;
    int polygons = 0;
    std::vector<ObstacleSlot> obstacles;
    std::vector<std::uint32_t> freeObstacles;
    std::vector<dtObstacleRef> removals;  // of removed obstacles, for when the cache's queue has room
    bool obstaclesDirty = false;
    bool obstaclesFullReported = false;
    bool obstacleTooWideReported = false;
    // The area mask of each of the crowd's query filters; filter 0 takes every area.
    unsigned short filterMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    int filterCount = 0;
    bool filtersFullReported = false;
    bool crowdFullReported = false;
    std::vector<Ref<NavMeshAgent>> slots;  // by crowd index
    // The last destination looked up: a crowd chasing one target asks the
    // same question once per agent. Forgotten whenever a tile changes.
    struct Lookup {
        Vec3 point{0.0f};
        const dtQueryFilter* filter = nullptr;
        dtPolyRef ref = 0;
        Vec3 found{0.0f};
    } lastDestination;

    ~Impl() { Release(); }

    // The crowd and the query point into the mesh and so go before it.
    void Release() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(tileCache);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        tileCache = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
        filterCount = 0;
        slots.clear();
    }

    // Finds the crowd filter for an area mask, or sets up the next free one. Filters are not given
    // back, so the table fills with the number of different masks seen since the last Build; once
    // it is full, a new mask falls back to filter 0. Needs a crowd.
    int FilterFor(int areaMask) {
        const auto mask = static_cast<unsigned short>(areaMask & kNavAllAreas);
        for (int i = 0; i < filterCount; ++i) {
            if (filterMasks[i] == mask) return i;
        }
        if (filterCount < 0 || filterCount >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            if (!filtersFullReported) {
                Log::Warning("navigation: more than ", DT_CROWD_MAX_QUERY_FILTER_TYPE,
                             " different agent area masks; the rest use every area");
                filtersFullReported = true;
            }
            return 0;
        }
        dtQueryFilter* filter = crowd->getEditableFilter(filterCount);
        filter->setIncludeFlags(mask);
        filter->setExcludeFlags(0);
        filterMasks[filterCount] = mask;
        return filterCount++;
    }

    // Translates an agent's fields into crowd parameters. OnUpdate calls it again for placed
    // agents as it steps, so a changed field takes effect without a setter.
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, int filter) const {
        dtCrowdAgentParams p{};
        p.radius = Sane(agent.radius, 0.01f);
        p.height = Sane(agent.height, 0.01f);
        p.maxAcceleration = Sane(agent.acceleration, 0.0f);
        const float speed = Sane(agent.speed, 0.0f);
        if (agent.manual_) {
            // A manual velocity may be faster than the agent's speed; the limit is raised to its
            // length so the crowd does not cut it down.
            p.maxSpeed = std::max(speed, glm::length(agent.manualVelocity_));
        } else {
            // A stopped agent keeps its path and is held by a top speed of 0, so it can go on
            // without a new search.
            p.maxSpeed = agent.stopped_ ? 0.0f : speed;
        }
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = agent.avoidance ? 2.0f : 0.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (agent.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = static_cast<unsigned char>(filter);
        return p;
    }

    // Leaves out the two ranges, which follow from the radius, and the avoidance type, which is
    // fixed at 0.
    static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
               a.maxSpeed == b.maxSpeed && a.separationWeight == b.separationWeight && a.updateFlags == b.updateFlags &&
               a.queryFilterType == b.queryFilterType;
    }

    // The mesh point of `filter`'s areas nearest `point` within the box of half size `extent`.
    dtPolyRef Nearest(const Vec3& point, const Vec3& extent, const dtQueryFilter* filter, Vec3& found) const {
        // Returns 0 and leaves found alone when there is no mesh, the point is not finite or
        // nothing is near enough.
        if (!query || !filter || !IsFinite(point)) return 0;
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(&point.x, &extent.x, filter, &ref, nearest)) || !ref) return 0;
        // Detour takes any polygon whose bounds meet the box, so its nearest point may lie outside it.
        const Vec3 offset = glm::abs(ToVec3(nearest) - point);
        if (offset.x > extent.x || offset.y > extent.y || offset.z > extent.z) return 0;
        found = ToVec3(nearest);
        return ref;
    }

    // A handle holds index + 1 in its low 16 bits and the generation in the high 16, so slot 0 in
    // generation 1 is 0x00010001. For low bits of 0 the subtraction wraps to a huge index and the
    // size test refuses it. An old handle to a reused slot fails on the generation.
    ObstacleSlot* SlotOf(NavObstacleHandle handle) {
        const std::uint32_t index = (handle.value & 0xFFFFu) - 1u;
        if (!handle || index >= obstacles.size()) return nullptr;
        ObstacleSlot& slot = obstacles[index];
        return slot.used && slot.generation == handle.value >> 16 ? &slot : nullptr;
    }

    int CountPolygons() const {
        if (!mesh) return 0;
        const dtNavMesh* m = mesh;
        int count = 0;
        for (int i = 0; i < m->getMaxTiles(); ++i) {
            const dtMeshTile* tile = m->getTile(i);
            if (tile && tile->header) count += tile->header->polyCount;
        }
        return count;
    }

    // Brings one obstacle's state in the tile cache up to date; stays dirty
    // while the cache's request queue or obstacle pool is full.
    void Sync(ObstacleSlot& slot) {
        if (!tileCache) return;
        const bool wanted = slot.used && slot.enabled;
        // The tile cache has no call to move an obstacle, so a moved one is removed first and
        // added again. ref is kept if the queue is full, so the next call starts over from here.
        if (slot.ref && (slot.moved || !wanted)) {
            if (dtStatusDetail(tileCache->removeObstacle(slot.ref), DT_BUFFER_TOO_SMALL)) return;
            slot.ref = 0;
        }
        slot.moved = false;
        if (wanted && !slot.ref) {
            const dtStatus status = AddToCache(slot.shape, slot.ref);
            // A failure leaves dirty set, so UpdateObstacles tries again in a later frame. The
            // warning is for a full obstacle pool and is given once per mesh.
            if (dtStatusFailed(status)) {
                slot.ref = 0;
                if (dtStatusDetail(status, DT_OUT_OF_MEMORY) && !obstaclesFullReported) {
                    Log::Warning("navigation: more than ", settings.maxObstacles,
                                 " obstacles at once; the rest wait for room");
                    obstaclesFullReported = true;
                }
                return;
            }
        }
        slot.dirty = false;
    }

    // Widened by the agent radius and reaching a step below, like the built-in boxes.
    dtStatus AddToCache(const NavObstacle& o, dtObstacleRef& ref) {
        const float widen = settings.agentRadius;
        const float below = settings.maxClimb + settings.cellHeight;
        dtStatus status = DT_FAILURE;
        if (o.shape == NavObstacleShape::Cylinder) {
            // A cylinder is given by its base. Height 2 at centre y 1 with 0.6 below starts at
            // -0.6 and is 2.6 tall, so its top stays at 2.
            const float bottom[3] = {o.center.x, o.center.y - o.height * 0.5f - below, o.center.z};
            status = tileCache->addObstacle(bottom, o.radius + widen, o.height + below, &ref);
        } else {
            const float bottom = o.center.y - o.halfExtents.y - below;
            const float top = o.center.y + o.halfExtents.y;
            const float center[3] = {o.center.x, (bottom + top) * 0.5f, o.center.z};
            float half[3] = {o.halfExtents.x + widen, (top - bottom) * 0.5f, o.halfExtents.z + widen};
            // Square to the axes it keeps tight bounds, so it touches fewer tiles.
            const float quarterTurns = o.yawDegrees / 90.0f;
            // A yaw of 270 is 3 quarter turns; being odd, it swaps the x and z half sizes. The
            // small tolerance accepts angles that came out of float trigonometry.
            if (std::abs(quarterTurns - std::round(quarterTurns)) < 1e-4f) {
                if (static_cast<long long>(std::round(quarterTurns)) % 2 != 0) std::swap(half[0], half[2]);
                const float bmin[3] = {center[0] - half[0], center[1] - half[1], center[2] - half[2]};
                const float bmax[3] = {center[0] + half[0], center[1] + half[1], center[2] + half[2]};
                status = tileCache->addBoxObstacle(bmin, bmax, &ref);
            } else {
                status = tileCache->addBoxObstacle(center, half, glm::radians(o.yawDegrees), &ref);
            }
        }
        if (dtStatusSucceed(status)) WarnIfTooWide(ref);
        return status;
    }

    // The tile cache cuts an obstacle into at most DT_MAX_TOUCHED_TILES tiles.
    void WarnIfTooWide(dtObstacleRef ref) {
        const dtTileCacheObstacle* ob = tileCache->getObstacleByRef(ref);
        if (!ob || obstacleTooWideReported) return;
        float bmin[3];
        float bmax[3];
        tileCache->getObstacleBounds(ob, bmin, bmax);
        const dtTileCacheParams& p = *tileCache->getParams();
        const float tile = p.cs * static_cast<float>(p.width);
        // Counts the tile columns between two bounds. With tiles 16 wide, 10 to 40 gives floor(40
        // / 16) - floor(10 / 16) + 1 = 2 - 0 + 1 = 3, and 3 by 3 columns make 9 tiles.
        const auto span = [&](int axis) {
            return static_cast<int>(std::floor((bmax[axis] - p.orig[axis]) / tile)) -
                   static_cast<int>(std::floor((bmin[axis] - p.orig[axis]) / tile)) + 1;
        };
        if (span(0) * span(2) <= DT_MAX_TOUCHED_TILES) return;
        Log::Warning("navigation: an obstacle spans more than ", DT_MAX_TOUCHED_TILES,
                     " mesh tiles and cuts only some of them; raise the tile size or use smaller obstacles");
        obstacleTooWideReported = true;
    }

    // Null stands for no crowd, an agent that is not placed or an entry that is no longer active,
    // so callers need just one test.
    const dtCrowdAgent* AgentOf(const NavMeshAgent& agent) const {
        if (!crowd || agent.crowdIndex_ < 0) return nullptr;
        const dtCrowdAgent* ag = crowd->getAgent(agent.crowdIndex_);
        return ag && ag->active ? ag : nullptr;
    }
};

NavigationSystem::NavigationSystem(const TimeState& clock, RandomSource& random)
    : clock_(clock), random_(random), impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() = default;

// Each failure returns before impl_ is touched, so the old mesh and its agents go on as they were.
// The half-filled Impl frees itself on those paths.
NavBuildResult NavigationSystem::Build(const NavBuildInput& input) {
    NavTileLayers layers;
    NavBuildResult result = BuildNavTileLayers(input, layers);
    if (!result.ok) {
        Log::Error("navigation mesh not built: ", result.error);
        return result;
    }

    auto fail = [&result](const char* why) {
        result.ok = false;
        result.polygonCount = 0;
        result.error = why;
        Log::Error("navigation mesh not built: ", why);
        return result;
    };
    const NavBuildSettings& s = input.settings;
    // Each tile gets room for the most layers it may hold. The bits the slots need are taken from
    // the 22 a reference has, and the rest number polygons: 11 bits for tiles leave 11, or 2048
    // polygons per tile.
    const int tileSlots = layers.tilesX * layers.tilesZ * kNavMaxLayersPerTile;
    const int tileBits = TileBitsFor(tileSlots);
    const int polyBits = kTileAndPolyBits - tileBits;
    if (polyBits < 8) return fail("too many tiles: raise the tile size");
    const float tileWorld = static_cast<float>(layers.tileCells) * s.cellSize;

    dtTileCacheParams cacheParams{};
    // Copies three floats starting at x, which relies on Vec3 keeping x, y and z next to each
    // other.
    std::memcpy(cacheParams.orig, &layers.origin.x, sizeof cacheParams.orig);
    cacheParams.cs = s.cellSize;
    cacheParams.ch = s.cellHeight;
    cacheParams.width = layers.tileCells;
    cacheParams.height = layers.tileCells;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.maxClimb;
    cacheParams.maxSimplificationError = s.maxEdgeError;
    cacheParams.maxTiles = tileSlots;
    cacheParams.maxObstacles = std::max(s.maxObstacles, 1);
    dtNavMeshParams meshParams{};
    std::memcpy(meshParams.orig, &layers.origin.x, sizeof meshParams.orig);
    meshParams.tileWidth = tileWorld;
    meshParams.tileHeight = tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;

    auto next = std::make_unique<Impl>();
    Impl& n = *next;
    n.settings = s;
    n.mesh = dtAllocNavMesh();
    n.tileCache = dtAllocTileCache();
    if (!n.mesh || !n.tileCache || dtStatusFailed(n.mesh->init(&meshParams)) ||
        dtStatusFailed(n.tileCache->init(&cacheParams, &n.tileAlloc, &NavLayerCodec(), &n.areaFlags)))
        return fail("could not set up the tiled mesh");
    for (const std::vector<unsigned char>& layer : layers.layers) {
        const int size = static_cast<int>(layer.size());
        auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!bytes) return fail("out of memory");
        std::memcpy(bytes, layer.data(), layer.size());
        // With DT_COMPRESSEDTILE_FREE_DATA the cache owns the bytes once the tile is added and
        // frees them with it.
        if (dtStatusFailed(n.tileCache->addTile(bytes, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(bytes);  // a tile that was not added is still ours
            return fail("the mesh data did not load");
        }
    }
    // The whole mesh is built here, tile by tile; obstacle changes later rebuild just the tiles
    // they touch.
    for (int tz = 0; tz < layers.tilesZ; ++tz) {
        for (int tx = 0; tx < layers.tilesX; ++tx) {
            if (dtStatusFailed(n.tileCache->buildNavMeshTilesAt(tx, tz, n.mesh)))
                return fail("the mesh data did not load");
        }
    }
    result.polygonCount = n.CountPolygons();
    n.polygons = result.polygonCount;
    if (result.polygonCount == 0) return fail("the ground has no walkable area left");
    n.query = dtAllocNavMeshQuery();
    n.crowd = dtAllocCrowd();
    if (!n.query || !n.crowd || dtStatusFailed(n.query->init(n.mesh, kMaxQueryNodes)) ||
        !n.crowd->init(s.maxAgents, Sane(s.maxAgentRadius, 0.01f), n.mesh))
        return fail("could not set up the crowd");

    // The indices belong to the old crowd, which goes away with the old Impl. They are reset here
    // so that Place accepts the agents again.
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.get()) agent->crowdIndex_ = -1;
    }
    // The run-time obstacles carry over to the new mesh.
    n.obstacles = std::move(impl_->obstacles);
    n.freeObstacles = std::move(impl_->freeObstacles);
    // The refs name entries of the old tile cache. Handles keep working, since the slots keep
    // their index and generation; setting dirty makes Sync look at each used slot again and add
    // the enabled ones to the new cache.
    for (ObstacleSlot& slot : n.obstacles) {
        slot.ref = 0;
        slot.moved = false;
        slot.dirty = slot.used;
    }
    n.obstaclesDirty = true;
    impl_ = std::move(next);
    impl_->filterMasks[0] = static_cast<unsigned short>(kNavAllAreas);
    impl_->filterCount = 1;
    impl_->slots.assign(static_cast<std::size_t>(s.maxAgents), {});
    // Obstacles that were waiting for a mesh are cut in before anyone is placed.
    for (int round = 0; round < layers.tilesX * layers.tilesZ + 1 && !obstaclesUpToDate(); ++round) UpdateObstacles();
    result.polygonCount = impl_->polygons;

    // Everyone onto the new mesh, still heading where they were.
    for (const Ref<NavMeshAgent>& ref : std::vector<Ref<NavMeshAgent>>(agents_)) {
        NavMeshAgent* agent = ref.get();
        if (!agent || !Place(*agent, agent->transform().position())) continue;
        // target_ is the point first asked for, so it is looked up afresh on the new mesh. A
        // destination and a manual velocity exclude each other, as setting one clears the other.
        if (agent->hasDestination_ && !agent->arrived_) SetAgentDestination(*agent, agent->target_);
        if (agent->manual_) SetAgentVelocity(*agent, agent->manualVelocity_);
    }
    return result;
}

// The obstacle slots and agents_ stay, so a later Build picks both up.
void NavigationSystem::Clear() {
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.get()) agent->crowdIndex_ = -1;
    }
    impl_->Release();
}

bool NavigationSystem::built() const { return impl_->mesh != nullptr; }
int NavigationSystem::polygonCount() const { return impl_->polygons; }

NavObstacleHandle NavigationSystem::AddObstacle(const NavObstacle& obstacle, bool enabled) {
    Impl& m = *impl_;
    if (!Usable(obstacle)) return {};
    std::uint32_t index = 0;
    // A freed slot is used again before the list grows; its generation was changed on removal, so
    // the new handle differs from the last one.
    if (!m.freeObstacles.empty()) {
        index = m.freeObstacles.back();
        m.freeObstacles.pop_back();
    } else {
        // The limit keeps index + 1 at 0xFFFE or less, so it fits in the handle's low 16 bits.
        if (m.obstacles.size() >= kMaxObstacleSlots) return {};
        index = static_cast<std::uint32_t>(m.obstacles.size());
        m.obstacles.emplace_back();
    }
    ObstacleSlot& slot = m.obstacles[index];
    slot.shape = obstacle;
    slot.used = true;
    slot.enabled = enabled;
    slot.ref = 0;
    slot.moved = false;
    slot.dirty = enabled;
    m.obstaclesDirty = m.obstaclesDirty || enabled;
    return NavObstacleHandle{static_cast<std::uint32_t>(slot.generation) << 16 | (index + 1)};
}

bool NavigationSystem::MoveObstacle(NavObstacleHandle handle, const NavObstacle& obstacle) {
    ObstacleSlot* slot = impl_->SlotOf(handle);
    if (!slot || !Usable(obstacle)) return false;
    if (slot->shape == obstacle) return true;
    slot->shape = obstacle;
    if (slot->enabled) {
        slot->moved = true;
        slot->dirty = true;
        impl_->obstaclesDirty = true;
    }
    return true;
}

bool NavigationSystem::SetObstacleEnabled(NavObstacleHandle handle, bool enabled) {
    ObstacleSlot* slot = impl_->SlotOf(handle);
    if (!slot) return false;
    if (slot->enabled != enabled) {
        slot->enabled = enabled;
        slot->dirty = true;
        impl_->obstaclesDirty = true;
    }
    return true;
}

bool NavigationSystem::RemoveObstacle(NavObstacleHandle handle) {
    Impl& m = *impl_;
    ObstacleSlot* slot = m.SlotOf(handle);
    if (!slot) return false;
    // The slot may be reused at once, so the ref the tile cache still holds moves to removals,
    // where UpdateObstacles retries it until the request queue takes it.
    if (slot->ref && m.tileCache) {
        m.removals.push_back(slot->ref);
        m.obstaclesDirty = true;
    }
    const std::uint32_t index = (handle.value & 0xFFFFu) - 1u;
    const auto generation = static_cast<std::uint16_t>(slot->generation == 0xFFFF ? 1 : slot->generation + 1);
    *slot = ObstacleSlot{};
    slot->generation = generation;
    m.freeObstacles.push_back(index);
    return true;
}

bool NavigationSystem::HasObstacle(NavObstacleHandle handle) const { return impl_->SlotOf(handle) != nullptr; }

bool NavigationSystem::ObstacleEnabled(NavObstacleHandle handle) const {
    const ObstacleSlot* slot = impl_->SlotOf(handle);
    return slot && slot->enabled;
}

int NavigationSystem::obstacleCount() const {
    return static_cast<int>(impl_->obstacles.size() - impl_->freeObstacles.size());
}

bool NavigationSystem::obstaclesUpToDate() const { return !impl_->tileCache || !impl_->obstaclesDirty; }

// Carries pending obstacle changes into the tile cache and then the mesh, with a cap on tiles per
// call. obstaclesDirty stays set until the removals, the slots and the tiles are done, so a large
// change spreads over frames.
void NavigationSystem::UpdateObstacles() {
    Impl& m = *impl_;
    if (!m.tileCache || !m.obstaclesDirty) return;
    // A full queue is the one answer that keeps a ref in the list; after any other there is
    // nothing left to wait for.
    std::erase_if(m.removals, [&m](dtObstacleRef ref) {
        return !dtStatusDetail(m.tileCache->removeObstacle(ref), DT_BUFFER_TOO_SMALL);
    });
    bool synced = m.removals.empty();
    for (ObstacleSlot& slot : m.obstacles) {
        if (slot.dirty) m.Sync(slot);
        synced = synced && !slot.dirty;
    }
    bool upToDate = false;
    for (int i = 0; i < kMaxTileRebuildsPerFrame && !upToDate; ++i) {
        // One update call rebuilds at most one tile, so the loop count is the number of tiles per
        // frame.
        if (dtStatusFailed(m.tileCache->update(0.0f, m.mesh, &upToDate))) break;
        m.lastDestination = {};
    }
    m.obstaclesDirty = !(synced && upToDate);
    m.polygons = m.CountPolygons();
    ReplanBrokenPaths();
}

// The crowd checks only the next stretch of each path; a path whose polygons
// further on were rebuilt is planned again here, from where the agent is.
void NavigationSystem::ReplanBrokenPaths() {
    Impl& m = *impl_;
    if (!m.crowd) return;
    for (const Ref<NavMeshAgent>& ref : std::vector<Ref<NavMeshAgent>>(agents_)) {
        NavMeshAgent* agent = ref.get();
        if (!agent) continue;
        const dtCrowdAgent* ag = m.AgentOf(*agent);
        // An agent without a crowd entry found no place before; the rebuilt tiles may have given
        // it ground, so it gets another try.
        if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
            Recover(*agent);
            continue;
        }
        if (!agent->hasDestination_ || agent->arrived_ || agent->manual_) continue;
        // A rebuilt tile gives its polygons new references, so an old one kept in the corridor no
        // longer passes isValidPolyRef.
        bool broken = ag->targetState == DT_CROWDAGENT_TARGET_VALID && !m.mesh->isValidPolyRef(ag->targetRef);
        const dtPolyRef* path = ag->corridor.getPath();
        for (int i = 0; i < ag->corridor.getPathCount() && !broken; ++i) broken = !m.mesh->isValidPolyRef(path[i]);
        if (broken) SetAgentDestination(*agent, agent->target_);
    }
}

// Recovering places agents again but never adds or removes one, so the list
// is walked as it is.
void NavigationSystem::RecoverLostAgents() {
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent* agent = ref.get();
        const dtCrowdAgent* ag = agent ? impl_->AgentOf(*agent) : nullptr;
        if (ag && ag->state == DT_CROWDAGENT_STATE_INVALID) Recover(*agent);
    }
}

// An agent the crowd lost, because the ground under it was cut away, steps to
// the nearest ground within a destination's search, still heading where it
// was. Without ground that near (or with none ever) it stays off the mesh.
void NavigationSystem::Recover(NavMeshAgent& agent) {
    Impl& m = *impl_;
    const bool heading = agent.hasDestination_ && !agent.arrived_;
    // The old entry has to go first, because Place refuses an agent that still has a crowd index.
    Unplace(agent);
    Vec3 ground;
    const dtQueryFilter* filter = m.crowd->getFilter(m.FilterFor(agent.areaMask));
    if (!m.Nearest(agent.transform().position(), m.settings.destinationExtent, filter, ground)) return;
    // Place searches again with the placement extent, but from a point already on the mesh, so it
    // finds that same ground.
    if (!Place(agent, ground)) return;
    if (heading) SetAgentDestination(agent, agent.target_);
    if (agent.manual_) SetAgentVelocity(agent, agent.manualVelocity_);
}

const NavBuildSettings& NavigationSystem::settings() const { return impl_->settings; }

int NavigationSystem::crowdCount() const {
    int count = 0;
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (const NavMeshAgent* agent = ref.get(); agent && agent->crowdIndex_ >= 0) ++count;
    }
    return count;
}

bool NavigationSystem::FindNearestPoint(const Vec3& point, float radius, int areaMask, Vec3& found) const {
    if (!std::isfinite(radius) || radius < 0.0f) return false;
    dtQueryFilter filter;
    // Area masks and polygon flags use the same bits; one shared bit is enough for a polygon to
    // pass.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
    Vec3 nearest;
    if (!impl_->Nearest(point, Vec3(radius), &filter, nearest)) return false;
    // Nearest searched a box; this cuts it to a sphere. At radius 1 an offset of (0.9, 0, 0.9) is
    // inside the box but about 1.27 away, so it is refused.
    if (glm::distance(nearest, point) > radius) return false;
    found = nearest;
    return true;
}

// found is written on success alone. If no draw in kRandomPointAttempts lands inside the radius,
// the answer is the nearest mesh point, which was already shown to be inside it.
bool NavigationSystem::RandomPoint(const Vec3& center, float radius, int areaMask, Vec3& found) const {
    if (!std::isfinite(radius) || radius <= 0.0f) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
    Vec3 start;
    const dtPolyRef startRef = impl_->Nearest(center, Vec3(radius), &filter, start);
    if (!startRef || glm::distance(start, center) > radius) return false;
    // Detour picks a polygon that reaches into the circle and a point anywhere
    // in it, so points outside the radius are drawn again.
    navRandomSource = &random_;
    bool ok = false;
    for (int attempt = 0; attempt < kRandomPointAttempts && !ok; ++attempt) {
        dtPolyRef ref = 0;
        float point[3];
        const dtStatus status = impl_->query->findRandomPointAroundCircle(startRef, &start.x, radius, &filter,
                                                                          &NavRandomValue, &ref, point);
        if (dtStatusSucceed(status) && ref && glm::distance(ToVec3(point), center) <= radius) {
            found = ToVec3(point);
            ok = true;
        }
    }
    navRandomSource = nullptr;
    if (!ok) found = start;  // a small circle around the nearest point: that point
    return true;
}

// The agent is listed even when Place fails; a later Build or obstacle update then tries it again.
// The search before push_back keeps it from being listed twice.
void NavigationSystem::Join(NavMeshAgent& agent) {
    const Ref<NavMeshAgent> ref(agent);
    if (std::find(agents_.begin(), agents_.end(), ref) == agents_.end()) agents_.push_back(ref);
    agent.hasDestination_ = false;
    agent.manual_ = false;
    agent.arrived_ = false;
    Place(agent, agent.transform().position());
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
    Unplace(agent);
    std::erase(agents_, Ref<NavMeshAgent>(agent));
    agent.hasDestination_ = false;
    agent.manual_ = false;
    agent.arrived_ = false;
}

// Puts an agent into the crowd and snaps its transform to the mesh. It returns false and leaves
// the agent as it was if there is no mesh, no ground within placementExtent or no free crowd
// place, and also for an agent that is already placed.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vec3& position) {
    Impl& m = *impl_;
    if (!m.crowd || agent.crowdIndex_ >= 0) return false;
    const int filter = m.FilterFor(agent.areaMask);
    Vec3 nearest;
    if (!m.Nearest(position, m.settings.placementExtent, m.crowd->getFilter(filter), nearest)) return false;
    const dtCrowdAgentParams params = m.ParamsOf(agent, filter);
    const int index = m.crowd->addAgent(&nearest.x, &params);
    if (index < 0) {
        if (!m.crowdFullReported) {
            Log::Warning("navigation: the crowd is full (", m.settings.maxAgents, " agents); more stay off the mesh");
            m.crowdFullReported = true;
        }
        return false;
    }
    agent.crowdIndex_ = index;
    m.slots[static_cast<std::size_t>(index)] = Ref<NavMeshAgent>(agent);
    agent.transform().SetPosition(nearest);
    return true;
}

// The crowd entry and the slot must be cleared together, as the crowd may give the same index to
// the next agent.
void NavigationSystem::Unplace(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    if (impl_->crowd) {
        impl_->crowd->removeAgent(agent.crowdIndex_);
        impl_->slots[static_cast<std::size_t>(agent.crowdIndex_)] = {};
    }
    agent.crowdIndex_ = -1;
}

bool NavigationSystem::SetAgentDestination(NavMeshAgent& agent, const Vec3& target) {
    Impl& m = *impl_;
    if (!m.AgentOf(agent)) return false;
    const dtQueryFilter* filter = m.crowd->getFilter(m.FilterFor(agent.areaMask));
    Impl::Lookup& memo = m.lastDestination;
    // The filter is compared by address, which stands for the area mask since FilterFor gives
    // equal masks the same filter. A lookup that found nothing is remembered as well, with ref 0.
    if (memo.filter != filter || memo.point != target) {
        memo.ref = m.Nearest(target, m.settings.destinationExtent, filter, memo.found);
        memo.point = target;
        memo.filter = filter;
    }
    const dtPolyRef ref = memo.ref;
    const Vec3 nearest = memo.found;
    if (!ref || !m.crowd->requestMoveTarget(agent.crowdIndex_, ref, &nearest.x)) return false;
    // destination_ is the point on the mesh, target_ the point asked for. Replanning starts from
    // target_, so the goal does not creep away as the mesh changes.
    agent.destination_ = nearest;
    agent.target_ = target;
    agent.hasDestination_ = true;
    agent.manual_ = false;
    agent.arrived_ = false;
    return true;
}

void NavigationSystem::ResetAgentPath(NavMeshAgent& agent) {
    if (impl_->AgentOf(agent)) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    agent.hasDestination_ = false;
    agent.manual_ = false;
    agent.arrived_ = false;
}

bool NavigationSystem::AgentHasPath(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->AgentOf(agent);
    return ag && agent.hasDestination_ && !agent.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationSystem::AgentPathPending(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->AgentOf(agent);
    return ag && agent.hasDestination_ && Pending(ag->targetState);
}

// Sums the stretches between the corners the crowd knows, then adds a straight line to the target
// if the last corner is not the end. Stretches of 3 and 4 with 5 left over give 12. The crowd
// keeps just the next few corners, so on a long winding path the result is too short rather than
// too long.
float NavigationSystem::AgentRemainingDistance(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->AgentOf(agent);
    if (!ag || !agent.hasDestination_) return 0.0f;
    const Vec3 position = ToVec3(ag->npos);
    if (agent.arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return glm::distance(position, agent.destination_);
    float sum = 0.0f;
    Vec3 previous = position;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = ToVec3(&ag->cornerVerts[i * 3]);
        sum += glm::distance(previous, corner);
        previous = corner;
    }
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(previous, ToVec3(ag->targetPos));
    return sum;
}

Vec3 NavigationSystem::AgentVelocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->AgentOf(agent);
    return ag ? ToVec3(ag->vel) : Vec3(0.0f);
}

void NavigationSystem::SetAgentVelocity(NavMeshAgent& agent, const Vec3& velocity) {
    Impl& m = *impl_;
    if (!IsFinite(velocity) || !m.AgentOf(agent)) return;
    if (!m.crowd->requestMoveVelocity(agent.crowdIndex_, &velocity.x)) return;
    // Taken at once, not eased in by the acceleration.
    dtCrowdAgent* ag = m.crowd->getEditableAgent(agent.crowdIndex_);
    std::memcpy(ag->vel, &velocity.x, sizeof ag->vel);
    std::memcpy(ag->nvel, &velocity.x, sizeof ag->nvel);
    agent.manualVelocity_ = velocity;
    agent.manual_ = true;
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    // Comes after manual_ and manualVelocity_ are set, because ParamsOf reads them to raise the
    // top speed.
    const dtCrowdAgentParams params = m.ParamsOf(agent, ag->params.queryFilterType);
    m.crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavigationSystem::WarpAgent(NavMeshAgent& agent, const Vec3& position) {
    Impl& m = *impl_;
    if (!m.crowd || !agent.isActiveAndEnabled()) return false;
    Vec3 nearest;
    // The new place is looked up before Unplace, so a warp to a spot with no ground leaves the
    // agent where it is, path included.
    if (!m.Nearest(position, m.settings.placementExtent, m.crowd->getFilter(m.FilterFor(agent.areaMask)), nearest))
        return false;
    Unplace(agent);
    agent.hasDestination_ = false;
    agent.manual_ = false;
    agent.arrived_ = false;
    return Place(agent, nearest);
}

// Takes the crowd's result over to one agent: arrival, then position, then facing. OnUpdate runs
// it after the crowd step.
void NavigationSystem::Follow(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = impl_->AgentOf(agent);
    if (!ag) return;
    if (agent.hasDestination_ && !agent.arrived_ && !agent.stopped_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // The tolerance is the least distance: with a stoppingDistance of 0 an agent still counts
        // as arrived within 0.05.
        const float stop = std::max(Sane(agent.stoppingDistance, 0.0f), kArrivalTolerance);
        if (AgentRemainingDistance(agent) <= stop) {
            // hasDestination_ stays set; together with arrived_ it says the agent reached its
            // goal, and the path checks then skip it.
            agent.arrived_ = true;
            impl_->crowd->resetMoveTarget(agent.crowdIndex_);
        }
    }
    Transform& transform = agent.transform();
    const Vec3 position = ToVec3(ag->npos);
    if (transform.position() != position) transform.SetPosition(position);
    if (!agent.updateRotation) return;
    const Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    // The squared length is tested, so below a speed of 0.01 the agent keeps its facing. So short
    // a vector gives no steady direction, and a zero one cannot be normalised.
    if (glm::dot(flat, flat) < 1e-4f) return;
    const float step = Sane(agent.angularSpeed, 0.0f) * dt;
    transform.SetRotation(RotateTowards(transform.rotation(), LookRotation(glm::normalize(flat)), step));
}

namespace {

constexpr Color kMeshWallLines{0.1f, 0.9f, 1.0f, 1.0f};
constexpr Color kMeshInnerLines{0.2f, 0.45f, 0.9f, 1.0f};
constexpr Color kAgentPathLines{1.0f, 0.3f, 0.9f, 1.0f};
// Above the ground the polygons lie on, which they may sit a voxel under.
constexpr float kDebugLift = 0.12f;

}  // namespace

void NavigationSystem::AddDebugLines(std::vector<DebugLine>& out) const {
    const Impl& m = *impl_;
    if (!m.mesh) return;
    const Vec3 lift(0.0f, kDebugLift, 0.0f);
    const dtNavMesh* mesh = m.mesh;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                // 0 is an outer edge, DT_EXT_LINK marks an edge towards another tile, and other
                // values are the neighbour's index + 1. Between polygons 2 and 5 the edge is drawn
                // from 2, as 5 sees next - 1 = 2, which is below 5.
                const unsigned short next = poly.neis[j];
                const bool wall = next == 0;
                // An edge between two polygons of the tile is drawn once.
                if (!wall && !(next & DT_EXT_LINK) && next - 1 < p) continue;
                const Vec3 a = ToVec3(&tile->verts[poly.verts[j] * 3]);
                const Vec3 b = ToVec3(&tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3]);
                out.push_back({a + lift, b + lift, wall ? kMeshWallLines : kMeshInnerLines});
            }
        }
    }
    for (const Ref<NavMeshAgent>& ref : agents_) {
        const NavMeshAgent* agent = ref.get();
        const dtCrowdAgent* ag = agent ? m.AgentOf(*agent) : nullptr;
        if (!ag || !AgentHasPath(*agent)) continue;
        Vec3 from = ToVec3(ag->npos);
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vec3 corner = ToVec3(&ag->cornerVerts[i * 3]);
            out.push_back({from + lift, corner + lift, kAgentPathLines});
            from = corner;
        }
        const Vec3 goal = ToVec3(ag->targetPos);
        // The known corners may stop short of the goal, so a last straight line closes the gap.
        if (from != goal) out.push_back({from + lift, goal + lift, kAgentPathLines});
        AddBoxLines(out, goal + lift, IdentityQuat(), Vec3(0.15f), kAgentPathLines);
    }
}

void NavigationSystem::OnUpdate(Engine&) {
    Impl& m = *impl_;
    if (!m.crowd) return;
    // Runs before the time check, so obstacles are also cut while the clock stands still.
    UpdateObstacles();
    // Agents always leave through OnDisable; this only guards against a slot outliving its agent.
    for (std::size_t i = 0; i < m.slots.size(); ++i) {
        if (m.slots[i].id() != ObjectId{} && !m.slots[i]) {
            m.crowd->removeAgent(static_cast<int>(i));
            m.slots[i] = {};
        }
    }
    const float dt = static_cast<float>(clock_.delta);
    if (!(dt > 0.0f)) return;
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent* agent = ref.get();
        const dtCrowdAgent* ag = agent ? m.AgentOf(*agent) : nullptr;
        if (!ag) continue;
        const dtCrowdAgentParams params = m.ParamsOf(*agent, m.FilterFor(agent->areaMask));
        if (!Impl::SameParams(params, ag->params)) m.crowd->updateAgentParameters(agent->crowdIndex_, &params);
    }
    m.crowd->update(dt, nullptr);
    // Comes after the step, since the crowd finds out during update that an agent's ground is
    // gone, and before Follow, so that Follow reads the new crowd entries.
    RecoverLostAgents();
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.get()) Follow(*agent, dt);
    }
}

}  // namespace engine
