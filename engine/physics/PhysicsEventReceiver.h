#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

// Where two solid colliders first touched.
struct Collision {
    Collider* other = nullptr;
    Vec3 point{0.0f};   // in the world
    Vec3 normal{0.0f};  // of the other's surface there, pointing toward this object
};

// What a component implements to hear its object's trigger contacts. After
// each physics step the world compares what every trigger collider touches
// with the step before and tells both objects' active, enabled components
// that derive from this: Enter on the first step two colliders touch, Stay on
// every later step they still do, Exit on the first step they no longer do
// (also when one was disabled or its object deactivated inside, or is being
// destroyed). `other` is the collider of the other object; the trigger's
// object hears first. Colliders of one object never trigger each other.
//
//
// Solid colliders that start touching in a step (at least one of them on a
// rigid body) make OnCollisionEnter on both objects, once until they part.
//
//   class Hazard : public engine::Component, public engine::PhysicsEventReceiver {
//       void OnTriggerEnter(engine::Collider& other) override { ... }
//   };
class PhysicsEventReceiver {
public:
    virtual ~PhysicsEventReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace engine
