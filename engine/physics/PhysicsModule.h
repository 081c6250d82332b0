#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// World settings (gravity) in every engine, and the physics components.
const EngineModule& PhysicsModule();

}  // namespace engine
