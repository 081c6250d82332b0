#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyResourcesManager.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/level/eDifficulty.h"

namespace engine {
class Collider;
}  // namespace engine
class EnemiesData;
struct EnemyDefinition;
struct EnemyProperties;

// One zombie. The room writes its identity right after making it from the
// enemy shell and listens for its death; at start it takes its model, numbers
// and animations from the catalogue, then every frame it picks a target and
// moves toward it.
class EnemyAIController : public engine::Component {
public:
    enum class TargetPriority { Train = 0, Player = 1, Trap = 2, Random = 3, Enemies = 4 };

    // ---- identity (written by the spawner before start)
    EnemyType enemyType = EnemyType::Normal;
    EnemyBehavior behavior = EnemyBehavior::Normal;  // replaced by the catalogue's at start
    EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
    EnemyColorType enemyColorType = EnemyColorType::Type1;
    eDifficulty enemyDifficulty = eDifficulty::Easy;

    // ---- health and movement; the shell's maxHealth is every variant's base health
    float maxHealth = 100.0f;
    float moveSpeed = 5.0f;

    // ---- detection (layer masks: bit n is layer n)
    float wanderRadius = 10.0f;
    float detectionRadius = 10.0f;
    float attackRange = 2.0f;
    std::int64_t playerLayer = 0;
    std::int64_t trainLayer = 0;
    std::int64_t trapLayer = 0;

    // ---- combat; most are replaced by the catalogue's numbers at start
    float attackDamage = 10.0f;
    float timeBetweenAttacks = 1.0f;
    float playerDetectedSpeedMultiplier = 1.0f;
    engine::TemplateRef projectileTemplate;
    engine::TemplateRef throwableTemplate;
    engine::Ref<engine::GameObject> projectileSpawnPoint;
    float projectileSpeed = 20.0f;
    bool projectileHoming = false;
    float projectileHomingDuration = 4.0f;
    float projectileHomingSpeed = 20.0f;
    float explosionRadius = 3.0f;
    float explosionDamage = 30.0f;
    engine::TemplateRef explosionFX;
    engine::TemplateRef summonedEnemyTemplate;
    int maxSummonCount = 3;
    float summonCooldown = 8.0f;
    engine::TemplateRef summonVFX;
    float screamRadius = 10.0f;
    float trapDisableDuration = 3.0f;
    engine::TemplateRef screamFX;
    float leapDistance = 5.0f;
    float leapCooldown = 5.0f;
    float leapHeight = 2.0f;
    float acidDuration = 5.0f;
    float acidDamagePerSecond = 5.0f;
    engine::TemplateRef acidPoolTemplate;
    float armorMultiplier = 2.0f;
    float knockbackForce = 5.0f;

    // ---- boss phases: phaseHealthThresholds needs phaseCount - 1 entries
    bool hasPhases = true;
    int phaseCount = 3;
    std::vector<float> phaseHealthThresholds{0.7f, 0.3f};
    std::vector<engine::TemplateRef> phaseTransitionFX;  // by phase
    // A boss fights with each of these in turn, bossBehaviorDuration seconds
    // each, cycling; its blows reach bossMeleeRange while it fights in melee.
    std::vector<EnemyBehavior> bossBehaviors;
    float bossBehaviorDuration = 8.0f;
    float bossMeleeRange = 3.0f;

    // ---- effects
    engine::TemplateRef DeathFX;
    engine::TemplateRef HitFX;
    engine::TemplateRef slowFX;
    // The floating damage number (a world-space text with a FloatingText).
    engine::TemplateRef FloatingText;

    // ---- display
    engine::Ref<engine::GameObject> _canvas;  // its canvas group carries the detection alert
    engine::Ref<engine::GameObject> _detectedImage;
    engine::Ref<engine::GameObject> _targetedImage;  // with a canvas group
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::UiImage> healthSliderSubstract;  // its fill trails the health
    engine::Ref<engine::UiImage> healthSliderBackground;
    engine::Color eliteHealthColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color bossHealthColor{1.0f, 0.0f, 0.0f, 1.0f};

    // ---- animation
    bool hasDeathAnimation = false;
    bool hasHitAnimation = false;
    bool hasSpecialAnimation = false;
    float minAnimationSpeed = 0.3f;

    // ---- run-time state
    float currentHealth = 0.0f;
    float baseSpeed = 0.0f;  // what the movement uses; slowing scales it
    engine::Vec3 startPosition{0.0f};
    engine::Vec3 randomDestination{0.0f};

    TargetPriority currentTarget = TargetPriority::Train;
    bool isPlayerDetected = false;
    bool hasAttackedTrain = false;  // melee, shooting and throwing enemies then stay on the train

    bool isTargeted = false;
    bool isDetected = false;
    bool isDetectionAlertActivated = false;
    bool gamePaused = false;
    bool isDead = false;
    bool canAttack = true;
    bool isPushed = false;
    engine::Vec3 pushForce{0.0f};

    int currentBossPhase = 0;
    bool isChangingPhase = false;
    bool isLeaping = false;
    bool canSummon = true;
    bool canScream = true;
    bool canLeap = true;
    int currentSummonCount = 0;
    bool isExploding = false;
    bool isSummoning = false;
    bool isSlowEffectActive = false;
    bool isApplyingPassiveDamage = false;

    static constexpr float trapCheckRadius = 2.0f;

    float bossBehaviorTime = 0.0f;  // seconds fought in the boss's current behaviour
    std::size_t bossBehaviorIndex = 0;

    // Raised once, as the enemy dies, with the dying enemy.
    engine::Event<EnemyAIController*> OnEnemyDeath;

    bool isSpecialEnemy() const { return enemyType == EnemyType::Elite || enemyType == EnemyType::Boss; }
    bool isInitialized() const { return _isInitialized; }
    bool IsMaxLife() const { return currentHealth >= maxHealth; }
    bool IsCombatBehavior() const;
    bool IsDistantCombatBehavior() const;
    bool HasExplodeProp() const;
    bool IsDetectableBehavior() const;
    bool CanShowHoming() const;
    bool HasBossPhases() const { return enemyType == EnemyType::Boss && hasPhases; }
    // The behaviour a boss fights with now: Melee without a list.
    EnemyBehavior CurrentBossBehavior() const;
    // Raised by the model's attack clip: the melee blow lands.
    void OnAttackAnimationHit();

    // ---- offered to weapons, projectiles, traps and hazards
    void TargetEnemy(bool targeted);
    void Push(engine::Vec3 direction, float force, float t);
    void TakeDamage(float damage, bool isCritical);
    void ApplySlowEffect(float duration, float slowMultiplier);
    void ApplyPassiveDamage(float duration, float interval, float amount);
    // Marks the enemy dead, tells the listeners and removes it once its death clip has played.
    void Die();

    // ---- where the enemy is heading and what it reads
    engine::Vec3 CurrentTargetPosition() const;
    engine::Vec3 ClosestPointOnTrain() const;
    engine::GameObject* targetTrapObject() const { return targetTrap.get(); }
    engine::GameObject* model() const { return enemyObject.get(); }
    engine::Animator* GetAnimator() const { return animator.get(); }
    engine::NavMeshAgent* GetAgent() const { return agent.get(); }
    engine::GameObject* slowEffect() const { return slowEffectObject.get(); }
    engine::GameObject* passiveDamageEffect() const { return currentPassiveDamageEffect.get(); }
    // Picks the next wandering destination around startPosition.
    void SetNewRandomDestination();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // set-up (EnemySetup.cpp)
    void Initialize();
    void CopyBehaviour(const EnemyProperties& p);
    void ApplyTypeScaling();
    void SetUpAnimations();
    void SetUpShape();
    void SetUpLook(const EnemyDefinition& definition);

    // per frame (EnemyAIController.cpp)
    void UpdateAnimationSpeed();
    void DispatchBehaviour();
    void RunDetectedBehaviour();
    void RunUndetectedBehaviour();
    bool CanEngagePlayer() const;
    void HandleDetectionUI(bool on);
    engine::Routine DetectionAlert(bool on);
    void HandlePause();
    void HandleResume();
    void MendAfterPause();

    // targeting and movement (EnemyTargeting.cpp, EnemyMovement.cpp)
    void UpdateTargetPriority();
    bool IsPlayerNear() const;
    void ChooseNearestTrap(const std::vector<engine::GameObject*>& traps);
    // The traps within `radius`, each once; the list is reused by the next call.
    const std::vector<engine::GameObject*>& TrapsInRange(float radius) const;
    float DistanceToTarget() const;
    void Wander();
    void PushStep();
    void ResumeToward(const engine::Vec3& point);
    void StopAgent();
    void TurnToward(const engine::Vec3& point, float factor);
    void FaceAtOnce(const engine::Vec3& point);
    void SetIdle(bool idle);
    // Moves toward the target, or stops, turns and starts the attack in range; true when in range.
    bool ApproachStep(float range, void (EnemyAIController::*startAttack)());
    void RepathToTrain();
    void RunBehaviourHandler();
    void HandleExploding();
    void HandleSummoning();
    void HandleLeaping();
    void HandleScreaming();
    void HandleBrute();
    void HandleAcidSpitter();
    void CheckBossPhase();
    engine::Routine PhaseChange(int phase);
    void FinishPhaseChange();

    // attack routines (EnemyAttacks.cpp, EnemyLeaps.cpp, EnemySummons.cpp, EnemyBoss.cpp)
    void StartMeleeAttack();
    void StartShot();
    void StartThrow();
    void StartAcidSpit();
    void StartExplosion();
    void StartSummon();
    void StartLeap();
    void StartTrapJump(const engine::Vec3& landing);
    void StartScream();
    void StartBruteAttack();
    bool IsTrapDisabled(engine::GameObject& trap) const;
    engine::Routine MeleeAttack();
    engine::Routine BruteAttack();
    engine::Routine Shot();
    engine::Routine Throw();
    engine::Routine AcidSpit();
    engine::Routine Summon();
    engine::Routine Scream();
    engine::Routine Leap(engine::Vec3 landing, float height, bool strikeAfter);
    void SpawnMinion(const engine::Vec3& around, float radius, bool reserved);
    void OnMinionDeath(EnemyAIController* minion);
    void FireAttack();
    void FireSpecial();
    engine::GameObject* TargetObject() const;
    void HandleBoss();
    void RunBossPhaseOne(EnemyBehavior current);
    void RunBossPhaseThree(EnemyBehavior current);
    engine::Routine Barrage();
    engine::Routine SpecialAttack();

    // damage, effects and death (EnemyDamage.cpp)
    void HitReaction(float damage);
    void UpdateHealthDisplay();
    engine::Routine SlowEffect(float duration, float slowMultiplier);
    engine::Routine PassiveDamage(float duration, float interval, float amount);
    engine::Routine RemoveAfterDeathClip();
    void EndSlowEffect();
    void EndPassiveDamage();
    void RemoveSummonEffects();
    void SpawnEffect(const engine::TemplateRef& effect, const engine::Vec3& position, float lifetime,
                     float scale = 1.0f);
    void ShowDamageNumber(float damage, bool isCritical);
    void ShowHitEffects();
    void ShowDeathEffect();
    engine::GameObject* SpawnBurningEffect();
    void PlayDeathFeedback();

    // references, all weak
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> trainTransform;
    engine::Ref<engine::GameObject> targetTrap;
    mutable std::vector<engine::Collider*> trapColliders_;  // TrapsInRange's lists, kept from call to call
    mutable std::vector<engine::GameObject*> trapsInRange_;
    engine::Ref<EnemyResourcesManager> enemyResourcesManager;
    engine::Ref<engine::Animator> animator;
    engine::Ref<EnemyPropertySetter> propertySetter;
    engine::Ref<engine::GameObject> enemyObject;
    engine::Ref<engine::CanvasGroup> targetedCanvasGroup;
    engine::Ref<engine::CanvasGroup> detectedCanvasGroup;
    engine::Ref<engine::GameObject> mainSummonVFX;
    std::vector<engine::Ref<engine::GameObject>> activeSummonVFXList;
    engine::Ref<engine::GameObject> currentPassiveDamageEffect;
    engine::Ref<engine::GameObject> slowEffectObject;

    engine::RoutineHandle slowEffectRoutine;
    engine::RoutineHandle passiveDamageRoutine;
    engine::RoutineHandle detectionAlertRoutine;
    engine::RoutineHandle phaseChangeRoutine;
    engine::RoutineHandle removalRoutine;
    engine::Tween healthTrailTween;

    float speedBeforeSlow = 0.0f;
    bool _isInitialized = false;
    bool isUIInitialized = false;
    bool subscribed = false;
};
ENGINE_COMPONENT(EnemyAIController, enemyType, behavior, enemyVariant, enemyColorType, enemyDifficulty, maxHealth,
                 moveSpeed, wanderRadius, detectionRadius, attackRange, playerLayer, trainLayer, trapLayer,
                 attackDamage, timeBetweenAttacks, playerDetectedSpeedMultiplier, projectileTemplate,
                 throwableTemplate, projectileSpawnPoint, projectileSpeed, projectileHoming, projectileHomingDuration,
                 projectileHomingSpeed, explosionRadius, explosionDamage, explosionFX, summonedEnemyTemplate,
                 maxSummonCount, summonCooldown, summonVFX, screamRadius, trapDisableDuration, screamFX, leapDistance,
                 leapCooldown, leapHeight, acidDuration, acidDamagePerSecond, acidPoolTemplate, armorMultiplier,
                 knockbackForce, hasPhases, phaseCount, phaseHealthThresholds, phaseTransitionFX, bossBehaviors,
                 bossBehaviorDuration, bossMeleeRange, DeathFX, HitFX,
                 slowFX, FloatingText, _canvas, _detectedImage, _targetedImage, healthSlider, healthSliderSubstract,
                 healthSliderBackground, eliteHealthColor, bossHealthColor, hasDeathAnimation, hasHitAnimation,
                 hasSpecialAnimation, minAnimationSpeed)
ENGINE_ENUM(EnemyAIController::TargetPriority, Train, Player, Trap, Random, Enemies)
