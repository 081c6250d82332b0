// The boss: it fights with each behaviour of its list in turn, and in its
// last phase mixes in a barrage of shots and a ground slam.

#include "game/enemies/EnemyAIController.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/Projectile.h"
#include "game/actors/ProjectilePools.h"
#include "game/traps/TrapHealth.h"

namespace {

constexpr float kBarrageChance = 0.2f;
constexpr float kSlamChance = 0.3f;
constexpr int kBarrageShots = 5;
constexpr float kBarrageGap = 0.1f;
constexpr float kBarrageSpread = 30.0f;  // degrees, each way, in pitch and yaw
constexpr float kBarrageDamageShare = 0.6f;
constexpr float kBarrageRest = 2.0f;  // times timeBetweenAttacks
constexpr float kSlamReachShare = 1.5f;
constexpr float kSlamPlayerShare = 1.5f;
constexpr float kSlamTrapShare = 2.0f;
constexpr float kSlamRest = 2.5f;  // times timeBetweenAttacks
constexpr float kSlamEffectLife = 2.0f;
constexpr float kSlamEffectScale = 2.0f;
constexpr float kBossStoppingShare = 0.8f;
constexpr int kLastPhase = 2;

}  // namespace

// An empty list falls back to Melee. The remainder keeps the index inside the list: index 4 in a
// list of three gives entry 1.
EnemyBehavior EnemyAIController::CurrentBossBehavior() const {
    if (bossBehaviors.empty()) return EnemyBehavior::Melee;
    return bossBehaviors[bossBehaviorIndex % bossBehaviors.size()];
}

// Advances the turn timer, then runs the current behaviour under the rules of the current phase. A
// bossBehaviorDuration of zero or less switches the rotation off, so the boss keeps the same
// behaviour. Phases 0 and 1 share one set of rules, phase 2 has its own, and for any other phase
// number nothing runs.
void EnemyAIController::HandleBoss() {
    bossBehaviorTime += engine::Time::Delta();
    if (bossBehaviorDuration > 0.0f && bossBehaviorTime >= bossBehaviorDuration && !bossBehaviors.empty()) {
        // The timer restarts from zero, so time past the duration is dropped rather than carried
        // into the next turn.
        bossBehaviorTime = 0.0f;
        bossBehaviorIndex = (bossBehaviorIndex + 1) % bossBehaviors.size();
    }
    const EnemyBehavior current = CurrentBossBehavior();
    if (currentBossPhase == 0 || currentBossPhase == 1) RunBossPhaseOne(current);
    else if (currentBossPhase == kLastPhase) RunBossPhaseThree(current);
}

// Only these three behaviours are acted on; for any other entry the boss gets no orders during
// that turn. Melee is measured with bossMeleeRange, while shooting and summoning go by
// attackRange.
void EnemyAIController::RunBossPhaseOne(EnemyBehavior current) {
    switch (current) {
        case EnemyBehavior::Melee:
            if (!ApproachStep(bossMeleeRange, &EnemyAIController::StartMeleeAttack)) {
                // The agent must halt inside the reach, or it could stop just short and never
                // strike: with a bossMeleeRange of 5 it stops at 4.
                if (engine::NavMeshAgent* a = agent.get()) a->stoppingDistance = kBossStoppingShare * bossMeleeRange;
                RepathToTrain();
            }
            break;
        case EnemyBehavior::Shooting: ApproachStep(attackRange, &EnemyAIController::StartShot); break;
        case EnemyBehavior::Summoner: HandleSummoning(); break;
        default: break;
    }
}

void EnemyAIController::RunBossPhaseThree(EnemyBehavior current) {
    switch (current) {
        case EnemyBehavior::Summoner: HandleSummoning(); break;
        case EnemyBehavior::Shooting:
            // The chance is drawn on each call rather than once per attack, and the draw is spent
            // even while canAttack is false. When the barrage is not chosen, the ordinary shooting
            // step still runs.
            if (engine::Random::Value() < kBarrageChance && canAttack) StartRoutine(Barrage());
            else RunBossPhaseOne(current);
            break;
        case EnemyBehavior::Melee:
            if (engine::Random::Value() < kSlamChance && canAttack) StartRoutine(SpecialAttack());
            else RunBossPhaseOne(current);
            break;
        default: break;
    }
}

// canAttack stays false from the first shot to the end of the rest, which keeps other attacks from
// starting in between. With timeBetweenAttacks at 1.5 that is four gaps of 0.1 s and a rest of 3
// s, about 3.4 s in all.
engine::Routine EnemyAIController::Barrage() {
    canAttack = false;
    if (projectileTemplate && projectileSpawnPoint) {
        FireSpecial();
        for (int i = 0; i < kBarrageShots; ++i) {
            // Looked up again for each shot, because the spawn point can be gone after a wait.
            engine::GameObject* muzzle = projectileSpawnPoint.get();
            if (!muzzle) break;
            const engine::Vec3 from = muzzle->transform().position();
            engine::Vec3 aim = CurrentTargetPosition() - from;
            // A target right on the muzzle gives no direction, and normalizing a zero vector would
            // give NaN; the shot then goes along +Z.
            aim = glm::length(aim) > 0.00001f ? glm::normalize(aim) : engine::Vec3(0.0f, 0.0f, 1.0f);
            // One draw per statement, so every compiler takes them in this order.
            const float pitch = engine::Random::Range(-kBarrageSpread, kBarrageSpread);
            const float yaw = engine::Random::Range(-kBarrageSpread, kBarrageSpread);
            const engine::Quat spread = engine::FromEuler(engine::Vec3(pitch, yaw, 0.0f));
            const engine::Vec3 direction = spread * aim;
            engine::GameObject* shot = ProjectilePools::Spawn(projectileTemplate, from, engine::LookRotation(direction));
            if (engine::Rigidbody* body = shot ? shot->GetComponent<engine::Rigidbody>() : nullptr) {
                body->SetVelocity(direction * projectileSpeed);
            }
            if (Projectile* projectile = shot ? shot->GetComponent<Projectile>() : nullptr) {
                projectile->canPush = false;
                projectile->shooter = gameObject();
                // With an attackDamage of 10 each shot carries 6, so five hits come to 30.
                projectile->damage = kBarrageDamageShare * attackDamage;
            }
            if (i + 1 < kBarrageShots) co_await engine::WaitForSeconds(kBarrageGap);
        }
    }
    // The rest is also taken when there is no template or spawn point, which keeps the barrage
    // from starting again at once.
    co_await engine::WaitForSeconds(kBarrageRest * timeBetweenAttacks);
    canAttack = true;
}

// A slam around the boss, reaching half as far again as its blows.
engine::Routine EnemyAIController::SpecialAttack() {
    canAttack = false;
    FireSpecial();
    const std::uint32_t layers = static_cast<std::uint32_t>(playerLayer | trapLayer);
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position(), kSlamReachShare * bossMeleeRange,
                                                              layers)) {
        engine::GameObject& hit = c->gameObject();
        if (hit.CompareTag("Player")) {
            // With an attackDamage of 10 the slam takes 15 from the player and 20 from a trap.
            if (PlayerStates* states = PlayerStates::Instance()) states->TakeDamage(kSlamPlayerShare * attackDamage);
        } else if (hit.CompareTag("Trap")) {
            if (TrapHealth* health = hit.GetComponent<TrapHealth>()) health->TakeDamage(kSlamTrapShare * attackDamage);
        }
    }
    SpawnEffect(HitFX, transform().position(), kSlamEffectLife, kSlamEffectScale);
    co_await engine::WaitForSeconds(kSlamRest * timeBetweenAttacks);
    canAttack = true;
}
