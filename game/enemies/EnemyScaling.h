#pragma once

#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/level/eDifficulty.h"

// How an enemy's numbers grow with its type, variant and the room's difficulty.
struct EnemyTypeScale {
    float health = 1.0f;
    float damage = 1.0f;
    float speed = 1.0f;
    float size = 1.0f;
};

namespace EnemyScaling {

EnemyTypeScale ForType(EnemyType type);
float VariantHealth(EnemyVariant variant);
float DifficultyHealth(eDifficulty difficulty);

// A boss's further growth.
inline constexpr float kBossProjectileSpeed = 1.5f;
inline constexpr float kBossHomingDuration = 1.5f;
inline constexpr int kBossExtraSummons = 2;
inline constexpr float kBossSummonCooldown = 0.7f;
// On top of the type's size: a boss ends at 3.75 times the shell.
inline constexpr float kBossExtraSize = 1.5f;

}  // namespace EnemyScaling
