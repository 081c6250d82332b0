/*
 * Lookup functions that turn an enemy's type, variant and difficulty into multipliers. They keep
 * no state and are independent, so a caller multiplies the results together: an Elite on Hard has
 * 2.5 times 2.5, or 6.25 times the health.
 */
#include "game/enemies/EnemyScaling.h"

namespace EnemyScaling {

EnemyTypeScale ForType(EnemyType type) {
    switch (type) {
        case EnemyType::Special: return {1.5f, 1.3f, 1.0f, 1.0f};
        case EnemyType::Elite: return {2.5f, 1.8f, 1.2f, 1.5f};
        case EnemyType::Boss: return {10.0f, 2.0f, 1.0f, 2.5f};
        case EnemyType::Normal: break;
    }
    // Normal and any unlisted value get the struct's defaults, all 1, which leave the enemy
    // unchanged.
    return {};
}

float VariantHealth(EnemyVariant variant) {
    switch (variant) {
        // About 0.667, so 150 health becomes 100.
        case EnemyVariant::Zombie_Runner: return 1.0f / 1.5f;
        case EnemyVariant::Zombie_Thrower:
        case EnemyVariant::Zombie_Explode:
        case EnemyVariant::Zombie_Summoner:
        case EnemyVariant::Zombie_Leaper:
        case EnemyVariant::Zombie_Screamer:
        case EnemyVariant::Zombie_Acid: return 2.0f;
        default: return 1.0f;
    }
}

float DifficultyHealth(eDifficulty difficulty) {
    switch (difficulty) {
        case eDifficulty::Easy: return 1.0f;
        case eDifficulty::Medium: return 1.5f;
        case eDifficulty::Hard: return 2.5f;
        case eDifficulty::VeryHard: return 5.0f;
        case eDifficulty::Extreme: return 8.0f;
        case eDifficulty::Impossible: return 10.0f;
    }
    // Reached only by a value outside the enumerators above; health then stays unscaled.
    return 1.0f;
}

}  // namespace EnemyScaling
