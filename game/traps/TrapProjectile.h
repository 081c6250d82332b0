#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

// A trap's own shot: flies straight, hits by collision, damages the enemy it
// struck or, with an area, every enemy around the hit with falloff, then goes
// once its trail has faded. It goes after 5 s whatever happens.
class TrapProjectile : public engine::Component, public engine::PhysicsEventReceiver {
public:
    float damage = 10.0f;
    float speed = 15.0f;
    bool canHitMultipleTargets = false;
    float areaOfEffectRadius = 0.0f;
    float knockbackForce = 0.0f;
    bool applyBurnEffect = false;
    float burnDuration = 3.0f;
    float burnDamagePerSecond = 5.0f;
    engine::TemplateRef onHitVFX;
    engine::TemplateRef trailVFX;
    engine::TemplateRef explosionVFX;
    engine::AudioClip flySound;
    engine::AudioClip impactSound;
    engine::AudioClip explosionSound;

    bool hasCollided = false;

    // The share of `damage` an enemy `distance` from the hit takes in an area
    // of `radius`, and the knockback factor: 1 at the centre, falling to 0.3
    // for the damage (0 for the push) at the edge.
    static float AreaDamageShare(float distance, float radius);
    static float AreaKnockback(float distance, float radius);

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void DamageEnemy(engine::GameObject& enemy, float amount, float knockbackFactor);
    void AreaDamage(engine::Vec3 centre);
    engine::Routine RemoveAfterTrail();

    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> ownCollider;
    engine::Ref<engine::TrailRenderer> trail;
    double bornAt_ = 0.0;
};
ENGINE_COMPONENT(TrapProjectile, damage, speed, canHitMultipleTargets, areaOfEffectRadius, knockbackForce,
                 applyBurnEffect, burnDuration, burnDamagePerSecond, onHitVFX, trailVFX, explosionVFX, flySound,
                 impactSound, explosionSound)
