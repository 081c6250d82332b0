/*
 * Gives the room kinds fixed numbers and registers their names for reflection.
 */
#pragma once

#include "engine/scene/Reflect.h"

enum class RoomType { Combat = 0, Elite = 1, Boss = 2, Repair = 3, Lucky = 4, Mystery = 5, Armory = 6 };
ENGINE_ENUM(RoomType, Combat, Elite, Boss, Repair, Lucky, Mystery, Armory)
