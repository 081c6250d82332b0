/*
 * Plays the screen effects of hits and kills. A kill arrives through RoomManager::OnEnemyKilled,
 * ConfigFor turns the enemy type into a config, and ApplyConfig starts the effects whose flags are
 * set. A new vignette, pulse or slow motion replaces the running one of its kind. Slow motion
 * scales the physics step along with time, so originalFixedDeltaTime must be read while time runs
 * at full speed, and RestoreTime puts both back.
 */
#include "game/camera/VisualsEffectsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "engine/ui/UiTweens.h"
#include "game/camera/CameraManager.h"
#include "game/level/RoomData.h"  // RoomManager.h needs it whole
#include "game/level/RoomManager.h"

namespace {

// Stands in when SlowTimeEffect finds no positive step recorded.
constexpr float kFallbackFixedDelta = 0.02f;
constexpr float kHitVignetteOpacity = 0.34f;
constexpr float kHitVignetteFade = 0.15f;

// Equal within a relative 1e-6 of the larger magnitude, never tighter than 8 smallest floats.
bool TimeScalesMatch(float a, float b) {
    // For 1 and 0.3 the tolerance is 1e-6, far below the gap of 0.7. The second term keeps it
    // above zero when both scales are 0, so that they still match under the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

// Rises from the current value to `peak`, then falls to 0, on real time.
engine::Tween PulseVolume(engine::PostProcessVolume& volume, float engine::PostProcessVolume::*field, float peak,
                          float fadeIn, float fadeOut) {
    // The tween works on vectors, so the float is widened to one and read back from x.
    const auto get = [field](const engine::PostProcessVolume& v) { return engine::Vec3(v.*field); };
    const auto set = [field](engine::PostProcessVolume& v, const engine::Vec3& value) { v.*field = value.x; };
    return engine::Tweens::Sequence()
        .Append(engine::Tweens::Bound(volume, get, set, engine::Vec3(peak), fadeIn))
        .Append(engine::Tweens::Bound(volume, get, set, engine::Vec3(0.0f), fadeOut))
        .SetUnscaled();
}

}  // namespace

void VisualsEffectsManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    // Read this early so that a slow motion asked for before Start has a step to scale.
    originalFixedDeltaTime = engine::Time::FixedDelta();
}

void VisualsEffectsManager::Start() {
    Singleton::Start();
    // Pulses fall back to 0, so the volume starts from that same resting value.
    if (engine::PostProcessVolume* volume = postProcessVolume.get()) {
        volume->chromaticAberration = 0.0f;
        volume->lensDistortion = 0.0f;
    }
    // A slow motion started before the first frame already knows the step.
    if (!m_SlowMotionActive) originalFixedDeltaTime = engine::Time::FixedDelta();
}

void VisualsEffectsManager::OnEnable() {
    Singleton::OnEnable();
    // Paired with the removal in OnDisable: a disabled manager ignores kills, and enabling it
    // again does not subscribe it twice.
    RoomManager::OnEnemyKilled += engine::Bind(this, &VisualsEffectsManager::OnEnemyKilled);
}

void VisualsEffectsManager::OnDisable() {
    Singleton::OnDisable();
    RoomManager::OnEnemyKilled -= engine::Bind(this, &VisualsEffectsManager::OnEnemyKilled);
    // Deactivating drops the routine: time must not stay slowed behind it.
    RestoreTime();
}

void VisualsEffectsManager::OnDestroy() {
    Singleton::OnDestroy();
    // Does nothing when OnDisable has already restored time, as the active flag is then down.
    RestoreTime();
}

// ---- kill bursts

void VisualsEffectsManager::OnEnemyKilled(EnemyType type) { ApplyConfig(ConfigFor(type)); }

// Passes over the per-enemy list: the manager's default values are played with the caller's flags.
void VisualsEffectsManager::ApplyEnemyDeathEffects(DeathEffectOptions options) { ApplyConfig(DefaultConfig(options)); }

// The first match wins, so a second entry for the same type has no effect. A type without an entry
// gets the defaults.
EnemyDeathEffectConfig VisualsEffectsManager::ConfigFor(EnemyType type) const {
    for (const EnemyDeathEffectConfig& config : enemyDeathConfigs) {
        if (config.enemyType == type) return config;
    }
    EnemyDeathEffectConfig config = DefaultConfig(m_DefaultDeathEffects);
    config.enemyType = type;
    return config;
}

// A field added to the config needs its line here too, or it keeps the struct's own initial value.
// enemyType stays Normal until ConfigFor sets it.
EnemyDeathEffectConfig VisualsEffectsManager::DefaultConfig(DeathEffectOptions options) const {
    EnemyDeathEffectConfig config;
    config.effectOptions = options;
    config.vignetteColor = defaultVignetteColor;
    config.vignetteMaxOpacity = defaultVignetteMaxOpacity;
    config.vignetteFadeInDuration = defaultVignetteFadeInDuration;
    config.vignetteFadeOutDuration = defaultVignetteFadeOutDuration;
    config.chromaticIntensity = defaultChromaticIntensity;
    config.chromaticFadeInDuration = defaultChromaticFadeInDuration;
    config.chromaticFadeOutDuration = defaultChromaticFadeOutDuration;
    config.lensDistortionIntensity = defaultLensDistortionIntensity;
    config.lensDistortionFadeInDuration = defaultLensDistortionFadeInDuration;
    config.lensDistortionFadeOutDuration = defaultLensDistortionFadeOutDuration;
    config.timeScale = defaultTimeScale;
    config.timeSlowDuration = defaultTimeSlowDuration;
    config.timeReturnDuration = defaultTimeReturnDuration;
    config.shakeIntensity = defaultShakeIntensity;
    config.shakeDuration = defaultShakeDuration;
    config.shakeVibrato = defaultShakeVibrato;
    return config;
}

// The flags are tested one by one. Vignette with TimeSlowing is 1 | 8 = 9, which starts those two
// and nothing else; All is -1, with each bit set, so it starts all five.
void VisualsEffectsManager::ApplyConfig(const EnemyDeathEffectConfig& config) {
    const DeathEffectOptions options = config.effectOptions;
    if (HasEffect(options, DeathEffectOptions::Vignette)) {
        PlayNormalVignetteEffect(config.vignetteColor, config.vignetteMaxOpacity, config.vignetteFadeInDuration,
                                 config.vignetteFadeOutDuration);
    }
    if (HasEffect(options, DeathEffectOptions::ChromaticAberration)) {
        ModifyChromaticAberration(config.chromaticIntensity, config.chromaticFadeInDuration,
                                  config.chromaticFadeOutDuration);
    }
    if (HasEffect(options, DeathEffectOptions::LensDistortion)) {
        ModifyLensDistortion(config.lensDistortionIntensity, config.lensDistortionFadeInDuration,
                             config.lensDistortionFadeOutDuration);
    }
    if (HasEffect(options, DeathEffectOptions::CameraShake)) {
        // The vibrato drives the amplitude and the intensity the frequency.
        if (CameraManager* camera = CameraManager::Existing()) {
            camera->Shake(config.shakeDuration, static_cast<float>(config.shakeVibrato), config.shakeIntensity);
        }
    }
    if (HasEffect(options, DeathEffectOptions::TimeSlowing)) {
        SlowTimeEffect(config.timeScale, config.timeSlowDuration, config.timeReturnDuration);
    }
}

// ---- vignettes and post effects

void VisualsEffectsManager::PlayDamageVignetteEffect(float damage, engine::Color color, float maxOpacity,
                                                     float fadeInDuration, float fadeOutDuration) {
    engine::UiImage* image = damageVignette.get();
    // Damage below 1 shows nothing: 0.5 is ignored, 1 plays. The negated test also turns away a
    // NaN, which `damage < 1` would let through.
    if (!image || !(damage >= 1.0f)) return;
    PlayVignette(*image, color, maxOpacity, fadeInDuration, fadeOutDuration);
}

// Goes through Existing(), so a hit without a manager shows nothing. The flash takes 0.15 s up and
// 0.15 s down.
void VisualsEffectsManager::PlayHitVignette(float damage, engine::Color color) {
    if (VisualsEffectsManager* manager = Existing()) {
        manager->PlayDamageVignetteEffect(damage, color, kHitVignetteOpacity, kHitVignetteFade, kHitVignetteFade);
    }
}

void VisualsEffectsManager::PlayNormalVignetteEffect(engine::Color color, float maxOpacity, float fadeInDuration,
                                                     float fadeOutDuration) {
    if (engine::UiImage* image = normalVignette.get()) {
        PlayVignette(*image, color, maxOpacity, fadeInDuration, fadeOutDuration);
    }
}

void VisualsEffectsManager::PlayVignette(engine::UiImage& image, engine::Color color, float maxOpacity, float fadeIn,
                                         float fadeOut) {
    // A fade still running would write the same alpha as the new one, so it goes first.
    engine::Tweens::KillTweensOf(image);
    // The caller's alpha is dropped: the vignette starts clear and maxOpacity sets its peak.
    color.a = 0.0f;
    image.color = color;
    // Runs on unscaled time, so the slow motion of the same kill does not stretch it.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Fade(image, maxOpacity, fadeIn))
        .Append(engine::Tweens::Fade(image, 0.0f, fadeOut))
        .SetUnscaled();
}

void VisualsEffectsManager::ModifyChromaticAberration(float intensity, float fadeInDuration, float fadeOutDuration) {
    engine::PostProcessVolume* volume = postProcessVolume.get();
    if (!volume) return;
    // Two pulses would write the same field at once, so the old one ends here.
    m_ChromaticTween.Kill();
    m_ChromaticTween = PulseVolume(*volume, &engine::PostProcessVolume::chromaticAberration, intensity,
                                   fadeInDuration, fadeOutDuration);
}

void VisualsEffectsManager::ModifyLensDistortion(float intensity, float fadeInDuration, float fadeOutDuration) {
    engine::PostProcessVolume* volume = postProcessVolume.get();
    if (!volume) return;
    // Has its own handle, so a lens pulse does not cut short a chromatic one on the same volume.
    m_LensTween.Kill();
    m_LensTween = PulseVolume(*volume, &engine::PostProcessVolume::lensDistortion, intensity, fadeInDuration,
                              fadeOutDuration);
}

// ---- slow motion

void VisualsEffectsManager::SlowTimeEffect(float targetTimeScale, float slowDuration, float returnDuration) {
    // The earlier routine has to stop first, or its return would speed time up while the new
    // slowdown should hold.
    StopRoutine(m_SlowMotion);
    if (!(originalFixedDeltaTime > 0.0f)) originalFixedDeltaTime = kFallbackFixedDelta;
    if (!TimeScalesMatch(engine::Time::Scale(), targetTimeScale)) SetTimeScale(targetTimeScale);
    // Raised before the routine starts, because RestoreTime does nothing without it and is needed
    // below if the start fails.
    m_SlowMotionActive = true;
    m_SlowMotion = StartRoutine(SlowTime(targetTimeScale, slowDuration, returnDuration));
    // An inactive manager cannot run the return: do not leave time slowed.
    if (!m_SlowMotion) RestoreTime();
}

engine::Routine VisualsEffectsManager::SlowTime(float target, float slowDuration, float returnDuration) {
    // Waits in real time: on scaled time, 0.15 s at a scale of 0.3 would last 0.5 s.
    co_await engine::WaitForRealSeconds(slowDuration);
    float elapsed = 0.0f;
    // A returnDuration of 0 skips the loop, and with it the division by zero.
    while (elapsed < returnDuration) {
        elapsed += engine::Time::UnscaledDelta();
        // Eases out, fast at first and then slower. Halfway back from 0.3, p is 0.5 and eased
        // 0.75, so the scale is 0.3 + 0.7 * 0.75 = 0.825. The last frame may overshoot the end and
        // land just under 1; RestoreTime then sets exactly 1.
        const float p = 1.0f - elapsed / returnDuration;
        const float eased = std::clamp(1.0f - p * p, 0.0f, 1.0f);
        SetTimeScale(target + (1.0f - target) * eased);
        co_await engine::NextFrame{};
    }
    // Cleared before RestoreTime, whose StopRoutine would otherwise be aimed at the routine
    // running this line.
    m_SlowMotion = {};
    RestoreTime();
}

void VisualsEffectsManager::SetTimeScale(float scale) const {
    engine::Time::SetScale(scale);
    // Shrinks the step with the scale, so physics keeps its rate in real time: 0.02 at a scale of
    // 0.3 becomes 0.006, still 50 steps per real second. The scale is read back, so the step
    // follows what the clock holds.
    engine::Time::SetFixedDelta(originalFixedDeltaTime * engine::Time::Scale());
}

// Acts only on a slow motion begun here, so extra calls are harmless and a time scale set
// elsewhere is left alone when none is active.
void VisualsEffectsManager::RestoreTime() {
    if (!m_SlowMotionActive) return;
    StopRoutine(m_SlowMotion);
    m_SlowMotionActive = false;
    engine::Time::SetScale(1.0f);
    engine::Time::SetFixedDelta(originalFixedDeltaTime);
}
