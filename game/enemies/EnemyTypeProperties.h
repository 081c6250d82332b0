#pragma once

#include "engine/scene/TemplateRef.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyColorType.h"

// Settings shared by every enemy of one colour.
struct EnemyTypeProperties {
    EnemyColorType enemyColorType = EnemyColorType::Type1;
    bool hasTrail = false;
    engine::TemplateRef LighteningTrailFX;  // put on each enemy of the colour when hasTrail is set
};
ENGINE_RECORD(EnemyTypeProperties, enemyColorType, hasTrail, LighteningTrailFX)
