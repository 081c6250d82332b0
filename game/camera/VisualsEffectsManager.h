#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Ui.h"
#include "game/camera/DeathEffectOptions.h"
#include "game/camera/EnemyDeathEffectConfig.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"

// Screen-wide feedback: vignettes when the player or the train is hit, and a
// burst of vignette, colour split, lens distortion, camera shake and a short
// slow motion when an enemy dies. The slow motion always hands the time scale
// back at 1 with the physics step restored, whatever comes in between.
class VisualsEffectsManager : public Singleton<VisualsEffectsManager> {
public:
    using DeathEffectOptions = ::DeathEffectOptions;
    using EnemyDeathEffectConfig = ::EnemyDeathEffectConfig;

    // Set by the content files.
    engine::Ref<engine::UiImage> damageVignette;
    engine::Ref<engine::UiImage> normalVignette;
    engine::Ref<engine::PostProcessVolume> postProcessVolume;
    std::vector<EnemyDeathEffectConfig> enemyDeathConfigs;
    DeathEffectOptions m_DefaultDeathEffects = DeathEffectOptions::All;
    // Used for a kind of enemy without a configuration of its own.
    float defaultTimeScale = 0.3f;
    float defaultTimeSlowDuration = 0.15f;
    float defaultTimeReturnDuration = 0.3f;
    engine::Color defaultVignetteColor{1.0f, 1.0f, 1.0f, 1.0f};
    float defaultVignetteMaxOpacity = 0.1f;
    float defaultVignetteFadeInDuration = 0.1f;
    float defaultVignetteFadeOutDuration = 0.1f;
    float defaultChromaticIntensity = 1.0f;
    float defaultChromaticFadeInDuration = 0.1f;
    float defaultChromaticFadeOutDuration = 0.2f;
    float defaultLensDistortionIntensity = 0.4f;
    float defaultLensDistortionFadeInDuration = 0.1f;
    float defaultLensDistortionFadeOutDuration = 0.2f;
    float defaultShakeIntensity = 0.2f;
    float defaultShakeDuration = 0.2f;
    int defaultShakeVibrato = 5;

    // The defaults with these options.
    void ApplyEnemyDeathEffects(DeathEffectOptions options);
    // Only for damage of at least 1.
    void PlayDamageVignetteEffect(float damage, engine::Color color, float maxOpacity, float fadeInDuration,
                                  float fadeOutDuration);
    void PlayNormalVignetteEffect(engine::Color color, float maxOpacity, float fadeInDuration, float fadeOutDuration);
    // Each rises from its current value to `intensity`, then falls back to 0.
    void ModifyChromaticAberration(float intensity, float fadeInDuration, float fadeOutDuration);
    void ModifyLensDistortion(float intensity, float fadeInDuration, float fadeOutDuration);
    // Replaces a running slow motion. Waits and returns in real time.
    void SlowTimeEffect(float targetTimeScale, float slowDuration, float returnDuration);

    // The hit vignette the player and the train show, on the manager when there is one.
    static void PlayHitVignette(float damage, engine::Color color);

    // The configuration a kill of that type plays.
    EnemyDeathEffectConfig ConfigFor(EnemyType type) const;
    EnemyDeathEffectConfig DefaultConfig(DeathEffectOptions options) const;

    bool IsSlowMotionRunning() const { return m_SlowMotionActive; }
    float OriginalFixedDeltaTime() const { return originalFixedDeltaTime; }

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEnemyKilled(EnemyType type);
    void ApplyConfig(const EnemyDeathEffectConfig& config);
    void PlayVignette(engine::UiImage& image, engine::Color color, float maxOpacity, float fadeIn, float fadeOut);
    engine::Routine SlowTime(float target, float slowDuration, float returnDuration);
    void SetTimeScale(float scale) const;
    // Ends a running slow motion at once: time scale 1, physics step restored.
    void RestoreTime();

    float originalFixedDeltaTime = 0.02f;
    engine::RoutineHandle m_SlowMotion;
    bool m_SlowMotionActive = false;
    engine::Tween m_ChromaticTween;
    engine::Tween m_LensTween;
};
ENGINE_COMPONENT(VisualsEffectsManager, damageVignette, normalVignette, postProcessVolume, enemyDeathConfigs,
                 m_DefaultDeathEffects, defaultTimeScale, defaultTimeSlowDuration, defaultTimeReturnDuration,
                 defaultVignetteColor, defaultVignetteMaxOpacity, defaultVignetteFadeInDuration,
                 defaultVignetteFadeOutDuration, defaultChromaticIntensity, defaultChromaticFadeInDuration,
                 defaultChromaticFadeOutDuration, defaultLensDistortionIntensity, defaultLensDistortionFadeInDuration,
                 defaultLensDistortionFadeOutDuration, defaultShakeIntensity, defaultShakeDuration,
                 defaultShakeVibrato)
