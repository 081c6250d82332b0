#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// The tweens of every engine, the animator and its clip data (AnimationClipSet assets, AnimationClipLibrary).
const EngineModule& AnimModule();

}  // namespace engine
