// Moving: wandering, pushes, and each behaviour's way toward its target.

#include "game/enemies/EnemyAIController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kArrivedDistance = 1.0f;
constexpr float kTurnRate = 5.0f;
constexpr float kPushFade = 5.0f;
constexpr float kPushRest = 0.1f;
constexpr float kStoppingShare = 0.8f;
constexpr float kAcidRangeShare = 0.7f;
constexpr float kPhaseChangeTime = 2.0f;
constexpr float kPhaseDamage = 1.2f;
constexpr float kPhaseEffectLife = 3.0f;
constexpr float kPhaseSpeedUp = 1.15f;

const engine::NavigationSystem* Navigation() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->Find<engine::NavigationSystem>() : nullptr;
}

}  // namespace

// A new point is chosen on arrival within 1 unit, and also when the agent has no path, so an
// unreachable point does not leave the enemy standing.
void EnemyAIController::Wander() {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->SetStopped(false);
    if (glm::distance(transform().position(), randomDestination) < kArrivedDistance || !a->hasPath()) {
        SetNewRandomDestination();
    }
}

// Tries a random point around startPosition, first in the full wanderRadius and then in half of
// it, and goes back to startPosition if neither is near the navigation surface. The search uses
// the same radius again, so with a radius of 10 the result can lie up to 20 from the start.
void EnemyAIController::SetNewRandomDestination() {
    const engine::NavigationSystem* nav = Navigation();
    engine::NavMeshAgent* a = agent.get();
    const int areas = a ? a->areaMask : engine::kNavAllAreas;
    engine::Vec3 found = startPosition;
    bool ok = false;
    for (const float radius : {wanderRadius, wanderRadius * 0.5f}) {
        const engine::Vec3 candidate = startPosition + engine::Random::InsideUnitSphere() * radius;
        if (nav && nav->FindNearestPoint(candidate, radius, areas, found)) {
            ok = true;
            break;
        }
    }
    // The flag decides, not the contents of found, which a failed search may have changed.
    randomDestination = ok ? found : startPosition;
    if (a) a->SetDestination(randomDestination);
}

// Pushes add up: one that arrives during another joins it in pushForce, and PushStep spends the
// sum. A direction of almost no length adds nothing.
void EnemyAIController::Push(engine::Vec3 direction, float force, float t) {
    (void)t;
    const float length = glm::length(direction);
    // A NaN or infinite push would stay in pushForce for good and carry the position away with it.
    if (!std::isfinite(length) || !std::isfinite(force)) return;
    const engine::Vec3 unit = length < 0.00001f ? engine::Vec3(0.0f) : direction / length;
    pushForce += unit * force;
    isPushed = true;
}

void EnemyAIController::PushStep() {
    const float dt = engine::Time::Delta();
    transform().SetPosition(transform().position() + pushForce * dt);
    // The clamp matters in frames longer than 0.2 s, where the fade would exceed the whole push
    // and turn it backwards.
    pushForce -= pushForce * std::clamp(kPushFade * dt, 0.0f, 1.0f);
    // A fade by shares never reaches zero, so a remainder below 0.1 ends the push.
    if (glm::length(pushForce) < kPushRest) {
        pushForce = engine::Vec3(0.0f);
        isPushed = false;
    }
}

void EnemyAIController::ResumeToward(const engine::Vec3& point) {
    engine::NavMeshAgent* a = agent.get();
    // The agent is disabled during a leap and after death; it gets no orders then.
    if (!a || !a->enabled()) return;
    a->SetStopped(false);
    a->SetDestination(point);
}

void EnemyAIController::StopAgent() {
    if (engine::NavMeshAgent* a = agent.get()) a->SetStopped(true);
}

// Turns about the vertical axis only, so a higher or lower target does not tilt the enemy. The
// factor is the share of the remaining turn to make now, and 1 completes it.
void EnemyAIController::TurnToward(const engine::Vec3& point, float factor) {
    engine::Vec3 flat = point - transform().position();
    flat.y = 0.0f;
    // A point straight above or below gives no heading, and normalizing it would give NaN.
    if (glm::length(flat) < 0.0001f) return;
    const engine::Quat look = engine::LookRotation(glm::normalize(flat));
    transform().SetRotation(engine::Slerp(transform().rotation(), look, std::clamp(factor, 0.0f, 1.0f)));
}

void EnemyAIController::FaceAtOnce(const engine::Vec3& point) { TurnToward(point, 1.0f); }

void EnemyAIController::SetIdle(bool idle) {
    if (engine::Animator* a = animator.get()) a->SetBool("Idle", idle);
}

// One step of walking up and attacking, shared by several behaviours. It returns true whenever the
// target is in range, even if canAttack held the attack back, so false means the enemy is still on
// its way. The Idle flag is raised only when an attack starts.
bool EnemyAIController::ApproachStep(float range, void (EnemyAIController::*startAttack)()) {
    const engine::Vec3 p = CurrentTargetPosition();
    if (glm::distance(transform().position(), p) <= range) {
        StopAgent();
        // In a frame of 0.02 s the factor is 0.1, a tenth of the remaining turn.
        TurnToward(p, kTurnRate * engine::Time::Delta());
        if (canAttack) {
            SetIdle(true);
            (this->*startAttack)();
        }
        return true;
    }
    SetIdle(false);
    ResumeToward(p);
    return false;
}

// Matters only once the train has been attacked. Call it after ApproachStep, whose ResumeToward
// sets a destination that this one replaces with the closest point on the train when the path is
// missing or nearly used up.
void EnemyAIController::RepathToTrain() {
    if (currentTarget != TargetPriority::Train || !hasAttackedTrain) return;
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    if (!a->hasPath() || a->remainingDistance() < attackRange) a->SetDestination(ClosestPointOnTrain());
}

void EnemyAIController::RunBehaviourHandler() {
    engine::NavMeshAgent* a = agent.get();
    switch (behavior) {
        case EnemyBehavior::Normal: Wander(); break;
        case EnemyBehavior::Running:
            if (!ApproachStep(attackRange, &EnemyAIController::StartMeleeAttack)) {
                if (engine::Animator* anim = animator.get()) anim->SetBool("Run", true);
                // Stopping at 80% of the range makes sure the agent comes to rest within it: a
                // range of 2 gives 1.6.
                if (a) a->stoppingDistance = kStoppingShare * attackRange;
                RepathToTrain();
            }
            break;
        case EnemyBehavior::Melee:
            if (!ApproachStep(attackRange, &EnemyAIController::StartMeleeAttack)) {
                if (a) a->stoppingDistance = kStoppingShare * attackRange;
                RepathToTrain();
            }
            break;
        case EnemyBehavior::Shooting: ApproachStep(attackRange, &EnemyAIController::StartShot); break;
        case EnemyBehavior::ThrowingProjectile:
            // Throwers attack from detectionRadius, not from attackRange.
            if (!ApproachStep(detectionRadius, &EnemyAIController::StartThrow)) RepathToTrain();
            break;
        case EnemyBehavior::Exploding: HandleExploding(); break;
        case EnemyBehavior::Summoner: HandleSummoning(); break;
        case EnemyBehavior::Leaper: HandleLeaping(); break;
        case EnemyBehavior::Screamer: HandleScreaming(); break;
        case EnemyBehavior::Brute: HandleBrute(); break;
        case EnemyBehavior::AcidSpitter: HandleAcidSpitter(); break;
        case EnemyBehavior::Boss: HandleBoss(); break;
    }
}

// Once isExploding is set the enemy gets no new destination, even if the target moves out of
// range, and no second explosion is started.
void EnemyAIController::HandleExploding() {
    const engine::Vec3 p = CurrentTargetPosition();
    if (glm::distance(transform().position(), p) <= attackRange) {
        StopAgent();
        SetIdle(true);
        if (!isExploding) StartExplosion();
    } else if (!isExploding) {
        ResumeToward(p);
    }
}

void EnemyAIController::HandleSummoning() {
    const engine::Vec3 p = CurrentTargetPosition();
    if (glm::distance(transform().position(), p) > attackRange) {
        SetIdle(false);
        ResumeToward(p);
        return;
    }
    StopAgent();
    FaceAtOnce(p);
    SetIdle(true);
    // Both conditions are needed: canSummon spaces the summons out, and maxSummonCount limits how
    // many there are.
    if (canSummon && currentSummonCount < maxSummonCount) StartSummon();
}

// A trap in range comes before the target, but only while a leap is ready. During the cooldown the
// enemy deals with its target as usual.
void EnemyAIController::HandleLeaping() {
    const engine::Vec3 p = CurrentTargetPosition();
    TurnToward(p, kTurnRate * engine::Time::Delta());
    const std::vector<engine::GameObject*>& traps = TrapsInRange(trapCheckRadius);
    if (!traps.empty() && canLeap && !isLeaping) {
        const engine::Vec3 here = transform().position();
        // The list is known not to be empty here, so the result can be dereferenced.
        const engine::GameObject* nearest = *std::min_element(
            traps.begin(), traps.end(), [&here](const engine::GameObject* x, const engine::GameObject* y) {
                return glm::distance(here, x->transform().position()) < glm::distance(here, y->transform().position());
            });
        engine::Vec3 towardTrain = ClosestPointOnTrain() - here;
        if (glm::length(towardTrain) > 0.00001f) towardTrain = glm::normalize(towardTrain);
        // The landing lies 5 units beyond the trap toward the train: with a trap 3 ahead in that
        // direction, the jump covers 8.
        StartTrapJump(nearest->transform().position() + 5.0f * towardTrain);
        return;
    }
    const float d = glm::distance(transform().position(), p);
    // Leap distance is tested first, so walking is left for targets beyond both distances.
    if (d <= leapDistance) {
        SetIdle(true);
        if (canLeap && !isLeaping) StartLeap();
    } else if (d > attackRange) {
        ResumeToward(p);
        SetIdle(false);
    } else {
        StopAgent();
        SetIdle(true);
        if (canAttack) StartMeleeAttack();
    }
}

void EnemyAIController::HandleScreaming() {
    const std::vector<engine::GameObject*>& traps = TrapsInRange(screamRadius);
    // The empty test must come first, since front() needs an element. Only the first trap of the
    // list is looked at: if it is already disabled, the enemy turns to melee.
    if (traps.empty() || IsTrapDisabled(*traps.front())) {
        const engine::Vec3 p = CurrentTargetPosition();
        if (glm::distance(transform().position(), p) <= attackRange) {
            SetIdle(true);
            StopAgent();
            if (canAttack) StartMeleeAttack();
        } else {
            SetIdle(false);
            ResumeToward(p);
        }
        return;
    }
    SetIdle(true);
    StopAgent();
    if (canScream) StartScream();
}

// While an attack is recharging, the Brute keeps moving toward its target even within range.
void EnemyAIController::HandleBrute() {
    const engine::Vec3 p = CurrentTargetPosition();
    if (glm::distance(transform().position(), p) <= attackRange && canAttack) {
        StopAgent();
        StartBruteAttack();
    } else {
        ResumeToward(p);
    }
}

void EnemyAIController::HandleAcidSpitter() {
    const engine::Vec3 p = CurrentTargetPosition();
    const float d = glm::distance(transform().position(), p);
    // Beyond detectionRadius no new order is given, so the agent goes on with whatever it was last
    // told.
    if (d > detectionRadius) return;
    // It closes in to 70% of its range before spitting: with an attackRange of 10 it spits from 7.
    if (d <= kAcidRangeShare * attackRange && canAttack) {
        StopAgent();
        FaceAtOnce(p);
        StartAcidSpit();
    } else {
        ResumeToward(p);
    }
}

// Moves on by one phase at most per call. The threshold at the current phase's index is a share of
// maxHealth: with 0.6 in entry 0 and 120 health, phase 1 begins at 72. The last phase has nowhere
// to go, and a threshold list that is too short also ends the progress.
void EnemyAIController::CheckBossPhase() {
    if (currentBossPhase >= phaseCount - 1 || maxHealth <= 0.0f) return;
    if (currentBossPhase < 0 || currentBossPhase >= static_cast<int>(phaseHealthThresholds.size())) return;
    if (phaseHealthThresholds[static_cast<std::size_t>(currentBossPhase)] >= currentHealth / maxHealth) {
        phaseChangeRoutine = StartRoutine(PhaseChange(currentBossPhase + 1));
    }
}

// Holds attacks back for two seconds while the transition plays; FinishPhaseChange then lets them
// start again.
engine::Routine EnemyAIController::PhaseChange(int phase) {
    isChangingPhase = true;
    currentBossPhase = phase;
    StopAgent();
    canAttack = false;
    // Faster for good: the speed the movement uses, and the one a slow gives back.
    moveSpeed *= kPhaseSpeedUp;
    baseSpeed *= kPhaseSpeedUp;
    if (isSlowEffectActive) speedBeforeSlow *= kPhaseSpeedUp;
    // The gain compounds over the phases: a speed of 4 becomes 4.6, then 5.29.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = baseSpeed;
    const std::size_t index = static_cast<std::size_t>(phase);
    // The list is indexed by the new phase, and a missing or empty entry means no effect.
    if (index < phaseTransitionFX.size() && phaseTransitionFX[index]) {
        SpawnEffect(phaseTransitionFX[index], transform().position(), kPhaseEffectLife);
    }
    if (engine::Animator* a = animator.get()) {
        a->SetInteger("Phase", phase);
        a->SetTrigger("Special");
    }
    co_await engine::WaitForSeconds(kPhaseChangeTime);
    FinishPhaseChange();
}

void EnemyAIController::FinishPhaseChange() {
    // Damage compounds as well: 10 becomes 12 after the first change and 14.4 after the second.
    attackDamage *= kPhaseDamage;
    if (engine::NavMeshAgent* a = agent.get()) a->SetStopped(false);
    canAttack = true;
    isChangingPhase = false;
}
