#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

class NavigationSystem;

// Moves its object over the engine's navigation mesh as one agent of the
// crowd. While active and enabled it is in the crowd (placed at its object's
// position, when that is within the placement extent of the mesh); disabled, it
// leaves it and forgets its path. The crowd moves in the update phase, after
// the components' updates, and each agent's object is then set to its crowd
// position (and, with updateRotation, turned toward its motion).
//
// The fields may be changed at any time; the crowd takes them the next frame.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;         // top speed along a path
    float acceleration = 8.0f;  // how fast the velocity may change
    float angularSpeed = 120.0f;  // degrees per second, turning toward the motion
    float stoppingDistance = 0.0f;
    float radius = 0.4f;
    float height = 1.8f;
    int areaMask = kNavAllAreas;
    bool avoidance = true;  // steer around other agents
    bool updateRotation = true;

    // Heads for the mesh point nearest `target` (within the mesh's destination
    // extent). False, and nothing changes, when the agent is not on the mesh or
    // no point of its areas is near the target.
    bool SetDestination(const Vec3& target);
    // The point it heads for (where SetDestination put it).
    const Vec3& destination() const { return destination_; }
    void ResetPath();

    // A path is found and being followed (or held while stopped); false once arrived.
    bool hasPath() const;
    // The path is still being searched for.
    bool pathPending() const;
    // Along the path: through its next corners, then straight to its end. After
    // arriving, the straight distance left to the destination; 0 without one.
    float remainingDistance() const;
    // Within stoppingDistance (at least a few centimetres) of the destination.
    bool arrived() const { return arrived_; }

    // A stopped agent keeps its path but no longer follows it.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool value) { stopped_ = value; }

    Vec3 velocity() const;
    // Moves the agent at this velocity along the mesh from now on, stopped or
    // not, in place of its path (the joystick sets it every frame).
    void SetVelocity(const Vec3& value);

    // Moves the agent to the mesh point nearest `position` (within the placement
    // extent), dropping its path. False, and the agent stays, when there is none.
    bool Warp(const Vec3& position);

    // In the crowd: active, enabled and placed on a built mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // "off mesh", "stopped", "pending", "moving", "arrived" or "idle", as state dumps show it.
    const char* stateName() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavigationSystem* System() const;

    Vec3 destination_{0.0f};
    Vec3 target_{0.0f};  // as asked for, planned for again when the mesh under the path changes
    Vec3 manualVelocity_{0.0f};
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool manual_ = false;  // moving at a set velocity
    bool arrived_ = false;
    bool stopped_ = false;
};
ENGINE_COMPONENT(NavMeshAgent, speed, acceleration, angularSpeed, stoppingDistance, radius, height, areaMask,
                 avoidance, updateRotation)

}  // namespace engine
