#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/HazardTargets.h"

// A puddle of acid: it grows in, hurts whatever of its target kind stands in
// it twice a second for its duration, and shrinks and fades over its last second.
class AcidPool : public engine::Component {
public:
    using TargetType = AcidTarget;
    static constexpr float DamageTickRate = 0.5f;

    float damagePerSecond = 5.0f;
    float duration = 5.0f;
    float radius = 2.0f;
    TargetType targetType = TargetType::Any;

    // Game seconds of damage left; 0 once it has run out.
    float SecondsLeft() const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Damaged {
        engine::Ref<engine::GameObject> object;
        double lastDamage = 0.0;
    };

    engine::Routine DamageRoutine();
    void DamageTick();
    // Whether `object` is due another tick now, noting it as damaged when it is.
    bool TakeTurn(engine::GameObject& object, double now);
    void Fade(float remaining);

    double startTime = 0.0;
    std::vector<Damaged> damagedObjects;
    engine::Tween growTween;
};
ENGINE_COMPONENT(AcidPool, damagePerSecond, duration, radius, targetType)
