// The weapons manager's frame: enemy detection, target choice and marking, and shooting.

#include <algorithm>
#include <cstddef>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/actors/Projectile.h"
#include "game/actors/ProjectilePools.h"
#include "game/actors/WeaponsManager.h"
#include "game/camera/CameraManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/SoundManager.h"

namespace {

// Shared by every weapon; only the amplitude of the shot's shake comes from the weapon's own data.
constexpr float kShotShakeDuration = 0.2f;
constexpr float kShotShakeFrequency = 2.0f;
// An aim line shorter than this counts as having no direction, so GetShootDirection never divides
// by a length near zero.
constexpr float kShortestAim = 1e-5f;
// Compared with a roll between 0 and 100, so 1.0 is about one projectile in a hundred, not a
// certainty.
constexpr float kCriticalChancePercent = 1.0f;
constexpr float kBurnSeconds = 5.0f;

// A target marked for destruction can still be reached through its ref, so an empty ref alone is
// not enough of a test.
bool IsGoneTarget(const engine::Ref<engine::GameObject>& target) { return !target || target->destroyPending(); }

// The mark and the loot display switch together; an enemy without a loot component only gets the
// mark.
void ShowMarked(EnemyAIController& enemy, bool marked) {
    enemy.TargetEnemy(marked);
    if (EnemyResourcesManager* loot = enemy.GetComponent<EnemyResourcesManager>()) {
        if (marked) loot->ShowUI();
        else loot->HideUI();
    }
}

}  // namespace

// Shoot runs before UpdateTargets, so a shot goes to the targets marked on an earlier frame. After
// ClearTargets the first frame back therefore only marks, and the shot can follow on the next one.
// The fire timer stands still while ShootCondition fails.
void WeaponsManager::Update() {
    const engine::Vec3 at = transform().position();
    isEnemyDetected = engine::Physics::CheckSphere(at, attackRadius, static_cast<std::uint32_t>(enemyLayer));
    if (!ShootCondition()) {
        ClearTargets();
        return;
    }
    // Falls below zero while there is nothing to shoot at. With 0.005 s left and a frame of 0.02 s
    // it reaches -0.015; at a fire rate of 5 Shoot then sets -0.015 + 0.2 = 0.185 s.
    nextFireTime -= engine::Time::Delta();
    // A weapon without a fire rate never fires.
    if (nextFireTime <= 0.0f && canShoot && fireRate > 0.0f) Shoot();
    UpdateTargets();
}

// ---- targets

void WeaponsManager::FindEnemies(float radius) const {
    // The range and homing queries share overlap_ as their result buffer, so neither may rely on
    // it after the other has run.
    engine::Physics::OverlapSphere(transform().position(), radius, static_cast<std::uint32_t>(enemyLayer), overlap_);
}

// Returns the member list itself, nearest first; the next call refills it, so callers must not
// hold on to the reference across calls.
const std::vector<engine::Ref<engine::GameObject>>& WeaponsManager::GetTargetsInRange() {
    FindEnemies(enemyDetectionRadius);
    const engine::Vec3 at = transform().position();
    inRange_.clear();
    inRangeDistances_.clear();
    for (engine::Collider* c : overlap_) {
        engine::GameObject& enemy = c->gameObject();
        const float d = glm::distance(at, enemy.transform().position());
        // Insertion keeps equal distances in the query's order and needs no buffer.
        std::size_t slot = inRange_.size();
        while (slot > 0 && inRangeDistances_[slot - 1] > d) --slot;
        // The distance goes in at the same slot to keep both lists aligned. With 3 and 5 stored, a
        // new 4 moves past the 5, stops at the 3 and lands in slot 1.
        inRange_.insert(inRange_.begin() + static_cast<std::ptrdiff_t>(slot), engine::Ref<engine::GameObject>(&enemy));
        inRangeDistances_.insert(inRangeDistances_.begin() + static_cast<std::ptrdiff_t>(slot), d);
    }
    return inRange_;
}

// One pass without sorting; on equal distances the first collider found wins, and with nobody in
// range the result is null.
engine::GameObject* WeaponsManager::GetHomingTarget() const {
    FindEnemies(enemyDetectionRadius);
    const engine::Vec3 at = transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (engine::Collider* c : overlap_) {
        const float d = glm::distance(at, c->transform().position());
        if (!nearest || d < best) {
            nearest = &c->gameObject();
            best = d;
        }
    }
    return nearest;
}

// Walks backwards so that an erase does not shift the entries still to be visited. currentTargets
// and targetControllers are parallel lists, so each erase must hit the same index in both.
void WeaponsManager::DropDestroyedTargets() {
    for (std::size_t i = currentTargets.size(); i-- > 0;) {
        if (!IsGoneTarget(currentTargets[i])) continue;
        currentTargets.erase(currentTargets.begin() + static_cast<std::ptrdiff_t>(i));
        targetControllers.erase(targetControllers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void WeaponsManager::Unmark(std::size_t index) {
    // The ref is empty for a target without a controller, and there is then nothing to switch off.
    if (EnemyAIController* enemy = targetControllers[index].get()) ShowMarked(*enemy, false);
}

void WeaponsManager::MarkNew(engine::GameObject& target) {
    currentTargets.emplace_back(&target);
    EnemyAIController* enemy = target.GetComponent<EnemyAIController>();
    // Stored even when null, since skipping it would shift the controllers against their targets.
    targetControllers.emplace_back(enemy);
    if (enemy) ShowMarked(*enemy, true);
}

void WeaponsManager::ClearTargets() {
    // Has to come before the clears, because Unmark finds the enemy through targetControllers.
    for (std::size_t i = 0; i < targetControllers.size(); ++i) Unmark(i);
    currentTargets.clear();
    targetControllers.clear();
}

void WeaponsManager::UpdateTargets() {
    const std::vector<engine::Ref<engine::GameObject>>& in = GetTargetsInRange();
    // The list is sorted by distance, so the front part holds the nearest enemies. A limit of 3
    // with 2 in range keeps 2, and a negative limit keeps none.
    const auto keep = in.begin() + std::clamp<std::ptrdiff_t>(multipleTargets, 0, static_cast<std::ptrdiff_t>(in.size()));
    const auto kept = [&](const engine::Ref<engine::GameObject>& t) { return std::find(in.begin(), keep, t) != keep; };
    // Gone targets leave first, without an unmark; the loop below then unmarks living ones that
    // fell out of the nearest group.
    DropDestroyedTargets();
    for (std::size_t i = currentTargets.size(); i-- > 0;) {
        if (kept(currentTargets[i])) continue;
        Unmark(i);
        currentTargets.erase(currentTargets.begin() + static_cast<std::ptrdiff_t>(i));
        targetControllers.erase(targetControllers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Targets already marked are skipped, so their mark and loot display are not triggered again
    // every frame.
    for (auto it = in.begin(); it != keep; ++it) {
        if (std::find(currentTargets.begin(), currentTargets.end(), *it) == currentTargets.end()) MarkNew(**it);
    }
}

// ---- shooting

void WeaponsManager::Shoot() {
    // The early returns here leave nextFireTime alone, so a shot that could not happen is tried
    // again on the next frame instead of costing an interval.
    if (currentTargets.empty()) return;
    // Must precede the count below: a target gone since the last update would otherwise take a
    // share of the damage.
    DropDestroyedTargets();
    if (currentTargets.empty()) return;
    const Weapon* weapon = currentWeapon.get();
    if (!weapon) return;
    const WeaponData& data = weapon->weaponData;
    if (!data.projectile || !projectileSpawnPoint) return;
    // The haptic pulse belongs to the sound: a weapon without one gives neither.
    if (data.weaponSound) {
        if (SoundManager* sound = SoundManager::Existing()) sound->PlaySoundFXCustom(data.weaponSound, data.audioPitch);
        HapticManager::Haptic(HapticPattern::LightImpact);
    }
    if (CameraManager* camera = CameraManager::Existing())
        camera->Shake(kShotShakeDuration, data.cameraShakeIntensity, kShotShakeFrequency);
    if (engine::ParticleSystem* muzzle = currentMuzzle.get()) muzzle->Play();
    // Damage, push and passive damage are totals for the whole shot. A damage of 10 over 2 targets
    // gives 5 to each.
    const float n = static_cast<float>(currentTargets.size());
    // The loop runs over a copy, so it stays valid even if currentTargets changes while
    // projectiles are being set up. A target that goes in the meantime is skipped and its share is
    // not passed on.
    shotTargets_.assign(currentTargets.begin(), currentTargets.end());
    for (const engine::Ref<engine::GameObject>& target : shotTargets_) {
        if (!IsGoneTarget(target)) ShootAtTarget(target.get(), data, damage / n, push / n, pasiveDamage / n);
    }
    // What the last frame overshot counts towards the next interval, so the
    // shots keep the fire rate instead of waiting for whole frames.
    nextFireTime = std::max(nextFireTime, -engine::Time::Delta()) + 1.0f / fireRate;
    // Counts shots, not projectiles: a burst at several targets adds one.
    ++shotsFired;
}

void WeaponsManager::ShootAtTarget(engine::GameObject* target, const WeaponData& data, float damagePerTarget,
                                   float pushPerTarget, float passivePerTarget) {
    if (!target) return;
    // projectileCount matters only for burst weapons. The check below also keeps the division by k
    // away from zero.
    const int k = data.hasBurst ? data.projectileCount : 1;
    if (k < 1) return;
    // A burst splits the target's part again: 5 damage over 10 projectiles is 0.5 each.
    const float share = 1.0f / static_cast<float>(k);
    const engine::Vec3 from = SpawnPosition();
    for (int i = 0; i < k; ++i) {
        engine::Vec3 offset(0.0f);
        if (data.hasBurst) {
            // The offset lies in the world's x and y axes, whichever way the shot points. It moves
            // the projectile's start and also feeds the scatter of its aim.
            const engine::Vec2 u = engine::Random::InsideUnitCircle();
            const float radius = static_cast<float>(data.burstOffest);
            offset = engine::Vec3(u.x * radius, u.y * radius, 0.0f);
        }
        const engine::Vec3 direction = GetShootDirection(target, offset, data);
        // A zero direction has no facing to compute, so the projectile keeps the identity
        // rotation.
        const engine::Quat facing = glm::length(direction) > 0.0f ? engine::LookRotation(direction)
                                                                  : engine::IdentityQuat();
        engine::GameObject* shot = ProjectilePools::Spawn(data.projectile, from + offset, facing);
        // A failed spawn loses its share; the other projectiles do not get stronger.
        if (!shot) continue;
        SetupProjectile(*shot, direction, data, damagePerTarget * share, pushPerTarget * share,
                        passivePerTarget * share, target);
    }
}

engine::Vec3 WeaponsManager::SpawnPosition() const {
    const engine::GameObject* spawn = projectileSpawnPoint.get();
    return spawn ? spawn->transform().position() : transform().position();
}

engine::Vec3 WeaponsManager::GetShootDirection(const engine::GameObject* target, engine::Vec3 offset,
                                               const WeaponData& data) const {
    if (!target) {
        const engine::Camera* camera = engine::Camera::Main();
        return camera ? camera->transform().forward() : engine::Vec3(0.0f, 0.0f, 1.0f);
    }
    // Accuracy 1 removes the scatter, so the whole burst converges on one point; accuracy 0
    // applies it in full. An offset of 0.4 with multiplier 2 and accuracy 0.75 moves the aim by
    // 0.4 * 2 * 0.25 = 0.2.
    const engine::Vec3 scatter = data.hasBurst
                                     ? offset * data.burstAccuracyOffsetMultiplier * (1.0f - data.burstAccuracy)
                                     : engine::Vec3(0.0f);
    const engine::Vec3 aim = target->transform().position() + engine::Vec3(0.0f, kAimHeight, 0.0f) + scatter;
    // Measured from the shifted start that ShootAtTarget spawns at; leaving the offset out would
    // make burst projectiles miss the aim point.
    const engine::Vec3 line = aim - (SpawnPosition() + offset);
    const float length = glm::length(line);
    // The zero vector tells the caller there is no direction; the projectile then gets zero
    // velocity as well.
    return length < kShortestAim ? engine::Vec3(0.0f) : line / length;
}

void WeaponsManager::SetupProjectile(engine::GameObject& shot, engine::Vec3 direction, const WeaponData& data,
                                     float shotDamage, float shotPush, float shotPassiveDamage,
                                     engine::GameObject* target) const {
    engine::Rigidbody* body = shot.GetComponent<engine::Rigidbody>();
    Projectile* projectile = shot.GetComponent<Projectile>();
    // Without both components the object stays as it was spawned, with no velocity or damage set
    // here.
    if (!body || !projectile) return;
    body->SetVelocity(direction * data.speed);
    projectile->isPlayerProjectile = true;
    projectile->canPush = shotPush > 0.0f;
    projectile->pushForce = shotPush;
    projectile->damage = shotDamage;
    // Rolled per projectile, so one burst can mix critical and normal hits.
    projectile->isCritical = engine::Random::Range(0.0f, 100.0f) < kCriticalChancePercent;
    // Needs both a positive share and the weapon's permission; otherwise the burn fields are not
    // touched.
    if (shotPassiveDamage > 0.0f && data.canUpgradePassiveDamage) {
        projectile->continuousDamage = shotPassiveDamage;
        projectile->applyContinuousDamage = true;
        projectile->continuousDamageDuration = kBurnSeconds;
    }
    if (data.projectileHoming) {
        projectile->isHoming = target != nullptr;
        if (target) {
            projectile->homingTarget = target;
            projectile->homingDuration = data.projectileHomingDuration;
            projectile->homingSpeed = data.projectileHomingSpeed;
        }
    }
    // A weapon without a hit effect leaves the projectile's own in place.
    if (data.enemyHitFx) projectile->impactParticle = data.enemyHitFx;
}
