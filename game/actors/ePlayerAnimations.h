#pragma once

#include "engine/scene/Reflect.h"

// The player's animation parameters; "Speed" and "Target" are floats named after these values.
enum class ePlayerAnimations { Speed = 0, Attack = 1, Target = 2, Dead = 3 };
ENGINE_ENUM(ePlayerAnimations, Speed, Attack, Target, Dead)
