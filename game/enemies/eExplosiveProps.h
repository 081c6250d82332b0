#pragma once

#include "engine/scene/Reflect.h"

// What sets an explosive prop off: a mine the player steps on, a barrel a
// bullet hits, or a bomb that goes off by itself.
enum class eExplosiveProps { Mine = 0, Barrel = 1, Bomb = 2 };
ENGINE_ENUM(eExplosiveProps, Mine, Barrel, Bomb)
