#pragma once

#include "engine/scene/Reflect.h"

// Whether a camera switch takes the manager's default blend or its own.
enum class eTransition { Default, Custom };
ENGINE_ENUM(eTransition, Default, Custom)
