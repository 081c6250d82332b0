#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraNoise.h"
#include "game/camera/eCamState.h"
#include "game/flow/GameConfig.h"

// The shake of the live camera: drives its noise gains for a time.
class CameraShake {
public:
    using Setting = ShakeSetting;

    CameraShake(engine::CameraNoise* noise, const Setting& setting) : noise(noise), m_ShakeSetting(setting) {}

    // Replaces a running shake.
    void Shake(float duration, float amplitude, float frequency);
    // Counts the shake down; once its time is up the camera is still again.
    void Update(float deltaTime);
    void StopShakeing();
    // Restarts the timer with the setting's duration, keeping the gains.
    void ShakeCamera();

    eCamState m_CurrentState = eCamState::Idle;
    float shakeTimer = 0.0f;
    engine::Ref<engine::CameraNoise> noise;
    Setting m_ShakeSetting;

private:
    void SetGains(float amplitude, float frequency);
};
