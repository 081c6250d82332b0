#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// The components that draw: cameras, lights, meshes, particles and virtual cameras.
const EngineModule& RenderModule();

}  // namespace engine
