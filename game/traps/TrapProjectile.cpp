/*
 * Runs a shot from launch to removal. Awake gathers or adds the parts it flies with, and Update
 * keeps it facing its velocity until the first collision. That collision sets hasCollided, stops
 * the body, deals the damage and starts RemoveAfterTrail, which hides the shot but lets the trail
 * fade. Update's lifetime check runs through all of this and can end the shot first.
 */
#include "game/traps/TrapProjectile.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectPool.h"
#include "game/enemies/EnemyAIController.h"

namespace {

constexpr float kFlightLifetime = 5.0f;
constexpr float kTrailTimeWithoutTrail = 0.1f;
constexpr float kFlySoundVolume = 0.5f;
// Compared with the squared speed to spare a root, so the limit is about 0.32 units per second.
constexpr float kTurnSpeedSquared = 0.1f;
constexpr float kAreaMinimumShare = 0.3f;
constexpr float kCriticalChance = 0.1f;
constexpr float kBurnInterval = 0.5f;
constexpr float kKnockbackTime = 0.5f;
constexpr float kExplosionEffectLife = 3.0f;
constexpr float kImpactEffectLife = 2.0f;

template <class T>
void SwitchOffAll(engine::GameObject& root) {
    for (T* r : root.GetComponentsInChildren<T>(true)) r->SetEnabled(false);
}

void PlayShotSound(const engine::AudioClip& clip, engine::Vec3 at, float volume = 1.0f) {
    if (clip) engine::Audio::PlayClipAtPoint(clip, at, volume);
}

}  // namespace

float TrapProjectile::AreaDamageShare(float distance, float radius) {
    // Written this way round so that a radius of 0, a negative one or NaN skips the division. With
    // radius 4, an enemy at 1 takes 0.75 of the damage, and one at 3 would get 0.25, raised to
    // 0.3.
    if (!(radius > 0.0f)) return kAreaMinimumShare;
    return std::max(1.0f - distance / radius, kAreaMinimumShare);
}

float TrapProjectile::AreaKnockback(float distance, float radius) {
    if (!(radius > 0.0f)) return 0.0f;
    // The floor of 0 matters past the edge, where a negative factor would pull the enemy in.
    return std::max(1.0f - distance / radius, 0.0f);
}

void TrapProjectile::Awake() {
    bornAt_ = engine::Time::Elapsed();
    body = GetComponent<engine::Rigidbody>();
    ownCollider = GetComponent<engine::Collider>();
    trail = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
    if (!body) {
        engine::Rigidbody& added = gameObject().AddComponent<engine::Rigidbody>();
        added.useGravity = false;
        // This class uses the speed field only for a body added here; a body the template already
        // has keeps its own velocity.
        added.SetVelocity(transform().forward() * speed);
        body = &added;
    }
    if (trailVFX && !trail) {
        if (engine::GameObject* made =
                engine::Instantiate(trailVFX, transform().position(), transform().rotation(), &transform())) {
            trail = made->GetComponentInChildren<engine::TrailRenderer>(true);
        }
    }
    PlayShotSound(flySound, transform().position(), kFlySoundVolume);
}

void TrapProjectile::Update() {
    // Checked before hasCollided so it also covers a shot waiting for its trail: a hit at 4.5 s
    // with a 1 s trail is still removed at 5 s.
    if (engine::Time::Elapsed() >= bornAt_ + kFlightLifetime) {
        engine::Destroy(gameObject());
        return;
    }
    if (hasCollided) return;
    if (const engine::Rigidbody* b = body.get()) {
        const engine::Vec3 v = b->velocity();
        // Near standstill the last heading is kept, as a velocity of zero can't be normalised.
        if (glm::dot(v, v) > kTurnSpeedSquared) transform().SetRotation(engine::LookRotation(glm::normalize(v)));
    }
}

void TrapProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (hasCollided || !collision.other) return;
    engine::GameObject& struck = collision.other->gameObject();
    engine::GameObject* target = struck.CompareTag("Enemy") ? &struck : nullptr;
    const engine::Vec3 hitPoint = collision.point;

    hasCollided = true;
    if (engine::Collider* own = ownCollider.get()) own->SetEnabled(false);
    if (engine::Rigidbody* b = body.get()) {
        b->SetVelocity(engine::Vec3(0.0f));
        b->SetAngularVelocity(engine::Vec3(0.0f));
        b->isKinematic = true;
    }

    const bool hasArea = areaOfEffectRadius > 0.0f;
    if (target) {
        if (!canHitMultipleTargets && !hasArea)
            DamageEnemy(*target, damage, 1.0f);
        else if (hasArea)
            AreaDamage(hitPoint);
    }

    // Each sound goes with its effect. An area shot without an explosion template falls back to
    // the impact effect and sound.
    if (hasArea && explosionVFX) {
        EffectPool::Spawn(explosionVFX, hitPoint, engine::IdentityQuat(), kExplosionEffectLife);
        PlayShotSound(explosionSound, hitPoint);
    } else if (onHitVFX) {
        EffectPool::Spawn(onHitVFX, hitPoint, engine::IdentityQuat(), kImpactEffectLife);
        PlayShotSound(impactSound, hitPoint);
    }

    StartRoutine(RemoveAfterTrail());
}

void TrapProjectile::AreaDamage(engine::Vec3 centre) {
    const engine::LayerMask enemies = engine::LayerMask::Named({"Enemy"});
    const std::vector<engine::Collider*> found =
        engine::Physics::OverlapSphere(centre, areaOfEffectRadius, enemies.bits);
    for (engine::Collider* collider : found) {
        if (!collider || !collider->gameObject().CompareTag("Enemy")) continue;
        engine::GameObject& enemy = collider->gameObject();
        // Measured to the enemy's origin while the overlap tests its collider, so it can exceed
        // the radius.
        const float distance = glm::length(enemy.transform().position() - centre);
        DamageEnemy(enemy, damage * AreaDamageShare(distance, areaOfEffectRadius),
                    AreaKnockback(distance, areaOfEffectRadius));
    }
}

void TrapProjectile::DamageEnemy(engine::GameObject& enemy, float amount, float knockbackFactor) {
    EnemyAIController* controller = enemy.GetComponent<EnemyAIController>();
    if (!controller) return;
    controller->TakeDamage(amount, engine::Random::Value() < kCriticalChance);
    if (knockbackForce > 0.0f) {
        const engine::Vec3 away = enemy.transform().position() - transform().position();
        const float length = glm::length(away);
        // An enemy at the shot's very position has no direction away, and dividing by its length
        // would give NaN.
        const engine::Vec3 direction = length > 1e-5f ? away / length : engine::Vec3(0.0f);
        controller->Push(direction, knockbackForce * knockbackFactor, kKnockbackTime);
    }
    // The burn is not scaled by distance, unlike the hit and the push.
    if (applyBurnEffect) controller->ApplyPassiveDamage(burnDuration, kBurnInterval, burnDamagePerSecond);
}

engine::Routine TrapProjectile::RemoveAfterTrail() {
    engine::GameObject& self = gameObject();
    // The trail is not among the parts switched off; the object lives on for the trail's time, or
    // 0.1 s without one.
    SwitchOffAll<engine::MeshRenderer>(self);
    SwitchOffAll<engine::LineRenderer>(self);
    SwitchOffAll<engine::ParticleSystem>(self);
    SwitchOffAll<engine::Billboard>(self);
    const engine::TrailRenderer* t = trail.get();
    co_await engine::WaitForSeconds(t ? t->time : kTrailTimeWithoutTrail);
    engine::Destroy(gameObject());
}
