#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/enemies/HazardTargets.h"

// The blob an acid spitter throws. The first thing of its target kind it
// strikes takes its damage, the ground takes none; either way it leaves a
// pool of acid there and goes. Anything else it flies past. Blobs, pools and
// splashes are lent by the effect pool, and a blob is whole again each time
// it is lent.
class AcidProjectile : public engine::Component, public engine::PhysicsEventReceiver {
public:
    using TargetType = AcidTarget;
    static constexpr float kLifetime = 10.0f;

    float damage = 10.0f;
    float acidDuration = 5.0f;
    float damagePerSecond = 5.0f;
    TargetType targetType = TargetType::Any;
    engine::TemplateRef acidPoolTemplate;
    engine::TemplateRef impactVFX;

    bool collided() const { return hasCollided; }
    // Whether a strike on `other` ends the flight.
    bool Accepts(const engine::GameObject& other) const;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SpawnPool(const engine::Vec3& contact);
    void SpawnImpact(const engine::Vec3& contact);
    void SetShown(bool shown);

    bool hasCollided = false;
    engine::Ref<engine::Rigidbody> body;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
};
ENGINE_COMPONENT(AcidProjectile, damage, acidDuration, damagePerSecond, targetType, acidPoolTemplate, impactVFX)
