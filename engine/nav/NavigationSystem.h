#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavObstacle.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class NavMeshAgent;
class RandomSource;
struct DebugLine;
struct TimeState;

// The navigation mesh of one engine and the crowd of its agents. The mesh is
// built on request from world-space ground and obstacles; building again
// replaces it and puts every agent back on the new one. In the update phase,
// after the components' updates, the tiles that run-time obstacles changed are
// rebuilt, agents whose paths crossed them plan again, the crowd moves by the
// frame's scaled time and each agent's object follows.
class NavigationSystem final : public EngineSystem {
public:
    // Both belong to the owning engine and outlive the system.
    NavigationSystem(const TimeState& clock, RandomSource& random);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // On failure the previous mesh is kept and the reason is logged.
    NavBuildResult Build(const NavBuildInput& input);
    // Drops the mesh; agents leave the crowd until the next build.
    void Clear();
    bool built() const;
    int polygonCount() const;
    // The settings of the current mesh (the defaults before the first build).
    const NavBuildSettings& settings() const;

    // The mesh point of the masked areas nearest `point`, within `radius`.
    bool FindNearestPoint(const Vec3& point, float radius, int areaMask, Vec3& found) const;
    // A point of the masked areas, reachable from the mesh near `center`,
    // within `radius` of it, drawn from the engine's random source.
    bool RandomPoint(const Vec3& center, float radius, int areaMask, Vec3& found) const;

    // Run-time obstacles. They outlive builds: each one enabled is cut into
    // every mesh built while it exists, starting with the next. Changes reach
    // the mesh in the update phase, within a frame or a few (a frame rebuilds a
    // bounded number of tiles). A shape that is not finite or not of positive
    // size is refused: AddObstacle gives an empty handle, MoveObstacle false.
    NavObstacleHandle AddObstacle(const NavObstacle& obstacle, bool enabled = true);
    bool MoveObstacle(NavObstacleHandle handle, const NavObstacle& obstacle);
    bool SetObstacleEnabled(NavObstacleHandle handle, bool enabled);
    // False when the handle names no obstacle (any more).
    bool RemoveObstacle(NavObstacleHandle handle);
    bool HasObstacle(NavObstacleHandle handle) const;
    bool ObstacleEnabled(NavObstacleHandle handle) const;
    int obstacleCount() const;
    // The mesh carries every obstacle change made so far (true without a mesh).
    bool obstaclesUpToDate() const;

    // Active and enabled agents, in the order they joined.
    const std::vector<Ref<NavMeshAgent>>& agents() const { return agents_; }
    // Agents placed on the mesh.
    int crowdCount() const;

    // The mesh's polygon edges (its walls brighter) and, for each agent on its
    // way, the corners it heads for next and its destination.
    void AddDebugLines(std::vector<DebugLine>& out) const;

    void OnUpdate(Engine& engine) override;

private:
    friend class NavMeshAgent;
    struct Impl;

    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, const Vec3& position);
    void Unplace(NavMeshAgent& agent);
    bool SetAgentDestination(NavMeshAgent& agent, const Vec3& target);
    void ResetAgentPath(NavMeshAgent& agent);
    bool AgentHasPath(const NavMeshAgent& agent) const;
    bool AgentPathPending(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;
    Vec3 AgentVelocity(const NavMeshAgent& agent) const;
    void SetAgentVelocity(NavMeshAgent& agent, const Vec3& velocity);
    bool WarpAgent(NavMeshAgent& agent, const Vec3& position);
    void Follow(NavMeshAgent& agent, float dt);
    void UpdateObstacles();
    void ReplanBrokenPaths();
    void RecoverLostAgents();
    void Recover(NavMeshAgent& agent);

    const TimeState& clock_;
    RandomSource& random_;
    std::unique_ptr<Impl> impl_;
    std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace engine
