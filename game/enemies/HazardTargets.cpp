/*
 * Decides by an object's tag whether acid hurts it and which health component takes the damage.
 * The two functions are independent: DamageByTag does not ask AcidHurts, so a caller that limits
 * the target has to check first.
 */
#include "game/enemies/HazardTargets.h"

#include "engine/scene/GameObject.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/TrainStates.h"
#include "game/traps/TrapHealth.h"

bool HazardTargets::AcidHurts(AcidTarget target, const engine::GameObject& object) {
    switch (target) {
        case AcidTarget::Player: return object.CompareTag("Player");
        case AcidTarget::Train: return object.CompareTag("Train");
        case AcidTarget::Trap: return object.CompareTag("Trap");
        // Any leaves the switch and accepts each of the three tags below.
        case AcidTarget::Any: break;
    }
    return object.CompareTag("Player") || object.CompareTag("Train") || object.CompareTag("Trap");
}

void HazardTargets::DamageByTag(engine::GameObject& object, float damage) {
    if (object.CompareTag("Player")) {
        if (PlayerStates* player = object.GetComponentInParent<PlayerStates>()) player->TakeDamage(damage);
    } else if (object.CompareTag("Train")) {
        TrainStates* train = object.GetComponentInParent<TrainStates>();
        // A train part with no TrainStates above it still passes the damage to the existing train.
        // The player and traps have no such fallback, and the hit is dropped.
        if (!train) train = TrainStates::Existing();
        if (train) train->TakeDamage(damage);
    } else if (object.CompareTag("Trap")) {
        if (TrapHealth* trap = object.GetComponentInParent<TrapHealth>()) trap->TakeDamage(damage);
    }
}
