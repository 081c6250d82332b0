#include "engine/physics/PhysicsModule.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, Rigidbody, ConstantForce>();
}

void Install(Engine& engine, EngineOptions&) {
    engine.Own(std::make_unique<PhysicsWorld>());
}

}  // namespace

const EngineModule& PhysicsModule() {
    static const EngineModule module{"physics", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
