// Where each behaviour starts its attack. The attack routines are not written
// yet: every hook below does nothing, so enemies walk up to their target, stop
// and face it, but do not strike.

#include "game/enemies/EnemyAIController.h"

#include "engine/scene/GameObject.h"

// Melee blow: canAttack off, "Attack", wait timeBetweenAttacks; damage lands on "OnAttackAnimationHit".
void EnemyAIController::StartMeleeAttack() {}
// Shot of projectileTemplate from projectileSpawnPoint at the target.
void EnemyAIController::StartShot() {}
// Throw of throwableTemplate; a throw at the train sets hasAttackedTrain.
void EnemyAIController::StartThrow() {}
// Acid projectile toward the target.
void EnemyAIController::StartAcidSpit() {}
// Sets isExploding and drops the bomb whose explosion kills this enemy.
void EnemyAIController::StartExplosion() {}
// Summoning effect and one minion; canSummon off for summonCooldown.
void EnemyAIController::StartSummon() {}
// Leap toward the target; canLeap off for leapCooldown.
void EnemyAIController::StartLeap() {}
// Jump over a trap to `landing`.
void EnemyAIController::StartTrapJump(const engine::Vec3& landing) { (void)landing; }
// Scream that disables traps around; canScream off for summonCooldown.
void EnemyAIController::StartScream() {}
// Brute blow.
void EnemyAIController::StartBruteAttack() {}
// A trap's TrapController reports whether it is disabled; no trap is until traps behave.
bool EnemyAIController::IsTrapDisabled(engine::GameObject& trap) const {
    (void)trap;
    return false;
}
