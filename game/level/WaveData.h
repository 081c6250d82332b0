#pragma once

#include <string>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/level/EnemySpawn.h"
#include "game/level/eDifficulty.h"

// One wave of a fighting room: its groups of enemies, and an elite or a boss on top.
struct WaveData {
    std::string waveName;
    eDifficulty difficulty = eDifficulty::Easy;
    std::vector<EnemySpawn> enemies;
    float timeBetweenWaves = 5.0f;  // seconds before the next wave
    bool hasEliteEnemy = false;
    bool hasBossEnemy = false;
    EnemyVariant eliteEnemyType = EnemyVariant::Zombie_Basic;
    EnemyColorType eliteEnemyColor = EnemyColorType::Type1;
    EnemyVariant bossEnemyType = EnemyVariant::Zombie_Basic;
    EnemyColorType bossEnemyColor = EnemyColorType::Type1;
};
ENGINE_RECORD(WaveData, waveName, difficulty, enemies, timeBetweenWaves, hasEliteEnemy, hasBossEnemy, eliteEnemyType,
              eliteEnemyColor, bossEnemyType, bossEnemyColor)
