#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyLookTypes.h"

// One colour variant of an enemy: how its material and texture are chosen, and its tint and icon.
struct EnemyDefinition {
    EnemyColorType ColorType = EnemyColorType::Type1;
    EnemyTextureType TextureType = EnemyTextureType::BaseTexture;
    EnemyMaterialType MaterialType = EnemyMaterialType::BaseMaterial;
    engine::Texture texture;          // when TextureType is Custom
    engine::Material customMaterial;  // when MaterialType is Custom
    engine::Color enemyColor;
    engine::Sprite enemySprite;
};
ENGINE_RECORD(EnemyDefinition, ColorType, TextureType, MaterialType, texture, customMaterial, enemyColor, enemySprite)
