#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/enemies/EnemyAIController.h"

// The blast of an explosion: at its start it hurts and pushes everything
// inside its sphere once, sets off explosive props there, and goes half a second later.
class DamageArea : public engine::Component {
public:
    static constexpr float kLifetime = 0.5f;
    static constexpr float kPlayerPushTime = 0.3f;
    static constexpr float kCriticalPercent = 1.0f;

    float damage = 0.0f;
    int pushForce = 0;
    engine::TemplateRef floatingTextTemplate;
    float radius = 5.0f;  // half the area's x scale, from its start
    // Bit n is layer n: what a blast aimed at enemies, or at anything else, can reach.
    std::int64_t playerLayerMask = 0;
    std::int64_t enemiesLayerMask = 0;
    EnemyAIController::TargetPriority targetType = EnemyAIController::TargetPriority::Random;

    bool hasTriggered() const { return triggered; }

protected:
    void Start() override;

private:
    void Apply();
    void Hit(engine::GameObject& object);

    engine::Vec3 pushDirection{0.0f};
    bool triggered = false;
};
ENGINE_COMPONENT(DamageArea, damage, pushForce, floatingTextTemplate, radius, playerLayerMask, enemiesLayerMask,
                 targetType)
