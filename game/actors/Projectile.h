#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateRef.h"

class EnemyAIController;
class SimplePooling;

// A bullet, arrow or shell that deals damage on contact. What a hit does
// depends on the tag of the collider it enters; the player's shots also carry
// the bullet kinds of the perks held when they were fired. It goes at a
// non-enemy hit, an enemy hit without pass-through, its last bounce, or when
// its life or range runs out; one taken from a pool goes back there instead.
class Projectile : public engine::Component, public engine::PhysicsEventReceiver {
public:
    // ---- set by the template, may be overwritten by the shooter before the first frame
    float damage = 0.0f;
    bool applyContinuousDamage = false;
    float continuousDamage = 0.0f;
    float continuousDamageDuration = 0.0f;
    float continuousDamageInterval = 0.2f;
    engine::TemplateRef impactParticle;
    engine::TemplateRef bloodParticle;
    engine::TemplateRef metalParticle;
    engine::TemplateRef fireTrail;
    engine::TemplateRef explosionParticle;
    bool canPush = false;
    float pushForce = 0.0f;
    bool isHoming = false;
    float homingDuration = 2.0f;
    float homingSpeed = 5.0f;
    engine::Ref<engine::GameObject> homingTarget;
    float bounceSpeed = 80.0f;
    float bounceSearchRadius = 10.0f;
    float damageDecreasePerBounce = 0.5f;
    bool showBounceRadius = false;
    bool isPlayerProjectile = false;
    bool isTrapProjectile = false;
    bool canPassThrough = false;
    bool isCritical = false;
    bool useGravity = false;
    // A shot that hits nothing goes after this many seconds or this far from
    // where it was fired; 0 or less lifts that bound.
    float maxLifetime = 5.0f;
    float maxDistance = 120.0f;

    // ---- run-time state
    // Who fired it, when set; its own shot passes through it.
    engine::Ref<engine::GameObject> shooter;
    engine::Vec3 hitPosition{0.0f};
    bool hasCollided = false;
    bool fireBullet = false;
    bool bouncingBullet = false;
    bool slowingBullet = false;
    bool explosiveBullet = false;
    bool isFirstBullet = false;
    int bounceCount = 0;
    int maxBounces = 0;
    float currentDamage = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> hitEnemies;
    bool isBouncing = false;
    float homingTimer = 0.0f;
    engine::Ref<engine::Rigidbody> rb;

    // A projectile from `pool`, active and clean, that goes back there when
    // its flight ends. Null when the pool makes nothing or its copies carry
    // no projectile.
    static Projectile* TakeFrom(SimplePooling& pool);

    // Perk kinds, damage and body: run by the first frame after being fired.
    void SetUp();
    // Whether its flight has ended (destroyed or back in its pool).
    bool released() const { return released_; }
    float lifeTime() const { return lifeTimer_; }

    void OnTriggerEnter(engine::Collider& other) override;

    void HandleEnemyCollision(engine::Collider& other);
    void HandlePlayerCollision(engine::Collider& other);
    void HandleTrainCollision(engine::Collider& other);
    void HandleTrapCollision(engine::Collider& other);
    void HandleShieldCollision();
    void HandleExplosiveCollision();
    // The nearest "Enemy" collider within the search radius that is neither
    // `current` nor already hit; null when there is none.
    engine::GameObject* FindClosestEnemyInRadius(const engine::GameObject* current) const;
    engine::Routine BounceToTarget(engine::Ref<engine::GameObject> target);
    void CreateParticleEffect(const engine::TemplateRef& effect, engine::Transform* parent = nullptr);
    void DestroyProjectileIfNeeded();
    engine::Vec3 CalculatePushDirection(const engine::Transform& victim) const;
    engine::Vec3 CalculatePushDirectionFromPlayer(const engine::Transform& enemy) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // The configured fields as the template gave them, put back when a pooled
    // copy is taken again so nothing of the last shot carries over.
    struct Configured {
        float damage, continuousDamage, continuousDamageDuration, continuousDamageInterval, pushForce;
        float homingDuration, homingSpeed, bounceSpeed, bounceSearchRadius, damageDecreasePerBounce;
        float maxLifetime, maxDistance;
        bool applyContinuousDamage, canPush, isHoming, isPlayerProjectile, isTrapProjectile, canPassThrough;
        bool isCritical, useGravity;
        engine::Ref<engine::GameObject> homingTarget;
    };
    Configured Capture() const;
    void Restore(const Configured& c);
    void ResetRunState();
    void DrawPerkKinds();
    void ShowFireTrail();
    void Steer(float dt);
    bool AlreadyHit(const engine::GameObject& enemy) const;
    void Release();

    Configured template_{};
    engine::Ref<SimplePooling> pool_;
    engine::Ref<engine::GameObject> trail_;
    engine::RoutineHandle bounceRoutine_;
    engine::Vec3 launchPosition_{0.0f};
    float lifeTimer_ = 0.0f;
    bool setUpPending_ = true;
    bool enabledBefore_ = false;
    bool released_ = false;
};
ENGINE_COMPONENT(Projectile, damage, applyContinuousDamage, continuousDamage, continuousDamageDuration,
                 continuousDamageInterval, impactParticle, bloodParticle, metalParticle, fireTrail, explosionParticle,
                 canPush, pushForce, isHoming, homingDuration, homingSpeed, homingTarget, bounceSpeed,
                 bounceSearchRadius, damageDecreasePerBounce, showBounceRadius, isPlayerProjectile, isTrapProjectile,
                 canPassThrough, isCritical, useGravity, maxLifetime, maxDistance)
