#pragma once

#include "engine/scene/Reflect.h"

// The tabs of the bottom menu.
enum class eHudBottomSelectionType { MainMap = 0, Other = 1 };
ENGINE_ENUM(eHudBottomSelectionType, MainMap, Other)
