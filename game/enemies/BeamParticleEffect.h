#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// The warning sphere around a prop about to blow: it pulses between two
// alphas, faster and faster, and goes once its time is up. A pooled copy
// starts over each time it is lent.
class BeamParticleEffect : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> sphereRenderer;  // its own renderer when left empty
    float initialAlpha = 0.35f;
    float targetAlpha = 0.2f;
    float duration = 5.0f;
    float flickerSpeedMultiplier = 10.0f;
    float explosionDelay = 0.0f;

    float alpha() const { return currentAlpha; }
    bool flickering() const { return isFlickering; }
    bool hasExplosionTriggered() const { return explosionTriggered; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetAlpha(float value);
    void Finish();

    float currentAlpha = 0.0f;
    float elapsedTime = 0.0f;
    bool isFlickering = true;
    bool explosionTriggered = false;
};
ENGINE_COMPONENT(BeamParticleEffect, sphereRenderer, initialAlpha, targetAlpha, duration, flickerSpeedMultiplier,
                 explosionDelay)
