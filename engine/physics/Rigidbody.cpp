/*
 * Keeps velocities and summed forces in the component until something reads them, and tells the
 * running world when the body is enabled or disabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 Rigidbody::velocity() const { return velocity_; }

void Rigidbody::SetVelocity(const Vec3& value) {
    velocity_ = value;
    // Both setters raise this one flag, even for an unchanged value.
    velocityChanged_ = true;
}

Vec3 Rigidbody::angularVelocity() const { return angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    angularVelocity_ = value;
    velocityChanged_ = true;
}

// Calls add up: 3 then 4 along X leaves 7.
void Rigidbody::AddForce(const Vec3& force) { pendingForce_ += force; }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyChanged(*this);
}

}  // namespace engine
