#include "engine/physics/PhysicsModule.h"

#include <memory>

#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<ConstantForce>();
}

void Install(Engine& engine, EngineOptions&) {
    engine.Own(std::make_unique<PhysicsSettings>());
}

}  // namespace

const EngineModule& PhysicsModule() {
    static const EngineModule module{"physics", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
