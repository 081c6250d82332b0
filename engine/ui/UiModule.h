#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// Pointer events and layouts of the user interface in every engine, and its components.
const EngineModule& UiModule();

}  // namespace engine
