#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/level/eDifficulty.h"

// One zombie. The room writes its identity right after making it from the
// enemy shell and listens for its death.
class EnemyAIController : public engine::Component {
public:
    EnemyType enemyType = EnemyType::Normal;
    EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
    EnemyColorType enemyColorType = EnemyColorType::Type1;
    eDifficulty enemyDifficulty = eDifficulty::Easy;

    float maxHealth = 100.0f;
    float currentHealth = 0.0f;
    bool isDead = false;

    // Raised once, as the enemy dies, with the dying enemy.
    engine::Event<EnemyAIController*> OnEnemyDeath;

    bool isSpecialEnemy() const { return enemyType == EnemyType::Elite || enemyType == EnemyType::Boss; }

    // Marks the enemy dead, tells the listeners and removes it.
    void Die();

protected:
    void Awake() override;
};
ENGINE_COMPONENT(EnemyAIController, enemyType, enemyVariant, enemyColorType, enemyDifficulty, maxHealth)
