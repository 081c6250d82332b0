#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// A collision world in every engine, and the colliders and physics components.
const EngineModule& PhysicsModule();

}  // namespace engine
