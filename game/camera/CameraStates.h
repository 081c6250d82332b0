#pragma once

#include "engine/scene/Reflect.h"

// The cameras the manager keeps apart from the game states' ones.
enum class CameraStates { Player, Custom };
ENGINE_ENUM(CameraStates, Player, Custom)
