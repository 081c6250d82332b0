#pragma once

#include "engine/scene/Reflect.h"

// A Passive train takes no damage.
enum class TrainMode { Active = 0, Passive = 1 };
ENGINE_ENUM(TrainMode, Active, Passive)
