// Which of the train, the player and the traps an enemy goes for, and where that is.

#include "game/enemies/EnemyAIController.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyTargetRule.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

// Returns a buffer that belongs to the enemy and is refilled on each call. Use the list before
// calling again, or copy it.
const std::vector<engine::GameObject*>& EnemyAIController::TrapsInRange(float radius) const {
    trapsInRange_.clear();
    engine::Physics::OverlapSphere(transform().position(), radius, static_cast<std::uint32_t>(trapLayer),
                                   trapColliders_);
    for (engine::Collider* c : trapColliders_) {
        // A trap's collider may sit on a part of it; the trap is the object its controller is on.
        const TrapController* trap = c->gameObject().GetComponentInParent<TrapController>();
        engine::GameObject* object = trap ? &trap->gameObject() : &c->gameObject();
        // A trap with several colliders is hit once for each, and this check lists it once.
        if (std::find(trapsInRange_.begin(), trapsInRange_.end(), object) == trapsInRange_.end())
            trapsInRange_.push_back(object);
    }
    return trapsInRange_;
}

bool EnemyAIController::IsPlayerNear() const {
    const engine::GameObject* p = player.get();
    // The null test comes before the distance, which needs the player's transform. A player
    // exactly at detectionRadius still counts as near.
    return isPlayerDetected && p &&
           glm::distance(transform().position(), p->transform().position()) <= detectionRadius;
}

// Sets the target and its kind together. With no traps it falls back to the train and leaves
// targetTrap alone.
void EnemyAIController::ChooseNearestTrap(const std::vector<engine::GameObject*>& traps) {
    const engine::Vec3 here = transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (engine::GameObject* trap : traps) {
        const float d = glm::distance(here, trap->transform().position());
        // The first trap is taken whatever its distance, so best needs no large starting value. On
        // a tie the earlier trap stays.
        if (!nearest || d < best) {
            nearest = trap;
            best = d;
        }
    }
    if (!nearest) {
        currentTarget = TargetPriority::Train;
        return;
    }
    targetTrap = nearest;
    currentTarget = TargetPriority::Trap;
}

// Gathers what the enemy sees, lets ChooseTarget decide and stores the result. The trap list is a
// shared buffer, so TrapsInRange must not run again before ChooseNearestTrap has read it.
void EnemyAIController::UpdateTargetPriority() {
    const std::vector<engine::GameObject*>& traps = TrapsInRange(detectionRadius);
    TargetSituation s;
    // A boss is judged by the behaviour it is using now; the rule sends EnemyBehavior::Boss itself
    // to the train.
    s.behavior = behavior == EnemyBehavior::Boss ? CurrentBossBehavior() : behavior;
    s.hasAttackedTrain = hasAttackedTrain;
    if (currentTarget == TargetPriority::Trap) {
        // If the trap no longer exists, targetsTrap stays false and the rule chooses afresh.
        if (engine::GameObject* trap = targetTrap.get()) {
            s.targetsTrap = true;
            const TrapHealth* health = trap->GetComponent<TrapHealth>();
            // A trap without a TrapHealth never reports itself destroyed, so it is kept as long as
            // it exists.
            s.targetTrapDestroyed = health && health->isDestroyed;
        }
    }
    s.playerNear = IsPlayerNear();
    s.trapsAround = !traps.empty();
    switch (ChooseTarget(s, [] { return engine::Random::Value(); })) {
        case TargetChoice::Train: currentTarget = TargetPriority::Train; break;
        case TargetChoice::Player: currentTarget = TargetPriority::Player; break;
        // Both currentTarget and targetTrap already describe this trap, so nothing is written.
        case TargetChoice::KeepTrap: break;
        case TargetChoice::NearestTrap: ChooseNearestTrap(traps); break;
    }
}

engine::Vec3 EnemyAIController::ClosestPointOnTrain() const {
    const engine::GameObject* train = trainTransform.get();
    // With no train the enemy's own position is returned, which makes DistanceToTarget 0.
    if (!train) return transform().position();
    const engine::BoxCollider* box = train->GetComponent<engine::BoxCollider>();
    if (!box) return train->transform().position();
    engine::Vec3 point = engine::Physics::ClosestPoint(*box, transform().position());
    // Brought to the enemy's height so that the distance is horizontal: from the origin, a closest
    // point of (3, 2, 4) becomes (3, 0, 4), 5 away.
    point.y = transform().position().y;
    return point;
}

// A player or trap that has gone since the last choice is replaced by the train, so callers get a
// usable point before the next UpdateTargetPriority.
engine::Vec3 EnemyAIController::CurrentTargetPosition() const {
    switch (currentTarget) {
        case TargetPriority::Player:
            if (const engine::GameObject* p = player.get()) return p->transform().position();
            return ClosestPointOnTrain();
        case TargetPriority::Trap:
            if (const engine::GameObject* trap = targetTrap.get()) return trap->transform().position();
            return ClosestPointOnTrain();
        default:
            return ClosestPointOnTrain();
    }
}

// Measured to the train's nearest side, but to the origin of a player or trap, where a height
// difference counts too.
float EnemyAIController::DistanceToTarget() const {
    return glm::distance(transform().position(), CurrentTargetPosition());
}
