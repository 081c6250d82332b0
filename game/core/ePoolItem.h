#pragma once

#include "engine/scene/Reflect.h"

// Groups of pooled objects.
enum class ePoolItem { Item = 0 };
ENGINE_ENUM(ePoolItem, Item)
