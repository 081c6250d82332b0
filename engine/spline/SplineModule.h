#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// Path curves and the decorators that lay objects along them.
const EngineModule& SplineModule();

}  // namespace engine
