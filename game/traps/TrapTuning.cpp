/*
 * Lays a partial set of values over a trap and looks up the row that holds a type's sets. Values
 * that are present replace the trap's own first, and the two derived changes to range and damage
 * come last because they work on the results.
 */
#include "game/traps/TrapTuning.h"

#include "game/traps/TrapController.h"

namespace {

template <class T>
void Set(const std::optional<T>& value, T& field) {
    if (value) field = *value;
}

}  // namespace

void TrapValues::ApplyTo(TrapController& trap) const {
    Set(damage, trap.damage);
    Set(fireRate, trap.fireRate);
    Set(range, trap.range);
    Set(projectileSpeed, trap.projectileSpeed);
    Set(canHitMultipleTargets, trap.canHitMultipleTargets);
    Set(areaOfEffectRadius, trap.areaOfEffectRadius);
    Set(knockbackForce, trap.knockbackForce);
    Set(applyBurnEffect, trap.applyBurnEffect);
    Set(burnDuration, trap.burnDuration);
    Set(burnDamagePerSecond, trap.burnDamagePerSecond);
    Set(applySlowEffect, trap.applySlowEffect);
    Set(slowDuration, trap.slowDuration);
    Set(slowPercentage, trap.slowPercentage);
    Set(applyStunEffect, trap.applyStunEffect);
    Set(stunDuration, trap.stunDuration);
    Set(electricChainRange, trap.electricChainRange);
    Set(maxChainTargets, trap.maxChainTargets);
    // A set without a radius of its own uses the one the trap already has.
    if (rangeFromArea) trap.range = trap.areaOfEffectRadius;
    // Repeated calls compound: a damage of 10 with a factor of 1.5 becomes 15, then 22.5.
    trap.damage *= damageFactor;
}

const TrapTypeTuning* TrapTuning::Find(TrapType type) const {
    for (const TrapTypeTuning& row : types) {
        if (row.trapType == type) return &row;
    }
    return nullptr;
}
