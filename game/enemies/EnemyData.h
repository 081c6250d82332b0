#pragma once

#include <string>
#include <vector>

#include "engine/scene/TemplateRef.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyAnimationSet.h"
#include "game/enemies/EnemyDefinition.h"
#include "game/enemies/EnemyProperties.h"

// One catalogue entry. It belongs to the variant whose name equals `name` exactly.
struct EnemyData {
    engine::TemplateRef modelTemplate;  // put inside the enemy shell; without it the variant is not spawned
    std::string name;
    std::string localisationKey;
    EnemyProperties enemyProperties;
    EnemyAnimationSet animationSet;
    engine::Texture BaseTexture;
    std::vector<EnemyDefinition> enemyDefinition;  // colour variants; the first is the fallback
};
ENGINE_RECORD(EnemyData, modelTemplate, name, localisationKey, enemyProperties, animationSet, BaseTexture,
              enemyDefinition)
