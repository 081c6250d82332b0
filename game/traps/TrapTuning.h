#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/core/SingletonDataAsset.h"
#include "game/traps/TrapType.h"

class TrapController;

// A partial set of a trap's values: what a trap type sets up, or what one
// upgrade changes. Values left out stay as they are.
struct TrapValues {
    std::optional<float> damage;
    std::optional<float> fireRate;
    std::optional<float> range;
    std::optional<float> projectileSpeed;
    std::optional<bool> canHitMultipleTargets;
    std::optional<float> areaOfEffectRadius;
    std::optional<float> knockbackForce;
    std::optional<bool> applyBurnEffect;
    std::optional<float> burnDuration;
    std::optional<float> burnDamagePerSecond;
    std::optional<bool> applySlowEffect;
    std::optional<float> slowDuration;
    std::optional<float> slowPercentage;
    std::optional<bool> applyStunEffect;
    std::optional<float> stunDuration;
    std::optional<float> electricChainRange;
    std::optional<int> maxChainTargets;
    // The range becomes the area radius (after the radius above is applied).
    bool rangeFromArea = false;
    // Multiplies the damage (after the damage above is applied); 1 keeps it.
    float damageFactor = 1.0f;

    void ApplyTo(TrapController& trap) const;
};
ENGINE_RECORD(TrapValues, damage, fireRate, range, projectileSpeed, canHitMultipleTargets, areaOfEffectRadius,
              knockbackForce, applyBurnEffect, burnDuration, burnDamagePerSecond, applySlowEffect, slowDuration,
              slowPercentage, applyStunEffect, stunDuration, electricChainRange, maxChainTargets, rangeFromArea,
              damageFactor)

// One trap type's values at set-up and the change each upgrade brings.
struct TrapTypeTuning {
    TrapType trapType = TrapType::SpikeTrap;
    TrapValues base;
    TrapValues upgrade;
};
ENGINE_RECORD(TrapTypeTuning, trapType, base, upgrade)

// The tuning of every trap type (assets/data/traps/TrapTuning.json).
class TrapTuning : public SingletonDataAsset<TrapTuning> {
public:
    std::vector<TrapTypeTuning> types;

    // The first row of that type; null when there is none.
    const TrapTypeTuning* Find(TrapType type) const;
};
ENGINE_ASSET(TrapTuning, types)
