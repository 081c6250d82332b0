#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

// Sound and vibration in every engine (recorded only, unless the caller provides devices), and the audio source; the state dump's "audio" and "haptics" sections.
const EngineModule& AudioModule();

}  // namespace engine
