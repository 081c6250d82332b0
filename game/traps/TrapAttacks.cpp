// A trap's strike: the cooldown attack on the nearest enemy, the animation and
// sound of going off, and what a hit does to an enemy.

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EffectPool.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kTrapCriticalChance = 0.1f;
constexpr float kTrapPushTime = 0.5f;
constexpr float kTrapBurnInterval = 0.5f;
constexpr float kTrapSlowSeconds = 5.0f;
constexpr float kTrapHitEffectLife = 2.0f;
constexpr float kTrapActivationEffectLife = 2.0f;  // at animation speed 1

}  // namespace

// With no enemy in range nothing happens, and lastFireTime keeps its old value, so an idle trap
// does not use up its cooldown. The position is copied before the trap goes off.
void TrapController::CircleAttack() {
    engine::Collider* nearest = NearestInRange();
    if (!nearest) return;
    const engine::Vec3 target = nearest->transform().position();
    ActivateTrap();
    FireProjectileAt(target);
}

void TrapController::ActivateTrap() {
    lastFireTime = static_cast<float>(engine::Time::Elapsed());
    if (engine::Animator* controller = animator.get()) controller->SetTrigger("Activate");
    // The attack sound keeps pace with the animation; our sources play at one pitch.
    if (engine::AudioSource* source = audioSource.get(); source && attackSound) source->PlayOneShot(attackSound);
    if (activationVFX) {
        // A faster animation shortens the effect: at speed 2 it lives 1 second. A zero or negative
        // speed counts as 1, which avoids dividing by zero.
        const float speed = currentAnimSpeed > 0.0f ? currentAnimSpeed : 1.0f;
        EffectPool::Spawn(activationVFX, transform().position(), transform().rotation(),
                          kTrapActivationEffectLife / speed);
    }
}

// The tag is checked on the object hit, but the controller may sit on a parent. Anything that is
// not an enemy takes no damage and isn't recorded, yet still shows the hit effect.
void TrapController::ApplyDamage(engine::GameObject& target, engine::Vec3 hitPoint, float amount) {
    EnemyAIController* enemy = target.CompareTag("Enemy") ? target.GetComponentInParent<EnemyAIController>() : nullptr;
    if (enemy) {
        enemy->TakeDamage(amount, engine::Random::Value() < kTrapCriticalChance);
        // Records the amount passed in, whatever TakeDamage makes of a critical hit.
        RecordHit(amount);
        if (EnemyResourcesManager* loot = enemy->GetComponent<EnemyResourcesManager>()) loot->ShowUI();
        if (knockbackForce > 0.0f) {
            const engine::Vec3 away = enemy->transform().position() - transform().position();
            const float length = glm::length(away);
            // When trap and enemy stand at almost the same point there is no usable direction, so
            // the push gets a zero vector instead of a division by zero.
            enemy->Push(length > 1e-5f ? away / length : engine::Vec3(0.0f), knockbackForce, kTrapPushTime);
        }
        if (applyBurnEffect) enemy->ApplyPassiveDamage(burnDuration, kTrapBurnInterval, burnDamagePerSecond);
        if (applySlowEffect) enemy->ApplySlowEffect(kTrapSlowSeconds, slowPercentage);
        if (applyStunEffect) StartRoutine(Stun(engine::Ref<EnemyAIController>(enemy), stunDuration));
    }
    if (onHitVFX) EffectPool::Spawn(onHitVFX, hitPoint, engine::IdentityQuat(), kTrapHitEffectLife);
}

// A hit of 0 or less still counts as a hit but adds nothing to the damage total.
void TrapController::RecordHit(float amount) {
    ++hitCount_;
    if (amount > 0.0f) damageDealt_ += amount;
}

// The source may be null or carry no trap; then nothing is recorded.
void TrapController::CreditHit(const engine::GameObject* source, float amount) {
    if (TrapController* trap = source ? source->GetComponent<TrapController>() : nullptr) trap->RecordHit(amount);
}

// Holds the enemy's agent still for the given time. Enemy and agent may be destroyed meanwhile, so
// both are kept as references and looked up again afterwards; an enemy that has died stays
// stopped.
engine::Routine TrapController::Stun(engine::Ref<EnemyAIController> enemy, float seconds) {
    engine::NavMeshAgent* agent = enemy ? enemy->GetAgent() : nullptr;
    if (!agent) co_return;
    engine::Ref<engine::NavMeshAgent> held(agent);
    agent->SetStopped(true);
    co_await engine::WaitForSeconds(seconds);
    EnemyAIController* still = enemy.get();
    engine::NavMeshAgent* again = held.get();
    if (still && !still->isDead && again) again->SetStopped(false);
}
