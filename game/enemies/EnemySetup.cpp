// Set-up from the catalogue: the model, the behaviour's numbers, the scaling by
// type, variant and difficulty, the animations and the shape.

#include "game/enemies/EnemyAIController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "game/core/TransformDeepChildExtension.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAnimationEvents.h"
#include "game/enemies/EnemyScaling.h"
#include "game/flow/DataManager.h"

namespace {

// The brute numbers are factors on the capsule's own size, while the leaper numbers below replace
// the agent's size outright.
constexpr float kBruteRadius = 1.5f;
constexpr float kBruteHeight = 1.3f;
constexpr float kLeaperAgentHeight = 2.0f;
constexpr float kLeaperAgentRadius = 0.75f;

}  // namespace

// Builds the enemy in a fixed order: model, look, numbers, animations, shape. Health and scale are
// multiplied in place, so running this twice on one enemy would compound them. With 300 base
// health, an Elite Zombie_Runner on Hard goes to 750 by type, 500 by variant and 1250 by
// difficulty.
void EnemyAIController::Initialize() {
    const EnemiesData* data = DataManager::GetEnemiesData();
    if (!data) return;
    const EnemyProperties* properties = data->GetEnemyProperties(enemyVariant);
    if (!properties) return;  // such a variant is never spawned
    // May be null; the enemy then keeps its model's own look, and only SetUpLook is skipped.
    const EnemyDefinition* definition = data->GetEnemyDefinition(enemyVariant, enemyColorType);

    if (engine::GameObject* made = engine::Instantiate(data->GetTemplate(enemyVariant), &transform())) {
        // Puts the model ahead of the enemy's other children, whatever was there before.
        made->transform().SetSiblingIndex(0);
        enemyObject = made;
    }
    if (definition) SetUpLook(*definition);
    // Until the look is set by the model's property setter, its animator is found directly.
    if (!animator && enemyObject) animator = enemyObject->GetComponentInChildren<engine::Animator>(true);

    CopyBehaviour(*properties);
    // Comes after CopyBehaviour, which has already applied the type and variant factors to
    // maxHealth.
    maxHealth *= EnemyScaling::DifficultyHealth(enemyDifficulty);
    SetUpAnimations();

    // The enemy's own mesh only stands in until a model exists, so it is hidden here.
    if (engine::MeshRenderer* placeholder = GetComponent<engine::MeshRenderer>()) placeholder->SetEnabled(false);

    if (const EnemyTypeProperties* look = data->GetColorTypeProperties(enemyColorType)) {
        if (look->hasTrail) engine::Instantiate(look->LighteningTrailFX, &transform());
    }
    if (enemyType == EnemyType::Boss) {
        // CopyBehaviour has already applied the type's 2.5, so this multiplies the current scale
        // and does not set it. The model and the trail are children and grow with it.
        transform().SetLocalScale(transform().localScale() * EnemyScaling::kBossExtraSize);
    }
    // Needs the behaviour that CopyBehaviour assigned, so it cannot move ahead of that call.
    SetUpShape();
}

// The model's property setter gives it its colour variant. A model without one
// gets one that colours its first two parts and drives its animator.
void EnemyAIController::SetUpLook(const EnemyDefinition& definition) {
    engine::GameObject* model = enemyObject.get();
    if (!model) return;
    EnemyPropertySetter* setter = model->GetComponent<EnemyPropertySetter>();
    if (!setter) {
        setter = &model->AddComponent<EnemyPropertySetter>();
        const std::vector<engine::MeshRenderer*> parts = model->GetComponentsInChildren<engine::MeshRenderer>(true);
        if (!parts.empty()) setter->mesh = parts[0];
        // A model with a single renderer leaves meshBase as it was.
        if (parts.size() > 1) setter->meshBase = parts[1];
        if (engine::Animator* found = model->GetComponentInChildren<engine::Animator>(true)) setter->animator = found;
    }
    propertySetter = setter;
    // The setter learns which enemy it serves before it receives the definition's data.
    setter->SetEnemiesProperties(enemyType, behavior, enemyVariant, enemyColorType);
    setter->SetData(definition);
    // A null result leaves animator untouched, so Initialize can still search the model for one.
    if (engine::Animator* own = setter->GetAnimator()) animator = own;
}

// Copies the catalogue numbers into the enemy, but only the groups its behaviours use; other
// fields keep their values. The type and variant factors come last, because they multiply what was
// just copied.
void EnemyAIController::CopyBehaviour(const EnemyProperties& p) {
    behavior = p.behavior;
    moveSpeed = baseSpeed = p.moveSpeed;
    if (engine::NavMeshAgent* a = agent.get()) a->speed = p.moveSpeed;
    playerDetectedSpeedMultiplier = p.playerDetectedSpeedMultiplier;
    wanderRadius = p.wanderRadius;
    detectionRadius = p.detectionRadius;
    attackRange = p.attackRange;
    attackDamage = p.attackDamage;
    timeBetweenAttacks = p.timeBetweenAttacks;

    // The boss's list must be filled before the lambda below is used, since the lambda searches
    // it.
    if (behavior == EnemyBehavior::Boss) {
        bossBehaviors = p.bossBehaviors;
        bossBehaviorDuration = p.bossBehaviorDuration;
        bossMeleeRange = p.bossMeleeRange;
    }
    // A boss takes the numbers of every behaviour it fights with.
    const auto uses = [this](EnemyBehavior b) {
        // An ordinary enemy matches only its own behaviour. A boss listing Shooting and Leaper
        // matches both, so it gets the projectile and the leap numbers.
        if (behavior == b) return true;
        return behavior == EnemyBehavior::Boss &&
               std::find(bossBehaviors.begin(), bossBehaviors.end(), b) != bossBehaviors.end();
    };
    if (uses(EnemyBehavior::Shooting) || uses(EnemyBehavior::ThrowingProjectile) || uses(EnemyBehavior::AcidSpitter)) {
        projectileSpeed = p.projectileSpeed;
        engine::Transform* muzzle = nullptr;
        if (!p.projectileSpawnPoint.empty() && enemyObject) {
            muzzle = TransformDeepChildExtension::FindDeepChildBreadth(enemyObject->transform(), p.projectileSpawnPoint);
        }
        // Order of choice for the muzzle: the named part of the model, then a spawn point already
        // set on the enemy, then the enemy itself. Projectiles thus have an origin even when the
        // name is empty or not found.
        if (muzzle) projectileSpawnPoint = muzzle->gameObject();
        else if (!projectileSpawnPoint) projectileSpawnPoint = gameObject();
    }
    if (uses(EnemyBehavior::Shooting)) {
        projectileTemplate = p.projectileTemplate;
        projectileHoming = p.projectileHoming;
        // Duration and speed are copied only for homing projectiles, so they mean nothing while
        // projectileHoming is false.
        if (projectileHoming) {
            projectileHomingDuration = p.projectileHomingDuration;
            projectileHomingSpeed = p.projectileHomingSpeed;
        }
    }
    if (uses(EnemyBehavior::AcidSpitter)) {
        acidDuration = p.acidDuration;
        acidDamagePerSecond = p.acidDamagePerSecond;
        acidPoolTemplate = p.acidPoolTemplate;
        projectileTemplate = p.projectileTemplate;
    }
    // Exploding enemies share the throwable template with throwers, though the blast numbers are
    // copied separately below.
    if (uses(EnemyBehavior::ThrowingProjectile) || uses(EnemyBehavior::Exploding)) {
        throwableTemplate = p.throwableTemplate;
    }
    if (uses(EnemyBehavior::Exploding)) {
        explosionRadius = p.explosionRadius;
        explosionDamage = p.explosionDamage;
        explosionFX = p.explosionFX;
    }
    if (uses(EnemyBehavior::Summoner)) {
        summonedEnemyTemplate = p.summonedEnemyTemplate;
        maxSummonCount = p.maxSummonCount;
        summonCooldown = p.summonCooldown;
        summonVFX = p.summonVFX;
    }
    if (uses(EnemyBehavior::Leaper)) {
        leapDistance = p.leapDistance;
        leapCooldown = p.leapCooldown;
        leapHeight = p.leapHeight;
    }
    if (uses(EnemyBehavior::Screamer)) {
        screamRadius = p.screamRadius;
        trapDisableDuration = p.trapDisableDuration;
        screamFX = p.screamFX;
    }
    if (uses(EnemyBehavior::Brute)) {
        armorMultiplier = p.armorMultiplier;
        knockbackForce = p.knockbackForce;
    }
    ApplyTypeScaling();
}

// Multiplies the present values, so it must run once, after the copy. The difficulty factor is not
// included; Initialize adds it.
void EnemyAIController::ApplyTypeScaling() {
    const EnemyTypeScale scale = EnemyScaling::ForType(enemyType);
    maxHealth *= scale.health;
    attackDamage *= scale.damage;
    moveSpeed *= scale.speed;
    transform().SetLocalScale(transform().localScale() * scale.size);
    if (enemyType == EnemyType::Boss) {
        if (behavior == EnemyBehavior::Shooting) {
            projectileSpeed *= EnemyScaling::kBossProjectileSpeed;
            // A homing time of 4 s becomes 6 s for a boss.
            if (projectileHoming) projectileHomingDuration *= EnemyScaling::kBossHomingDuration;
        }
        if (behavior == EnemyBehavior::Summoner) {
            // Summons are added and the cooldown multiplied: a maximum of 3 becomes 5, and a 10 s
            // cooldown becomes 7 s.
            maxSummonCount += EnemyScaling::kBossExtraSummons;
            summonCooldown *= EnemyScaling::kBossSummonCooldown;
        }
    }
    const float variantFactor = EnemyScaling::VariantHealth(enemyVariant);
    // Factors below 1 are applied as a division by their inverse, 1.5 for Zombie_Runner, so 150
    // health gives 100.
    if (variantFactor < 1.0f) maxHealth /= 1.0f / variantFactor;
    else maxHealth *= variantFactor;
}

// Gives the animator its event receiver and the variant's clips. Without an animator it does
// nothing.
void EnemyAIController::SetUpAnimations() {
    engine::Animator* a = animator.get();
    if (!a) return;
    // The attack clips' hit event reaches the enemy through the animator's object.
    if (!a->gameObject().GetComponent<EnemyAnimationEvents>()) a->gameObject().AddComponent<EnemyAnimationEvents>();
    if (a->controller.empty()) return;
    a->SetFloat("Speed", 0.0f);
    // Each animator keeps its own clip overrides, so these belong to this enemy alone.
    const EnemiesData* data = DataManager::GetEnemiesData();
    const EnemyAnimationSet* set = data ? data->GetEnemyAnimations(enemyVariant) : nullptr;
    // A variant without its own set plays the controller's clips.
    if (!set) return;
    // The names are the keys that the controller's clips are replaced by, so they must match it
    // exactly.
    a->SetOverride("Idle", set->idleAnimation);
    a->SetOverride("Walk", set->walkAnimation);
    a->SetOverride("Attack", set->attackAnimation);
    a->SetOverride("Hit", set->hitAnimation);
    a->SetOverride("Death", set->deathAnimation);
    a->SetOverride("Run", set->runAnimation);
}

// Adjusts the collider or the agent for the two behaviours whose body differs; the others keep the
// size they came with.
void EnemyAIController::SetUpShape() {
    if (behavior == EnemyBehavior::Brute) {
        if (engine::CapsuleCollider* capsule = GetComponent<engine::CapsuleCollider>()) {
            // A radius of 0.5 becomes 0.75 and a height of 2 becomes 2.6, before the object's own
            // scale is applied.
            capsule->radius *= kBruteRadius;
            capsule->height *= kBruteHeight;
        }
    }
    if (behavior == EnemyBehavior::Leaper) {
        if (engine::NavMeshAgent* a = agent.get()) {
            a->height = kLeaperAgentHeight;
            a->radius = kLeaperAgentRadius;
        }
    }
}
