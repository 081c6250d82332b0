#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"
#include "game/traps/TrapType.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine
class EnemyAIController;
class TrapHealth;

// A placed trap. While shown (the registry switches it on) it attacks enemies
// by itself: spike and slow traps when an enemy steps into their trigger, the
// others on a cooldown against the nearest enemy in range, turning their top
// towards it. `fireRate` is seconds between two attacks. Its type sets its
// values up on the first frame and raises them with each upgrade
// (assets/data/traps/TrapTuning.json). Out of action while disabled (for a
// while, by a screaming zombie) or destroyed (until its health is repaired).
class TrapController : public engine::Component, public engine::PhysicsEventReceiver {
public:
    TrapType trapType = TrapType::SpikeTrap;

    // ---- trap properties
    float damage = 20.0f;
    float fireRate = 1.0f;
    float range = 5.0f;
    engine::LayerMask targetLayer;

    // ---- rotation
    engine::Ref<engine::GameObject> rotatingTop;
    float rotationSpeed = 90.0f;  // degrees a second
    bool smoothRotation = true;

    // ---- projectiles
    engine::TemplateRef projectileTemplate;
    engine::Ref<engine::ParticleSystem> flameFX;
    engine::Ref<engine::GameObject> projectileSpawnPoint;
    float projectileSpeed = 15.0f;
    bool canHitMultipleTargets = false;  // set by type; nothing reads it

    // ---- area effects
    float areaOfEffectRadius = 2.0f;
    float knockbackForce = 3.0f;
    bool applyBurnEffect = false;
    float burnDuration = 3.0f;
    float burnDamagePerSecond = 5.0f;

    // ---- special effects
    bool applySlowEffect = false;
    float slowDuration = 2.0f;
    float slowPercentage = 0.5f;  // the enemy's speed is multiplied by it
    bool applyStunEffect = false;
    float stunDuration = 1.0f;
    float electricChainRange = 3.0f;
    int maxChainTargets = 3;

    // ---- visual effects and sounds
    engine::TemplateRef activationVFX;
    engine::TemplateRef onHitVFX;
    engine::TemplateRef disabledVFX;
    engine::TemplateRef idleVFX;
    engine::TemplateRef electricChainVFX;
    engine::AudioClip activationSound;
    engine::AudioClip attackSound;
    engine::AudioClip disabledSound;

    int currentTrapLevel = 1;
    float defaultAnimationLength = 1.0f;  // seconds of the attack animation at speed 1

    // ---- run-time state
    bool canFire = true;
    bool isDisabled = false;
    bool isDestroyed = false;
    bool isBeingUpgraded = false;
    float lastFireTime = 0.0f;
    float currentAnimSpeed = 0.2f;

    TrapType GetTrapType() const { return trapType; }
    bool HasBeenUpgraded() const { return hasBeenUpgraded; }
    bool IsInitialized() const { return isInitialized; }
    bool HasTarget() const { return hasTarget; }
    engine::Vec3 CurrentTargetPosition() const { return currentTargetPosition; }

    // What the trap has done to enemies so far: each enemy struck, by the trap
    // itself or by its shots and blasts, and the damage handed out.
    void RecordHit(float amount);
    // RecordHit on the trap `source` is, when it is one (a shot's shooter, a blast's source).
    static void CreditHit(const engine::GameObject* source, float amount);
    int hitCount() const { return hitCount_; }
    float damageDealt() const { return damageDealt_; }

    // Sets the type's base values up unless done already (also on a trap never
    // shown), so upgrades start from them.
    void ForceInitializeOnly();
    void ForceInitialize() { ForceInitializeOnly(); }
    // One level up: the type's upgrade row. Nothing while an upgrade runs.
    void ImproveTrapBasedOnType();
    void ResetUpgradeStatus();
    void SetFireRate(float rate);

    // Off for `duration` seconds of game time, then on again unless destroyed
    // meanwhile; a new call restarts the full duration. Nothing while destroyed.
    void TemporarilyDisable(float duration);
    void OnTrapDestroyed();
    void OnTrapRepaired();

    // Attacks no trap type fires by itself.
    // Every enemy in range within 30 degrees of the trap's forward.
    void ConeAttack();
    // Every enemy a ray along the trap's forward meets within range, then a
    // red laser line that fades out.
    void LineAttack();

    // The launch velocity of a lob towards `target`: 30 degrees up close to 45
    // at full range, and with `multiplier` 1 just fast enough under the gravity
    // `gravityY` (negative down) to come down on the target's distance, held
    // to 1..range.
    static engine::Vec3 ArcVelocity(engine::Vec3 from, engine::Vec3 target, float range, float gravityY,
                                    float multiplier);

    // Spike and slow traps strike an enemy stepping into their trigger.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    friend struct TrapValues;

    void InitializeTrap();
    void SetupTrapBasedOnType();
    void AdjustAnimationSpeed();
    engine::Routine DisableFor(float duration);

    bool OutOfAction() const { return isDisabled || isDestroyed; }
    bool CooledDown() const;
    bool RequiresRotation() const;
    // The nearest collider on the target layer within range (the first found
    // wins ties); null when there is none. Fills `found`.
    engine::Collider* NearestInRange();
    void TrackNearest();
    void TrackInCone();
    void TurnTop();
    void CircleAttack();
    void ElectricStrike();
    void ActivateTrap();
    void FireProjectileAt(engine::Vec3 target);
    void ApplyDamage(engine::GameObject& target, engine::Vec3 hitPoint, float amount);
    engine::Routine Stun(engine::Ref<EnemyAIController> enemy, float seconds);
    engine::Routine FadeLaser(engine::Ref<engine::GameObject> laser);
    void DrawLaser(engine::Vec3 from, engine::Vec3 to);
    bool InCone(engine::Vec3 position) const;
    void SetEffectsPlaying(bool playing);
    static void SetPlaying(engine::ParticleSystem* effect, bool playing);

    int hitCount_ = 0;
    float damageDealt_ = 0.0f;
    bool hasBeenUpgraded = false;
    bool isInitialized = false;
    bool hasTarget = false;
    engine::Vec3 currentTargetPosition{0.0f};
    engine::Quat defaultTopRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::RoutineHandle disableRoutine;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<TrapHealth> health;
    std::vector<engine::Ref<engine::ParticleSystem>> particleEffects;
    // Reused by every query, so a warm trap frame allocates nothing.
    std::vector<engine::Collider*> found;
    std::vector<engine::Collider*> chained;
    std::vector<engine::RaycastHit> lineHits;
};
ENGINE_COMPONENT(TrapController, trapType, damage, fireRate, range, targetLayer, rotatingTop, rotationSpeed,
                 smoothRotation, projectileTemplate, flameFX, projectileSpawnPoint, projectileSpeed,
                 canHitMultipleTargets, areaOfEffectRadius, knockbackForce, applyBurnEffect, burnDuration,
                 burnDamagePerSecond, applySlowEffect, slowDuration, slowPercentage, applyStunEffect, stunDuration,
                 electricChainRange, maxChainTargets, activationVFX, onHitVFX, disabledVFX, idleVFX,
                 electricChainVFX, activationSound, attackSound, disabledSound, currentTrapLevel,
                 defaultAnimationLength)
