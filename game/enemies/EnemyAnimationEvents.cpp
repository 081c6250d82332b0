/*
 * Relays the attack clip's hit event from the animator's object to the enemy above it, looking the
 * owner up again if none was found at Awake.
 */
#include "game/enemies/EnemyAnimationEvents.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyAIController.h"

void EnemyAnimationEvents::Awake() { controller = gameObject().GetComponentInParent<EnemyAIController>(); }

void EnemyAnimationEvents::OnAnimationEvent(std::string_view name) {
    if (name != "OnAttackAnimationHit") return;
    if (!controller) controller = gameObject().GetComponentInParent<EnemyAIController>();
    if (EnemyAIController* enemy = controller.get()) enemy->OnAttackAnimationHit();
}
