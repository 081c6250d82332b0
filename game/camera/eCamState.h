#pragma once

#include "engine/scene/Reflect.h"

// What a camera companion is doing.
enum class eCamState { Idle, Busy, Destroyed };
ENGINE_ENUM(eCamState, Idle, Busy, Destroyed)
