/*
 * Carries an acid blob from launch to splash. Each enable rearms it and books its return to the
 * effect pool; the first accepted collision then deals the direct damage, spawns the pool and the
 * splash, hides the blob and books a much earlier return. The hasCollided flag ties these steps
 * together, so one flight ends in one strike however many contacts are reported.
 */
#include "game/enemies/AcidProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/core/EffectPool.h"
#include "game/enemies/AcidPool.h"

namespace {

constexpr float kGroundProbeHeight = 1.0f;
// Measured from the raised start, so the ray reaches 4 units below the contact point: 5 of length
// less 1 of height.
constexpr float kGroundProbeLength = 5.0f;
constexpr float kPoolLift = 0.05f;
constexpr float kPoolOutlivesAcid = 1.0f;
constexpr float kImpactLife = 2.0f;
constexpr float kRemovalDelay = 0.1f;

}  // namespace

void AcidProjectile::Awake() {
    body = GetComponent<engine::Rigidbody>();
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderers.emplace_back(*renderer);
}

void AcidProjectile::OnEnable() {
    hasCollided = false;
    SetShown(true);
    // Covers a blob that never strikes anything it accepts.
    EffectPool::Retire(gameObject(), kLifetime);
}

bool AcidProjectile::Accepts(const engine::GameObject& other) const {
    // A project without a "Ground" layer yields a negative index, which the check below keeps from
    // matching.
    const int ground = engine::Layers::NameToLayer("Ground");
    return HazardTargets::AcidHurts(targetType, other) || (ground >= 0 && other.layer() == ground);
}

void AcidProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (hasCollided || !collision.other) return;
    engine::GameObject& other = collision.other->gameObject();
    if (!Accepts(other)) return;
    hasCollided = true;
    HazardTargets::DamageByTag(other, damage);
    SpawnPool(collision.point);
    SpawnImpact(collision.point);
    SetShown(false);
    if (engine::Rigidbody* b = body.get()) b->SetVelocity(engine::Vec3(0.0f));
    EffectPool::Retire(gameObject(), kRemovalDelay);
}

void AcidProjectile::SpawnPool(const engine::Vec3& contact) {
    if (!acidPoolTemplate) return;
    // With no ground under the contact, the pool stays at the contact point itself.
    engine::Vec3 at = contact;
    engine::RaycastHit hit;
    const engine::Vec3 probe = contact + engine::Vec3(0.0f, kGroundProbeHeight, 0.0f);
    if (engine::Physics::Raycast(probe, engine::Vec3(0.0f, -1.0f, 0.0f), kGroundProbeLength,
                                 engine::LayerMask::Named({"Ground"}).bits, &hit)) {
        at = hit.point + engine::Vec3(0.0f, kPoolLift, 0.0f);
    }
    // The loan outlasts the acid by a second: 5 seconds of acid gives a loan of 6.
    engine::GameObject* pool =
        EffectPool::Spawn(acidPoolTemplate, at, engine::IdentityQuat(), acidDuration + kPoolOutlivesAcid);
    if (!pool) return;
    // Setting the fields after the spawn is in time, because the pool reads them in its first
    // update.
    if (AcidPool* acid = pool->GetComponent<AcidPool>()) {
        acid->duration = acidDuration;
        acid->damagePerSecond = damagePerSecond;
        acid->targetType = targetType;
    }
}

void AcidProjectile::SpawnImpact(const engine::Vec3& contact) {
    EffectPool::Spawn(impactVFX, contact, engine::IdentityQuat(), kImpactLife);
}

void AcidProjectile::SetShown(bool shown) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : renderers) {
        if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(shown);
    }
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(shown);
}
