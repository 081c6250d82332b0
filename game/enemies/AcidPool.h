#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/HazardTargets.h"

// A puddle of acid: it grows in, hurts whatever of its target kind stands in
// it twice a second for its duration, and shrinks and fades over its last
// second. It starts afresh each time it is enabled (a pooled copy is lent
// again), in its first update, once its maker has set its fields.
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
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Damaged {
        engine::Ref<engine::GameObject> object;
        double lastDamage = 0.0;
    };

    void Begin();
    engine::Routine DamageRoutine();
    void DamageTick();
    // Whether `object` is due another tick now, noting it as damaged when it is.
    bool TakeTurn(engine::GameObject& object, double now);
    void Fade(float remaining);

    void SetAlpha(float alpha);

    struct Tint {
        engine::Ref<engine::MeshRenderer> renderer;
        std::size_t material = 0;
        float alpha = 1.0f;  // as the template made it
    };

    bool begun = false;
    double startTime = 0.0;
    std::vector<Damaged> damagedObjects;
    std::vector<Tint> tints;
    std::vector<engine::Collider*> found;  // reused by each tick
    engine::Tween growTween;
};
ENGINE_COMPONENT(AcidPool, damagePerSecond, duration, radius, targetType)
