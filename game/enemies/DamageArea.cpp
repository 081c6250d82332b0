/*
 * Turns an explosion into damage and pushes. Update sizes the sphere and calls Apply, which
 * gathers the colliders in reach and passes each distinct object to Hit, where the object's tag
 * decides which component answers. Apply leaves the push in pushDirection for Hit to read, so it
 * has to be set before each call.
 */
#include "game/enemies/DamageArea.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/core/EffectPool.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

void DamageArea::OnEnable() {
    triggered = false;
    // A pooled copy must not credit its previous owner, so a source has to be assigned after
    // enabling and before the first update.
    source.reset();
}

void DamageArea::Update() {
    if (triggered) return;
    // The x scale is the diameter: a scale of 10 gives a radius of 5, replacing whatever was set
    // in the field.
    radius = transform().localScale().x * 0.5f;
    Apply();
    EffectPool::Retire(gameObject(), kLifetime);
}

void DamageArea::Apply() {
    if (triggered) return;
    triggered = true;
    const std::int64_t mask =
        targetType == EnemyAIController::TargetPriority::Enemies ? enemiesLayerMask : playerLayerMask;
    const engine::Vec3 centre = transform().position();
    // An object with several colliders inside is still hit once.
    hit.clear();
    engine::Physics::OverlapSphere(centre, radius, static_cast<std::uint32_t>(mask), found);
    for (engine::Collider* collider : found) {
        engine::GameObject& object = collider->gameObject();
        if (std::find(hit.begin(), hit.end(), &object) != hit.end()) continue;
        hit.push_back(&object);
        const engine::Vec3 away = object.transform().position() - centre;
        const float length = glm::length(away);
        // An object at the very centre has no direction and gets no push. Height is dropped after
        // normalising, so an offset of (3, 4, 0) becomes (0.6, 0, 0), weaker than a level one.
        pushDirection = length > 1e-5f ? away / length : engine::Vec3(0.0f);
        pushDirection.y = 0.0f;
        Hit(object);
    }
}

void DamageArea::Hit(engine::GameObject& object) {
    if (object.CompareTag("Enemy")) {
        if (EnemyAIController* enemy = object.GetComponentInParent<EnemyAIController>()) {
            // The roll runs from 0 to 100, so about one hit in a hundred is critical.
            enemy->TakeDamage(damage, engine::Random::Range(0.0f, 100.0f) < kCriticalPercent);
            TrapController::CreditHit(source.get(), damage);
            enemy->Push(pushDirection, static_cast<float>(pushForce), kPlayerPushTime);
        }
    } else if (object.CompareTag("Player")) {
        PlayerStates* player = object.GetComponentInParent<PlayerStates>();
        // A player who can't be hurt now is not pushed either.
        if (!player || !player->canTakeDamage()) return;
        if (PlayerController* mover = object.GetComponentInParent<PlayerController>())
            mover->Push(pushDirection, static_cast<float>(pushForce), kPlayerPushTime);
        player->TakeDamage(damage);
    } else if (object.CompareTag("Train")) {
        TrainStates* train = object.GetComponentInParent<TrainStates>();
        // A tagged object outside the train's own hierarchy still passes its damage to the
        // existing train.
        if (!train) train = TrainStates::Existing();
        if (train && train->canTakeDamage()) train->TakeDamage(damage);
    } else if (object.CompareTag("Trap")) {
        if (TrapHealth* trap = object.GetComponentInParent<TrapHealth>()) trap->TakeDamage(damage);
    } else if (object.CompareTag("Explosive")) {
        if (ExplosiveProps* prop = object.GetComponentInParent<ExplosiveProps>()) prop->Explode();
    }
}
