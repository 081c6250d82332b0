/*
 * Turns a shake into two gains on the noise component and a countdown that zeroes them. Shake sets
 * both; Update ends it.
 */
#include "game/camera/CameraShake.h"

void CameraShake::SetGains(float amplitude, float frequency) {
    if (engine::CameraNoise* target = noise.get()) {
        target->amplitudeGain = amplitude;
        target->frequencyGain = frequency;
    }
}

void CameraShake::Shake(float duration, float amplitude, float frequency) {
    SetGains(amplitude, frequency);
    shakeTimer = duration;
    m_CurrentState = eCamState::Idle;
}

void CameraShake::Update(float deltaTime) {
    if (m_CurrentState != eCamState::Idle) return;
    if (shakeTimer > 0.0f) shakeTimer -= deltaTime;
    // Repeats on each idle update after the time is up, so gains set elsewhere without the timer
    // do not last.
    if (shakeTimer <= 0.0f) SetGains(0.0f, 0.0f);
}

void CameraShake::StopShakeing() {
    SetGains(0.0f, 0.0f);
    m_CurrentState = eCamState::Idle;
}

void CameraShake::ShakeCamera() { shakeTimer = m_ShakeSetting.shakeDuration; }
