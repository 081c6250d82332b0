/*
 * Names the two levels, numbered from 0, so Level1 is 0.
 */
#pragma once

#include "engine/scene/Reflect.h"

enum class eLevel { Level1 = 0, Level2 = 1 };
ENGINE_ENUM(eLevel, Level1, Level2)
