#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

PhysicsWorld* World() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<PhysicsWorld>() : nullptr;
}

}  // namespace

void Collider::OnEnable() {
    if (PhysicsWorld* world = World()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = World()) world->Remove(*this);
}

}  // namespace engine
