#pragma once

#include "engine/scene/Reflect.h"

// How near a focus camera frames its target.
enum class eCameraFocus { Normal, Close, Far };
ENGINE_ENUM(eCameraFocus, Normal, Close, Far)
