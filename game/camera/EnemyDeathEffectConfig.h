/*
 * Holds the tuning of one kill burst as plain data: which effects play, how strong they are and
 * how long they take. VisualsEffectsManager takes the entry whose enemyType matches the killed
 * enemy, or fills one from its own defaults, and plays the parts that effectOptions switches on.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Reflect.h"
#include "game/camera/DeathEffectOptions.h"
#include "game/enemies/EnemyType.h"

// The screen effects one kind of enemy plays when it dies.
struct EnemyDeathEffectConfig {
    EnemyType enemyType = EnemyType::Normal;
    DeathEffectOptions effectOptions = DeathEffectOptions::All;
    engine::Color vignetteColor{1.0f, 1.0f, 1.0f, 1.0f};
    float vignetteMaxOpacity = 0.25f;
    float vignetteFadeInDuration = 0.1f;
    float vignetteFadeOutDuration = 0.1f;
    float chromaticIntensity = 1.0f;
    float chromaticFadeInDuration = 0.1f;
    float chromaticFadeOutDuration = 0.2f;
    float lensDistortionIntensity = 0.4f;
    float lensDistortionFadeInDuration = 0.1f;
    float lensDistortionFadeOutDuration = 0.2f;
    float timeScale = 0.3f;
    // Real seconds, not slowed ones: by these defaults time stays at 0.3 for 0.15 s, then climbs
    // back to 1 over the next 0.3 s.
    float timeSlowDuration = 0.15f;
    float timeReturnDuration = 0.3f;
    float shakeIntensity = 0.2f;
    float shakeDuration = 0.2f;
    int shakeVibrato = 5;
};
ENGINE_RECORD(EnemyDeathEffectConfig, enemyType, effectOptions, vignetteColor, vignetteMaxOpacity,
              vignetteFadeInDuration, vignetteFadeOutDuration, chromaticIntensity, chromaticFadeInDuration,
              chromaticFadeOutDuration, lensDistortionIntensity, lensDistortionFadeInDuration,
              lensDistortionFadeOutDuration, timeScale, timeSlowDuration, timeReturnDuration, shakeIntensity,
              shakeDuration, shakeVibrato)
