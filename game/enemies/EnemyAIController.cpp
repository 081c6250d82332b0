#include "game/enemies/EnemyAIController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void EnemyAIController::Awake() { currentHealth = maxHealth; }

void EnemyAIController::Die() {
    if (isDead) return;
    isDead = true;
    currentHealth = 0.0f;
    OnEnemyDeath.Raise(this);
    engine::Destroy(gameObject());
}
