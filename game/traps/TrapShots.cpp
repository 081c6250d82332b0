// What a trap fires: straight shots, and the grenade launcher's lob.

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Projectile.h"
#include "game/actors/ProjectilePools.h"
#include "game/core/EffectPool.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/flow/SoundManager.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kTrapShotVolume = 0.1f;
// 1 lands a lob on its target (on level ground).
constexpr float kTrapLobMultiplier = 1.0f;
// Compared with a draw between 0 and 100, so about one straight shot in a hundred is critical.
constexpr float kTrapShotCriticalPercent = 1.0f;
constexpr float kTrapShotBurnSeconds = 5.0f;
// A grenade left lying goes back to the pool after this long.
constexpr float kTrapGrenadeLifetime = 10.0f;

}  // namespace

// Fires one shot from the muzzle towards the target. Both kinds of shot share the aim, the spawn
// and the sound; after that a grenade gets its arc and leaves early, while a straight shot has its
// projectile filled in. Nothing happens without a template or a muzzle, or while the trap is out
// of action.
void TrapController::FireProjectileAt(engine::Vec3 target) {
    engine::GameObject* muzzle = projectileSpawnPoint.get();
    if (!projectileTemplate || !muzzle || OutOfAction()) return;
    const engine::Vec3 from = muzzle->transform().position();
    const engine::Vec3 way = target - from;
    // A target on top of the muzzle gives no direction to normalize, so the shot goes the way the
    // muzzle faces.
    const engine::Vec3 direction =
        glm::length(way) > 1e-5f ? glm::normalize(way) : muzzle->transform().rotation() * engine::kForward;
    // The burn test below looks only at burnDamagePerSecond, so the trap's own field is cleared
    // when it has no burn effect.
    if (!applyBurnEffect) burnDamagePerSecond = 0.0f;

    const bool lob = trapType == TrapType::GrenadeLauncher;
    engine::GameObject* shot =
        lob ? EffectPool::Spawn(projectileTemplate, from, engine::LookRotation(direction), kTrapGrenadeLifetime)
            : ProjectilePools::Spawn(projectileTemplate, from, engine::LookRotation(direction));

    // This comes before the test for a shot, so the sound plays even when the pool hands out
    // nothing.
    if (SoundManager* sound = SoundManager::Existing()) {
        if (trapType == TrapType::Turret || trapType == TrapType::ArrowShooter || trapType == TrapType::MachineGun)
            sound->PlaySoundFX(eSounds::Shoot, kTrapShotVolume);
        else if (trapType == TrapType::FlameThrower)
            sound->PlaySoundFX(eSounds::Flamethrower, kTrapShotVolume);
    }
    if (!shot) return;

    engine::Rigidbody* body = shot->GetComponent<engine::Rigidbody>();
    if (lob) {
        if (ExplosiveProps* grenade = shot->GetComponent<ExplosiveProps>()) {
            grenade->damage = damage;
            grenade->targetedObject = EnemyAIController::TargetPriority::Enemies;
            grenade->source = gameObject();
        }
        // A lob is steered by its starting velocity alone; projectileSpeed plays no part in it.
        if (body)
            body->SetVelocity(
                ArcVelocity(transform().position(), target, range, engine::Physics::gravity().y, kTrapLobMultiplier));
        return;
    }
    Projectile* projectile = shot->GetComponent<Projectile>();
    if (!body || !projectile) return;
    body->SetVelocity(direction * projectileSpeed);
    projectile->isPlayerProjectile = false;
    projectile->isTrapProjectile = true;
    projectile->canPush = knockbackForce > 0.0f;
    projectile->pushForce = knockbackForce;
    projectile->damage = damage;
    projectile->isCritical = engine::Random::Range(0.0f, 100.0f) < kTrapShotCriticalPercent;
    projectile->shooter = gameObject();
    if (burnDamagePerSecond > 0.0f) {
        projectile->applyContinuousDamage = true;
        projectile->continuousDamage = burnDamagePerSecond;
        projectile->continuousDamageDuration = kTrapShotBurnSeconds;
    }
}

// Gives the starting velocity of a lob. The angle grows with distance from 30 to 45 degrees, and
// the speed follows from it. With range 10, gravity 9.81 and multiplier 1, a target 5 away gives t
// = 0.5, an angle of 37.5 degrees and a speed of about 7.1.
engine::Vec3 TrapController::ArcVelocity(engine::Vec3 from, engine::Vec3 target, float range, float gravityY,
                                         float multiplier) {
    const engine::Vec3 flat{target.x - from.x, 0.0f, target.z - from.z};
    const float dist = glm::length(flat);
    // Kept at 1 or more because std::clamp needs its upper bound to be no less than its lower one.
    // A target beyond the range is treated as if it stood at the range, so the lob falls short of
    // it.
    const float reach = std::max(range, 1.0f);
    const float r = std::clamp(dist, 1.0f, reach);
    const float t = range > 0.0f ? std::clamp(r / range, 0.0f, 1.0f) : 1.0f;
    const float angle = glm::radians(30.0f + 15.0f * t);
    // The speed that carries a lob at that angle r units over level ground.
    const float speed = std::sqrt(r * std::abs(gravityY) / std::sin(2.0f * angle)) * multiplier;
    const float across = speed * std::cos(angle);
    engine::Vec3 velocity{0.0f, speed * std::sin(angle), 0.0f};
    // A target straight above or below has no heading to divide out, so the lob then goes straight
    // up.
    if (dist > 1e-5f) {
        velocity.x = across * flat.x / dist;
        velocity.z = across * flat.z / dist;
    }
    return velocity;
}
