/*
 * Ranks difficulty in six steps, from Easy at 0 to Impossible at 5.
 */
#pragma once

#include "engine/scene/Reflect.h"

enum class eDifficulty { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3, Extreme = 4, Impossible = 5 };
ENGINE_ENUM(eDifficulty, Easy, Medium, Hard, VeryHard, Extreme, Impossible)
