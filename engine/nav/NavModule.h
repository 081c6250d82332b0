#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// The navigation mesh and crowd of every engine, the agents, and the "nav"
// section of the state dump.
const EngineModule& NavModule();

}  // namespace engine
