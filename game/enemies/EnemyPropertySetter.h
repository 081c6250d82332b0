#pragma once

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialInstance.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyDefinition.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"

// The look of an enemy's model: its own copy of the enemy material with the
// colour variant's texture and tint, an emission flash and a squash and
// stretch on hits, and a tint and fade on death. Each effect refuses to start
// (returns false) while one of its kind runs or when it is switched off.
class EnemyPropertySetter : public engine::Component {
public:
    // ---- damage flash
    bool useDamageEmissionEffect = true;
    engine::Color damageEmissionColor{1.0f, 1.0f, 1.0f, 1.0f};
    float damageEffectDuration = 0.3f;
    float emissionIntensity = 0.8f;

    // ---- squash and stretch
    bool useDeformationEffect = true;
    float squashStrength = 0.25f;
    float stretchStrength = 0.25f;
    float deformationDuration = 0.2f;
    float bounceBackStrength = 0.12f;
    engine::Ease squashEase = engine::Ease::OutQuint;
    engine::Ease bounceBackEase = engine::Ease::OutElastic;

    // ---- death
    bool useDeathEffect = true;
    engine::Color deathColor{0.5f, 0.5f, 0.5f, 1.0f};
    float deathEffectDuration = 1.5f;
    bool fadeOutOnDeath = true;
    float fadeOutDuration = 1.0f;
    engine::Ease deathColorEase = engine::Ease::InOutQuad;

    // ---- the model's parts; each may be empty
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Ref<engine::MeshRenderer> meshBase;
    engine::Ref<engine::Animator> animator;

    void SetEnemiesProperties(EnemyType type, EnemyBehavior behavior, EnemyVariant variant, EnemyColorType color);
    // Makes the material on first use, then applies the variant's texture and tint.
    void SetData(const EnemyDefinition& definition);

    // An absent argument takes the configured value.
    bool ActivateDamageEffect(std::optional<engine::Color> customColor = std::nullopt,
                              std::optional<float> customDuration = std::nullopt,
                              std::optional<float> customIntensity = std::nullopt);
    bool ActivateDeformationEffect(std::optional<float> customSquashStrength = std::nullopt,
                                   std::optional<float> customStretchStrength = std::nullopt,
                                   std::optional<float> customDuration = std::nullopt);
    // The flash with these values and the deformation with its own; true when either started.
    bool ActivateHitEffects(std::optional<engine::Color> customColor = std::nullopt,
                            std::optional<float> customDuration = std::nullopt,
                            std::optional<float> customIntensity = std::nullopt);
    bool ActivateDeathEffect(std::optional<engine::Color> customColor = std::nullopt,
                             std::optional<float> customDuration = std::nullopt);

    bool IsDamageEffectActive() const { return isDamageEffectActive; }
    bool IsDeformationActive() const { return isDeformationActive; }
    bool IsDeathEffectActive() const { return isDeathEffectActive; }
    bool IsInitialized() const { return isInitialized; }
    engine::Animator* GetAnimator() const { return animator.get(); }
    // The renderers draw copies of it; null until a colour variant gave one.
    const engine::MaterialInstance* GetMaterialInstance() const;

    // Stops the death effect and brings the model back, drawn opaque.
    void ResetDeathEffect();
    // Stops the deformation and puts the model back at its own scale.
    void ResetDeformation();

    EnemyType enemyType() const { return _enemyType; }
    EnemyBehavior behavior() const { return _behavior; }
    EnemyVariant enemyVariant() const { return _enemyVariant; }
    EnemyColorType enemyColorType() const { return _enemyColorType; }

    // Colours the shader knows, and its emission switch.
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kBaseMap = "_BaseMap";
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Initialize(const EnemyDefinition& definition);
    void SetEnabledRenderers(bool on);
    // Changes the material, and the renderers' copies with it.
    template <class Change>
    void EditMaterial(Change&& change);
    void EndDamageEffect();
    engine::Routine DamageFlash(engine::Color peak, float duration);
    // A tween of "_BaseColor" from the colour it has when the tween starts to `target`.
    engine::Tween TweenBaseColor(engine::Color target, float duration);

    std::optional<engine::MaterialInstance> materialInstance;
    bool isInitialized = false;
    bool isDamageEffectActive = false;
    bool isDeformationActive = false;
    bool isDeathEffectActive = false;
    engine::Vec3 originalScale{1.0f};
    // The emission and its switch as the flash found them, restored when it ends.
    engine::Color flashStartColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool flashStartKeyword = false;
    engine::RoutineHandle damageRoutine;
    engine::Tween deathColorTween;
    engine::Tween deathFadeTween;
    engine::TweenSequence deathSequence;
    engine::TweenSequence deformationTween;

    EnemyType _enemyType = EnemyType::Normal;
    EnemyBehavior _behavior = EnemyBehavior::Normal;
    EnemyVariant _enemyVariant = EnemyVariant::Zombie_Basic;
    EnemyColorType _enemyColorType = EnemyColorType::Type1;
};
ENGINE_COMPONENT(EnemyPropertySetter, useDamageEmissionEffect, damageEmissionColor, damageEffectDuration,
                 emissionIntensity, useDeformationEffect, squashStrength, stretchStrength, deformationDuration,
                 bounceBackStrength, squashEase, bounceBackEase, useDeathEffect, deathColor, deathEffectDuration,
                 fadeOutOnDeath, fadeOutDuration, deathColorEase, mesh, meshBase, animator)
