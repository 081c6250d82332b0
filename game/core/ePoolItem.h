#pragma once

#include "engine/Reflect.h"

// Groups of pooled objects.
enum class ePoolItem { Item = 0 };
ENGINE_ENUM(ePoolItem, Item)
