#pragma once

#include "engine/scene/Reflect.h"

// Whether a colour variant uses the entry's base texture (material) or its own.
enum class EnemyTextureType { BaseTexture = 0, Custom = 1 };
ENGINE_ENUM(EnemyTextureType, BaseTexture, Custom)

enum class EnemyMaterialType { BaseMaterial = 0, Custom = 1 };
ENGINE_ENUM(EnemyMaterialType, BaseMaterial, Custom)
