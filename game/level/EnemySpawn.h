#pragma once

#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"

// One group of enemies of a wave.
struct EnemySpawn {
    EnemyType enemyType = EnemyType::Normal;
    EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
    EnemyColorType enemyColorType = EnemyColorType::Type1;
    int count = 0;
    float spawnDelay = 1.0f;  // seconds between two enemies of the group

    bool isElite() const { return enemyType == EnemyType::Elite; }
    // True makes the group elite, false makes it normal (whatever it was).
    void setIsElite(bool elite) { enemyType = elite ? EnemyType::Elite : EnemyType::Normal; }
};
ENGINE_RECORD(EnemySpawn, enemyType, enemyVariant, enemyColorType, count, spawnDelay)
