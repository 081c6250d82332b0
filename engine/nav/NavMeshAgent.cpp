/*
 * Passes an agent's commands and queries on to the current engine's NavigationSystem, which does
 * the work. Enabling the component joins the crowd and disabling it leaves. Without an engine or a
 * navigation system, commands do nothing and queries return false or zero, so callers need no
 * check of their own.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Looked up on each call and not kept, so the agent holds no pointer that could outlast the
// system.
NavigationSystem* NavMeshAgent::System() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<NavigationSystem>() : nullptr;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    NavigationSystem* nav = System();
    return nav && nav->SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (NavigationSystem* nav = System()) nav->ResetAgentPath(*this);
}

bool NavMeshAgent::hasPath() const {
    NavigationSystem* nav = System();
    return nav && nav->AgentHasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    NavigationSystem* nav = System();
    return nav && nav->AgentPathPending(*this);
}

float NavMeshAgent::remainingDistance() const {
    NavigationSystem* nav = System();
    return nav ? nav->AgentRemainingDistance(*this) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    NavigationSystem* nav = System();
    return nav ? nav->AgentVelocity(*this) : Vec3(0.0f);
}

void NavMeshAgent::SetVelocity(const Vec3& value) {
    if (NavigationSystem* nav = System()) nav->SetAgentVelocity(*this, value);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavigationSystem* nav = System();
    return nav && nav->WarpAgent(*this, position);
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* nav = System()) nav->Join(*this);
}

// The system may already be gone when a component is disabled, hence the null check.
void NavMeshAgent::OnDisable() {
    if (NavigationSystem* nav = System()) nav->Leave(*this);
}

// The first match wins, so the order sets the priority: a stopped agent that still holds a path
// reads "stopped", not "moving".
const char* NavMeshAgent::stateName() const {
    if (!isOnNavMesh()) return "off mesh";
    if (isStopped()) return "stopped";
    if (pathPending()) return "pending";
    if (hasPath()) return "moving";
    if (arrived()) return "arrived";
    return "idle";
}

}  // namespace engine
