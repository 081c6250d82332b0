#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// The tweens of every engine, and the animator.
const EngineModule& AnimModule();

}  // namespace engine
