// Where each behaviour strikes: melee and brute blows, shots, throws, acid
// and the exploding zombie's bomb.

#include "game/enemies/EnemyAIController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/ProjectilePools.h"
#include "game/actors/TrainStates.h"
#include "game/core/EffectPool.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/ExplosiveProps.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"

namespace {

// Seconds between the attack trigger and the release, for shots and throws alike. The aim is read
// after this wait, so a target that moves during the wind-up is still aimed at where it stands at
// release.
constexpr float kShotWindUp = 0.5f;
// Added to the aim's height for the player alone; shots at other targets go to the target position
// unchanged.
constexpr float kPlayerAimHeight = 1.0f;
constexpr float kThrowHeight = 1.0f;
constexpr float kAcidLift = 3.0f;
// A thrown thing that is no bomb, or a bomb that never went off, is taken back then.
constexpr float kThrownLifetime = 10.0f;

// A zero direction has no heading to turn to, so it gives the identity rotation. DirectionBetween
// returns exactly that zero when its two points coincide.
engine::Quat LookAlong(const engine::Vec3& direction) {
    return glm::length(direction) > 0.00001f ? engine::LookRotation(direction) : engine::IdentityQuat();
}

// Normalizing a zero-length vector would give NaN, which would then reach the body's velocity.
// Coinciding points give zero instead, and so no push in any direction.
engine::Vec3 DirectionBetween(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 d = to - from;
    return glm::length(d) > 0.00001f ? glm::normalize(d) : engine::Vec3(0.0f);
}

// The velocity that carries a throw from `from` to `to` under the world's gravity:
// launched at 45 degrees, the angle that needs the least speed, √(distance × g).
// Thrown flat at that speed it would fall short after a few metres.
engine::Vec3 ThrowVelocity(const engine::Vec3& from, const engine::Vec3& to) {
    // For a target 10 units away on level ground and gravity 9.81, the speed is √98.1, about 9.9.
    // That splits into 7.0 across and 7.0 up, and the flight of about 1.43 seconds covers the 10
    // units.
    engine::Vec3 d = to - from;
    const float distance = glm::length(d);
    if (distance < 0.00001f) return engine::Vec3(0.0f);
    d.y = 0.0f;
    const float across = glm::length(d);
    const float speed = std::sqrt(distance * glm::length(engine::Physics::gravity()));
    // With the target straight above or below there is no horizontal direction, and dividing by
    // across would give NaN; the whole speed goes upward.
    if (across < 0.00001f) return engine::Vec3(0.0f, speed, 0.0f);
    constexpr float kHalfRoot2 = 0.70710678f;
    return (d / across + engine::Vec3(0.0f, 1.0f, 0.0f)) * (kHalfRoot2 * speed);
}

}  // namespace

// Only sets the trigger. A melee blow lands later, through OnAttackAnimationHit, while shots,
// throws and acid are spawned by their own routines.
void EnemyAIController::FireAttack() {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Attack");
}

void EnemyAIController::FireSpecial() {
    if (engine::Animator* a = animator.get(); a && hasSpecialAnimation) a->SetTrigger("Special");
}

// Random and Enemies have no single object, so they give null, as does a weak reference whose
// object is gone. Callers must expect null.
engine::GameObject* EnemyAIController::TargetObject() const {
    switch (currentTarget) {
        case TargetPriority::Train: return trainTransform.get();
        case TargetPriority::Player: return player.get();
        case TargetPriority::Trap: return targetTrap.get();
        default: return nullptr;
    }
}

void EnemyAIController::StartMeleeAttack() { StartRoutine(MeleeAttack()); }

// Deals no damage itself: it swings and holds canAttack false for the interval, counted from the
// swing and not from the hit.
engine::Routine EnemyAIController::MeleeAttack() {
    canAttack = false;
    FireAttack();
    co_await engine::WaitForSeconds(timeBetweenAttacks);
    canAttack = true;
}

// The blow is tied to the clip so that damage falls when the swing visibly connects. The target is
// read at this moment, so if it changed since the swing, the new one is hurt. A boss is judged by
// the behaviour it fights with now. Ranged behaviours fire the same "Attack" trigger, and the
// switch keeps their clips from also dealing a melee blow.
void EnemyAIController::OnAttackAnimationHit() {
    const EnemyBehavior fighting = behavior == EnemyBehavior::Boss ? CurrentBossBehavior() : behavior;
    switch (fighting) {
        case EnemyBehavior::Running:
        case EnemyBehavior::Melee:
        case EnemyBehavior::Leaper:
        case EnemyBehavior::Screamer:
        case EnemyBehavior::Brute: break;
        default: return;
    }
    switch (currentTarget) {
        case TargetPriority::Train:
            if (TrainStates* train = TrainStates::Instance()) {
                train->TakeDamage(attackDamage);
                hasAttackedTrain = true;
            }
            break;
        case TargetPriority::Player:
            if (PlayerStates* states = PlayerStates::Instance()) states->TakeDamage(attackDamage);
            break;
        case TargetPriority::Trap:
            // The reference is weak, because the trap can vanish between the swing and the hit;
            // the blow then does nothing.
            if (engine::GameObject* trap = targetTrap.get()) {
                if (TrapHealth* health = trap->GetComponent<TrapHealth>()) health->TakeDamage(attackDamage);
            }
            break;
        default: break;
    }
}

void EnemyAIController::StartBruteAttack() { StartRoutine(BruteAttack()); }

engine::Routine EnemyAIController::BruteAttack() {
    canAttack = false;
    // The distance is measured again here, so a target that has left attackRange draws no swing.
    // The interval is spent either way.
    if (DistanceToTarget() <= attackRange) FireAttack();
    co_await engine::WaitForSeconds(timeBetweenAttacks);
    canAttack = true;
}

void EnemyAIController::StartShot() { StartRoutine(Shot()); }

engine::Routine EnemyAIController::Shot() {
    canAttack = false;
    if (projectileTemplate && projectileSpawnPoint) {
        FireAttack();
        co_await engine::WaitForSeconds(kShotWindUp);
        // Fetched after the wait, not before it, since the spawn point may be destroyed during the
        // wind-up and a pointer kept across the wait would dangle.
        if (engine::GameObject* muzzle = projectileSpawnPoint.get()) {
            engine::Vec3 aim = CurrentTargetPosition();
            if (currentTarget == TargetPriority::Player) aim.y += kPlayerAimHeight;
            const engine::Vec3 from = muzzle->transform().position();
            const engine::Vec3 direction = DirectionBetween(from, aim);
            engine::GameObject* shot = ProjectilePools::Spawn(projectileTemplate, from, LookAlong(direction));
            if (engine::Rigidbody* body = shot ? shot->GetComponent<engine::Rigidbody>() : nullptr) {
                body->SetVelocity(direction * projectileSpeed);
                if (Projectile* projectile = shot->GetComponent<Projectile>()) {
                    projectile->canPush = false;
                    projectile->shooter = gameObject();
                    projectile->damage = attackDamage;
                    if (projectileHoming) {
                        // The object is fixed at release, so a later change of the enemy's target
                        // does not redirect a shot in flight.
                        projectile->homingTarget = TargetObject();
                        projectile->isHoming = true;
                        projectile->homingDuration = projectileHomingDuration;
                        projectile->homingSpeed = projectileHomingSpeed;
                    }
                }
            }
        }
    }
    co_await engine::WaitForSeconds(timeBetweenAttacks);
    canAttack = true;
}

void EnemyAIController::StartThrow() {
    // Set as the throw begins, without waiting for a hit. Both references are required, so an
    // enemy with nothing to throw is not marked as having attacked the train.
    if (currentTarget == TargetPriority::Train && throwableTemplate && projectileSpawnPoint) hasAttackedTrain = true;
    StartRoutine(Throw());
}

engine::Routine EnemyAIController::Throw() {
    canAttack = false;
    if (throwableTemplate && projectileSpawnPoint) {
        FireAttack();
        co_await engine::WaitForSeconds(kShotWindUp);
        if (engine::GameObject* muzzle = projectileSpawnPoint.get()) {
            const engine::Vec3 from = muzzle->transform().position() + engine::Vec3(0.0f, kThrowHeight, 0.0f);
            if (engine::GameObject* thrown =
                    EffectPool::Spawn(throwableTemplate, from, engine::IdentityQuat(), kThrownLifetime)) {
                if (ExplosiveProps* bomb = thrown->GetComponent<ExplosiveProps>()) {
                    // The bomb carries the thrower's attackDamage and its target at release, since
                    // the enemy may have turned to something else by the time it goes off.
                    bomb->damage = attackDamage;
                    bomb->targetedObject = currentTarget;
                }
                if (engine::Rigidbody* body = thrown->GetComponent<engine::Rigidbody>()) {
                    body->SetVelocity(ThrowVelocity(transform().position(), CurrentTargetPosition()));
                }
            }
        }
    }
    co_await engine::WaitForSeconds(timeBetweenAttacks);
    canAttack = true;
}

void EnemyAIController::StartAcidSpit() { StartRoutine(AcidSpit()); }

// Unlike Shot and Throw there is no wind-up: the blob leaves in the same step as the trigger. The
// muzzle pointer is therefore used before the routine first waits; a wait added above the spawn
// would require fetching it again.
engine::Routine EnemyAIController::AcidSpit() {
    canAttack = false;
    FireAttack();
    const engine::Vec3 direction = DirectionBetween(transform().position(), CurrentTargetPosition());
    engine::GameObject* muzzle = projectileSpawnPoint.get();
    if (projectileTemplate && muzzle) {
        engine::GameObject* blob = EffectPool::Spawn(projectileTemplate, muzzle->transform().position(),
                                                     LookAlong(direction), AcidProjectile::kLifetime);
        if (engine::Rigidbody* body = blob ? blob->GetComponent<engine::Rigidbody>() : nullptr) {
            // The lift is added on top of the aimed velocity. At the default speed of 20 toward a
            // level target, the blob starts with 20 across and 3 up.
            body->SetVelocity(direction * projectileSpeed + engine::Vec3(0.0f, kAcidLift, 0.0f));
        }
        if (AcidProjectile* acid = blob ? blob->GetComponent<AcidProjectile>() : nullptr) {
            acid->damage = attackDamage;
            acid->acidDuration = acidDuration;
            acid->damagePerSecond = acidDamagePerSecond;
            acid->acidPoolTemplate = acidPoolTemplate;
            // Random and Enemies have no case of their own here and fall to Player.
            acid->targetType = currentTarget == TargetPriority::Train  ? AcidTarget::Train
                               : currentTarget == TargetPriority::Trap ? AcidTarget::Trap
                                                                       : AcidTarget::Player;
        }
    }
    co_await engine::WaitForSeconds(timeBetweenAttacks);
    canAttack = true;
}

// The enemy does not die here: the bomb is placed at its feet, and Die runs when the bomb raises
// OnExplode.
void EnemyAIController::StartExplosion() {
    isExploding = true;
    engine::GameObject* made =
        EffectPool::Spawn(throwableTemplate, transform().position(), engine::IdentityQuat(), kThrownLifetime);
    ExplosiveProps* bomb = made ? made->GetComponent<ExplosiveProps>() : nullptr;
    if (!bomb) return;
    bomb->damage = explosionDamage;
    // The cast drops the fraction, so a radius of 3.7 gives a size of 3.
    bomb->m_ExplosionSize = static_cast<int>(explosionRadius);
    bomb->targetedObject = currentTarget;
    bomb->OnExplode += engine::Bind(this, &EnemyAIController::Die);
}

bool EnemyAIController::IsTrapDisabled(engine::GameObject& trap) const {
    // A trap without a TrapController counts as not disabled.
    const TrapController* controller = trap.GetComponent<TrapController>();
    return controller && controller->isDisabled;
}
