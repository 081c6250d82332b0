#include "engine/physics/Physics.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

PhysicsSettings* Settings() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<PhysicsSettings>() : nullptr;
}

}  // namespace

Vec3 Physics::gravity() {
    const PhysicsSettings* settings = Settings();
    return settings ? settings->gravity : PhysicsSettings::kEarthGravity;
}

void Physics::setGravity(Vec3 value) {
    if (PhysicsSettings* settings = Settings()) settings->gravity = value;
}

}  // namespace engine
