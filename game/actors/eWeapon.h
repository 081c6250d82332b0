/*
 * Lists the weapon kinds a carried weapon model can belong to.
 */
#pragma once

#include "engine/scene/Reflect.h"

enum class eWeapon { Gun = 0, Shotgun = 1 };
ENGINE_ENUM(eWeapon, Gun, Shotgun)
