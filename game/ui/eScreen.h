#pragma once

#include "engine/scene/Reflect.h"

// The overlay screens, opened on request.
enum class eScreen { None = 0, Transition = 1, PerkSelectionScreen = 2 };
ENGINE_ENUM(eScreen, None, Transition, PerkSelectionScreen)
