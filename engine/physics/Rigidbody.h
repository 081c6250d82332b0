#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Moves its object by physics: each step, gravity (unless off), its
// ConstantForce and what it hits move the body, and its object follows.
// The body's shape is the first enabled solid collider of its object, or its
// first trigger when it has only triggers (other colliders of the object go
// along with it and never hit it); a trigger body passes through everything. Kinematic
// bodies move only by their transform and push dynamic ones aside. Moving
// the transform of a dynamic body by hand puts the body there at the next step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // World units per second; radians per second about each world axis for the angular one.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& value);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& value);
    // A push for the next step, in world axes (newtons).
    void AddForce(const Vec3& force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};
    bool velocityChanged_ = false;
};
ENGINE_COMPONENT(Rigidbody, mass, useGravity, isKinematic, freezeRotationX, freezeRotationY, freezeRotationZ)

}  // namespace engine
