#include "game/camera/CameraManager.h"

void CameraManager::Shake(float, float, float) {}

void CameraManager::SetZoomOutValue(float value) { m_ZoomValue = value; }
