#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

// Which virtual camera drives the real one, the shake that hits and deaths
// ask for, and the zoom-out the player's running sets.
// (Interface first; the per-state cameras, blends and focus follow.)
class CameraManager : public Singleton<CameraManager> {
public:
    void Shake(float i_ShakeDuration, float i_Amplitude, float i_Frequency);
    float ZoomOutValue() const { return m_ZoomValue; }
    void SetZoomOutValue(float value);

private:
    float m_ZoomValue = 0.0f;
};
ENGINE_COMPONENT(CameraManager)
