/*
 * Moves a virtual camera nearer or farther through whichever of three components it carries. The
 * constructor looks them up once, and ManualZoom writes to the first one it can use.
 */
#include "game/camera/CameraZoom.h"

CameraZoom::CameraZoom(engine::VirtualCamera* camera, const Setting& setting, float baseDistance)
    : m_ZoomSettings(setting), m_CurrentDistance(baseDistance), m_VirtualCameraSelected(camera) {
    if (!camera) return;
    framing = camera->GetComponent<engine::CameraFraming>();
    closeFollow = camera->GetComponent<engine::CloseFollow>();
    cameraOffset = camera->GetComponent<engine::CameraOffset>();
}

float CameraZoom::DistanceOf(const engine::VirtualCamera& camera) {
    if (const auto* framing = camera.GetComponent<engine::CameraFraming>()) return framing->cameraDistance;
    if (const auto* close = camera.GetComponent<engine::CloseFollow>()) return close->cameraDistance;
    return 0.0f;
}

void CameraZoom::ManualZoom(float distance) {
    const engine::VirtualCamera* camera = m_VirtualCameraSelected.get();
    if (!camera) return;
    const bool follows = static_cast<bool>(camera->follow);
    if (follows && framing) {
        // Measured from the base, not from the last zoom: with a base of 10, zooms of 3 and then 5
        // give 13 and then 15, not 18.
        framing->cameraDistance = m_CurrentDistance + distance;
    } else if (follows && closeFollow) {
        closeFollow->cameraDistance = m_CurrentDistance + distance;
    } else if (cameraOffset) {
        // The offset has no base distance: a zoom of 3 gives a z of -3.
        cameraOffset->offset.z = -distance;
    }
    m_CurrentState = distance != 0.0f ? eCamState::Busy : eCamState::Idle;
}
