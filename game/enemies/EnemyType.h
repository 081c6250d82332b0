#pragma once

#include "engine/scene/Reflect.h"

// Class of a spawned enemy; Elite and Boss count as special enemies.
enum class EnemyType { Normal = 0, Special = 1, Elite = 2, Boss = 3 };
ENGINE_ENUM(EnemyType, Normal, Special, Elite, Boss)
