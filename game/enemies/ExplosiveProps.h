#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/eExplosiveProps.h"

// A mine, a barrel or a bomb. Set off (a mine by the player stepping in its
// trigger, a barrel by a bullet, a bomb at its first frame) it explodes at
// once or after a warning, into a damage area; mines and barrels come back
// after a while, bombs are gone. Bombs, their warnings and blasts are lent by
// the effect pool: a bomb is armed afresh each time it is lent, sets itself
// off in its first update, and its listeners are let go once it has blown.
class ExplosiveProps : public engine::Component, public engine::PhysicsEventReceiver {
public:
    static constexpr float kShakeDuration = 0.25f;
    static constexpr float kShakeAmplitude = 3.0f;
    static constexpr float kShakeFrequency = 2.0f;
    static constexpr float kExplosionEffectLife = 3.0f;

    eExplosiveProps m_propsType = eExplosiveProps::Mine;
    float damage = 0.0f;
    int pushForce = 0;
    engine::TemplateRef m_DamageAreaTemplate;
    engine::TemplateRef m_ExplosionFX;
    float m_RespawnDelay = 30.0f;
    int m_ExplosionSize = 15;
    bool m_InstantExplosion = false;
    float m_DelayBeforeExplosion = 0.0f;
    bool m_HasRedBeam = false;
    engine::TemplateRef m_RedBeam;
    EnemyAIController::TargetPriority targetedObject = EnemyAIController::TargetPriority::Random;
    // Who set it off (a trap's grenade), handed to its blast; cleared each time a bomb is lent.
    engine::Ref<engine::GameObject> source;

    engine::Event<> OnHitTrain;
    engine::Event<> OnExplode;

    // Spent: exploded and not yet back.
    bool destroyed = false;

    bool triggered() const { return isTriggered; }
    // Game seconds until a spent mine or barrel returns; 0 otherwise.
    float SecondsUntilRespawn() const;

    void Explode();
    void ExplodeDelayed();
    void Respawn();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetOff();
    void ShowWarning();
    void SpawnDamageArea();
    void SetShown(bool shown);

    bool isTriggered = false;
    bool armed = false;  // a bomb set off since it was last enabled
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // its own body's, found at Awake
    std::vector<engine::Ref<engine::Collider>> colliders;
    double respawnAt = 0.0;
    engine::Ref<engine::GameObject> warning;
    engine::RoutineHandle explosionRoutine;
    engine::RoutineHandle respawnRoutine;
};
ENGINE_COMPONENT(ExplosiveProps, m_propsType, damage, pushForce, m_DamageAreaTemplate, m_ExplosionFX, m_RespawnDelay,
                 m_ExplosionSize, m_InstantExplosion, m_DelayBeforeExplosion, m_HasRedBeam, m_RedBeam,
                 targetedObject)
