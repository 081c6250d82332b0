#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/enemies/EnemyAIController.h"

// The blast of an explosion: in its first update it hurts and pushes
// everything inside its sphere once, sets off explosive props there, and goes
// half a second later. Each time it is enabled (a pooled copy lent again) it
// is a new blast.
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
    // Whose blast it is (a trap's grenade), credited with the enemies it hurts; may be empty.
    engine::Ref<engine::GameObject> source;

    bool hasTriggered() const { return triggered; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void Hit(engine::GameObject& object);

    engine::Vec3 pushDirection{0.0f};
    bool triggered = false;
    std::vector<engine::Collider*> found;    // reused by each blast
    std::vector<engine::GameObject*> hit;
};
ENGINE_COMPONENT(DamageArea, damage, pushForce, floatingTextTemplate, radius, playerLayerMask, enemiesLayerMask,
                 targetType)
