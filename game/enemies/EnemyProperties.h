#pragma once

#include <string>
#include <vector>

#include "engine/scene/TemplateRef.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyBehavior.h"

// The behaviour and combat numbers of one variant. Speeds in units per second,
// distances in units, times in seconds, damage in health points;
// armorMultiplier divides incoming damage.
struct EnemyProperties {
    // Enemy properties
    EnemyBehavior behavior = EnemyBehavior::Normal;
    float moveSpeed = 5.0f;
    float playerDetectedSpeedMultiplier = 1.0f;
    // Detection ranges
    float wanderRadius = 10.0f;
    float detectionRadius = 10.0f;
    float attackRange = 7.0f;
    // Combat
    float attackDamage = 10.0f;
    float timeBetweenAttacks = 1.0f;
    // Projectiles
    engine::TemplateRef projectileTemplate;
    engine::TemplateRef throwableTemplate;
    std::string projectileSpawnPoint;  // path of the muzzle object inside the model, "" for the model itself
    float projectileSpeed = 20.0f;
    // Shooting
    bool projectileHoming = false;
    float projectileHomingDuration = 4.0f;
    float projectileHomingSpeed = 20.0f;
    // Special behaviours
    float explosionRadius = 3.0f;
    float explosionDamage = 30.0f;
    engine::TemplateRef explosionFX;
    engine::TemplateRef summonedEnemyTemplate;
    int maxSummonCount = 3;
    float summonCooldown = 8.0f;
    engine::TemplateRef summonVFX;
    float screamRadius = 10.0f;
    float trapDisableDuration = 3.0f;
    engine::TemplateRef screamFX;
    float leapDistance = 5.0f;
    float leapCooldown = 5.0f;
    float leapHeight = 2.0f;
    float acidDuration = 5.0f;
    float acidDamagePerSecond = 5.0f;
    engine::TemplateRef acidPoolTemplate;
    float armorMultiplier = 2.0f;
    float knockbackForce = 5.0f;
    // Boss: the behaviours it fights with in turn, each for bossBehaviorDuration
    // seconds, and the reach of its blows while it fights in melee.
    std::vector<EnemyBehavior> bossBehaviors;
    float bossBehaviorDuration = 8.0f;
    float bossMeleeRange = 3.0f;

    bool IsCombatBehavior() const;
    bool HasExplodeProp() const;
    bool IsDistantCombatBehavior() const;
    bool IsDetectableBehavior() const;
    bool CanShowHoming() const;
};
ENGINE_RECORD(EnemyProperties, behavior, moveSpeed, playerDetectedSpeedMultiplier, wanderRadius, detectionRadius,
              attackRange, attackDamage, timeBetweenAttacks, projectileTemplate, throwableTemplate,
              projectileSpawnPoint, projectileSpeed, projectileHoming, projectileHomingDuration, projectileHomingSpeed,
              explosionRadius, explosionDamage, explosionFX, summonedEnemyTemplate, maxSummonCount, summonCooldown,
              summonVFX, screamRadius, trapDisableDuration, screamFX, leapDistance, leapCooldown, leapHeight,
              acidDuration, acidDamagePerSecond, acidPoolTemplate, armorMultiplier, knockbackForce, bossBehaviors,
              bossBehaviorDuration, bossMeleeRange)

// The same questions about a behaviour alone, for the enemy controller.
namespace BehaviorPredicates {
bool IsCombatBehavior(EnemyBehavior behavior);
bool HasExplodeProp(EnemyBehavior behavior);
bool IsDistantCombatBehavior(EnemyBehavior behavior);
bool IsDetectableBehavior(EnemyBehavior behavior);
}  // namespace BehaviorPredicates
