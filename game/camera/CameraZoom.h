#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraFraming.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/CloseFollow.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/eCamState.h"
#include "game/flow/GameConfig.h"

// The zoom of the live camera: steps its distance out from where it started.
class CameraZoom {
public:
    using Setting = CameraZoomSetting;

    // `baseDistance`: the camera distance the zoom adds to.
    CameraZoom(engine::VirtualCamera* camera, const Setting& setting, float baseDistance);

    // The framing's distance, else the close follow's, else 0: what a camera stands at unzoomed.
    static float DistanceOf(const engine::VirtualCamera& camera);

    // Framing distance, else close-follow distance (for a camera that follows), else the offset's depth.
    void ManualZoom(float distance);

    engine::Ref<engine::CameraFraming> framing;
    engine::Ref<engine::CloseFollow> closeFollow;
    engine::Ref<engine::CameraOffset> cameraOffset;
    Setting m_ZoomSettings;
    eCamState m_CurrentState = eCamState::Idle;
    float m_CurrentDistance = 0.0f;
    engine::Ref<engine::VirtualCamera> m_VirtualCameraSelected;
};
