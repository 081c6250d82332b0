#pragma once

#include <memory>

#include "engine/runtime/Engine.h"

namespace bench {

// An engine over the game's own content with the game scene loaded and its
// first frame run; null when the scene does not load.
std::unique_ptr<engine::Engine> GameSceneEngine();

}  // namespace bench
