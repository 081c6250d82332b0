/*
 * Drives a sphere's pulsing alpha from a clock that OnEnable resets. Update advances the clock and
 * writes the alpha until the duration is reached, then Finish stops the pulse and, after
 * explosionDelay, sets the trigger flag and retires the object.
 */
#include "game/enemies/BeamParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/EffectPool.h"

namespace {

// The colour the renderer draws the sphere with.
constexpr const char* kSphereColor = "_BaseColor";

}  // namespace

void BeamParticleEffect::Awake() {
    if (!sphereRenderer) sphereRenderer = GetComponent<engine::MeshRenderer>();
}

void BeamParticleEffect::OnEnable() {
    elapsedTime = 0.0f;
    isFlickering = true;
    explosionTriggered = false;
    SetAlpha(initialAlpha);
}

void BeamParticleEffect::Update() {
    if (!isFlickering) return;
    elapsedTime += engine::Time::Delta();
    // A zero or negative duration counts as complete at once. With duration 5 and multiplier 10,
    // 2.5 seconds in gives progress 0.5 and speed 5.5.
    const float progress = duration > 0.0f ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    const float speed = 1.0f + (flickerSpeedMultiplier - 1.0f) * progress;
    // Moves the sine from -1..1 to 0..1, the blend between the two alphas; a sine of 0 gives the
    // midpoint, 0.275 for 0.35 and 0.2.
    const float a = std::clamp((std::sin(elapsedTime * speed) + 1.0f) * 0.5f, 0.0f, 1.0f);
    SetAlpha(initialAlpha + (targetAlpha - initialAlpha) * a);
    if (elapsedTime >= duration && !explosionTriggered) Finish();
}

void BeamParticleEffect::Finish() {
    isFlickering = false;
    ComponentExtensions::Invoke(
        *this,
        [this] {
            explosionTriggered = true;
            EffectPool::Retire(gameObject());
        },
        explosionDelay);
}

void BeamParticleEffect::SetAlpha(float value) {
    // Recorded even when there is no renderer or material to show it.
    currentAlpha = value;
    engine::MeshRenderer* renderer = sphereRenderer.get();
    if (!renderer || renderer->materials().empty()) return;
    engine::MaterialInstance& material = renderer->materials().front();
    engine::Color c = material.GetColor(kSphereColor);
    c.a = value;
    material.SetColor(kSphereColor, c);
}
