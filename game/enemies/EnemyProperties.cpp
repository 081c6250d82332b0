/*
 * Sorts enemy behaviours into overlapping groups by testing them against fixed lists, and lets a
 * property record ask the same questions about its own behaviour. The explode, distant and
 * detectable lists are subsets of the combat list, so a behaviour added to one of them belongs
 * there too. A behaviour in no list, such as Normal, answers false throughout.
 */
#include "game/enemies/EnemyProperties.h"

#include <initializer_list>

namespace {

bool OneOf(EnemyBehavior behavior, std::initializer_list<EnemyBehavior> set) {
    for (const EnemyBehavior b : set) {
        if (b == behavior) return true;
    }
    return false;
}

}  // namespace

namespace BehaviorPredicates {

using B = EnemyBehavior;

bool IsCombatBehavior(EnemyBehavior behavior) {
    return OneOf(behavior, {B::Running, B::Melee, B::Shooting, B::ThrowingProjectile, B::Exploding, B::Leaper,
                            B::Screamer, B::Brute, B::AcidSpitter});
}

bool HasExplodeProp(EnemyBehavior behavior) { return OneOf(behavior, {B::ThrowingProjectile, B::Exploding}); }

bool IsDistantCombatBehavior(EnemyBehavior behavior) {
    return OneOf(behavior, {B::Shooting, B::ThrowingProjectile, B::AcidSpitter});
}

// Exploding, Screamer and Brute are left out here although they count as combat.
bool IsDetectableBehavior(EnemyBehavior behavior) {
    return OneOf(behavior, {B::Running, B::Melee, B::Shooting, B::ThrowingProjectile, B::Leaper, B::AcidSpitter});
}

}  // namespace BehaviorPredicates

bool EnemyProperties::IsCombatBehavior() const { return BehaviorPredicates::IsCombatBehavior(behavior); }
bool EnemyProperties::HasExplodeProp() const { return BehaviorPredicates::HasExplodeProp(behavior); }
bool EnemyProperties::IsDistantCombatBehavior() const { return BehaviorPredicates::IsDistantCombatBehavior(behavior); }
bool EnemyProperties::IsDetectableBehavior() const { return BehaviorPredicates::IsDetectableBehavior(behavior); }
// The homing flag counts only together with Shooting: a ThrowingProjectile record with
// projectileHoming set still answers false.
bool EnemyProperties::CanShowHoming() const { return behavior == EnemyBehavior::Shooting && projectileHoming; }
