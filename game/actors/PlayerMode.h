#pragma once

#include "engine/scene/Reflect.h"

// A Passive player takes no damage, does not shoot and is left alone by enemies.
enum class PlayerMode { Active = 0, Passive = 1 };
ENGINE_ENUM(PlayerMode, Active, Passive)
