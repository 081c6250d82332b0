#include "engine/nav/NavigationSystem.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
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

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 ToVec3(const float* p) { return Vec3(p[0], p[1], p[2]); }
float Sane(float v, float least) { return std::isfinite(v) ? std::max(v, least) : least; }

// Detour draws random numbers through a plain function; this points it at the
// engine's source for the length of one query.
thread_local RandomSource* navRandomSource = nullptr;
float NavRandomValue() { return navRandomSource ? navRandomSource->Value() : 0.0f; }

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
    int polygons = 0;
    // The area mask of each of the crowd's query filters; filter 0 takes every area.
    unsigned short filterMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    int filterCount = 0;
    bool filtersFullReported = false;
    bool crowdFullReported = false;
    std::vector<Ref<NavMeshAgent>> slots;  // by crowd index

    ~Impl() { Release(); }

    void Release() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
        filterCount = 0;
        slots.clear();
    }

    int FilterFor(int areaMask) {
        const auto mask = static_cast<unsigned short>(areaMask & kNavAllAreas);
        for (int i = 0; i < filterCount; ++i) {
            if (filterMasks[i] == mask) return i;
        }
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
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

    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, int filter) const {
        dtCrowdAgentParams p{};
        p.radius = Sane(agent.radius, 0.01f);
        p.height = Sane(agent.height, 0.01f);
        p.maxAcceleration = Sane(agent.acceleration, 0.0f);
        const float speed = Sane(agent.speed, 0.0f);
        if (agent.manual_) {
            p.maxSpeed = std::max(speed, glm::length(agent.manualVelocity_));
        } else {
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

    static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
               a.maxSpeed == b.maxSpeed && a.separationWeight == b.separationWeight && a.updateFlags == b.updateFlags &&
               a.queryFilterType == b.queryFilterType;
    }

    // The mesh point of `filter`'s areas nearest `point` within the box of half size `extent`.
    dtPolyRef Nearest(const Vec3& point, const Vec3& extent, const dtQueryFilter* filter, Vec3& found) const {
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

    const dtCrowdAgent* AgentOf(const NavMeshAgent& agent) const {
        if (!crowd || agent.crowdIndex_ < 0) return nullptr;
        const dtCrowdAgent* ag = crowd->getAgent(agent.crowdIndex_);
        return ag && ag->active ? ag : nullptr;
    }
};

NavigationSystem::NavigationSystem(const TimeState& clock, RandomSource& random)
    : clock_(clock), random_(random), impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() = default;

NavBuildResult NavigationSystem::Build(const NavBuildInput& input) {
    std::vector<unsigned char> data;
    NavBuildResult result = BuildNavMeshData(input, data);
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
    dtNavMesh* mesh = dtAllocNavMesh();
    auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!mesh || !bytes) {
        dtFreeNavMesh(mesh);
        dtFree(bytes);
        return fail("out of memory");
    }
    std::memcpy(bytes, data.data(), data.size());
    if (dtStatusFailed(mesh->init(bytes, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(bytes);  // a tile that was not added is still ours
        dtFreeNavMesh(mesh);
        return fail("the mesh data did not load");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    const NavBuildSettings& s = input.settings;
    if (!query || !crowd || dtStatusFailed(query->init(mesh, kMaxQueryNodes)) ||
        !crowd->init(s.maxAgents, Sane(s.maxAgentRadius, 0.01f), mesh)) {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return fail("could not set up the crowd");
    }

    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.get()) agent->crowdIndex_ = -1;
    }
    impl_->Release();
    impl_->settings = s;
    impl_->mesh = mesh;
    impl_->query = query;
    impl_->crowd = crowd;
    impl_->polygons = result.polygonCount;
    impl_->filterMasks[0] = static_cast<unsigned short>(kNavAllAreas);
    impl_->filterCount = 1;
    impl_->slots.assign(static_cast<std::size_t>(s.maxAgents), {});

    // Everyone onto the new mesh, still heading where they were.
    for (const Ref<NavMeshAgent>& ref : std::vector<Ref<NavMeshAgent>>(agents_)) {
        NavMeshAgent* agent = ref.get();
        if (!agent || !Place(*agent, agent->transform().position())) continue;
        if (agent->hasDestination_ && !agent->arrived_) SetAgentDestination(*agent, agent->destination_);
        if (agent->manual_) SetAgentVelocity(*agent, agent->manualVelocity_);
    }
    return result;
}

void NavigationSystem::Clear() {
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.get()) agent->crowdIndex_ = -1;
    }
    impl_->Release();
}

bool NavigationSystem::built() const { return impl_->mesh != nullptr; }
int NavigationSystem::polygonCount() const { return impl_->polygons; }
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
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
    Vec3 nearest;
    if (!impl_->Nearest(point, Vec3(radius), &filter, nearest)) return false;
    if (glm::distance(nearest, point) > radius) return false;
    found = nearest;
    return true;
}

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
    Vec3 nearest;
    const dtPolyRef ref = m.Nearest(target, m.settings.destinationExtent, filter, nearest);
    if (!ref || !m.crowd->requestMoveTarget(agent.crowdIndex_, ref, &nearest.x)) return false;
    agent.destination_ = nearest;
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
    const dtCrowdAgentParams params = m.ParamsOf(agent, ag->params.queryFilterType);
    m.crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavigationSystem::WarpAgent(NavMeshAgent& agent, const Vec3& position) {
    Impl& m = *impl_;
    if (!m.crowd || !agent.isActiveAndEnabled()) return false;
    Vec3 nearest;
    if (!m.Nearest(position, m.settings.placementExtent, m.crowd->getFilter(m.FilterFor(agent.areaMask)), nearest))
        return false;
    Unplace(agent);
    agent.hasDestination_ = false;
    agent.manual_ = false;
    agent.arrived_ = false;
    return Place(agent, nearest);
}

void NavigationSystem::Follow(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = impl_->AgentOf(agent);
    if (!ag) return;
    if (agent.hasDestination_ && !agent.arrived_ && !agent.stopped_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float stop = std::max(Sane(agent.stoppingDistance, 0.0f), kArrivalTolerance);
        if (AgentRemainingDistance(agent) <= stop) {
            agent.arrived_ = true;
            impl_->crowd->resetMoveTarget(agent.crowdIndex_);
        }
    }
    Transform& transform = agent.transform();
    const Vec3 position = ToVec3(ag->npos);
    if (transform.position() != position) transform.SetPosition(position);
    if (!agent.updateRotation) return;
    const Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::dot(flat, flat) < 1e-4f) return;
    const Quat current = transform.rotation();
    const Quat wanted = LookRotation(glm::normalize(flat));
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, wanted)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float step = Sane(agent.angularSpeed, 0.0f) * dt;
    transform.SetRotation(angle <= step ? wanted : glm::slerp(current, wanted, step / angle));
}

void NavigationSystem::OnUpdate(Engine&) {
    Impl& m = *impl_;
    if (!m.crowd) return;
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
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.get()) Follow(*agent, dt);
    }
}

}  // namespace engine
