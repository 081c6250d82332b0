/*
 * Ties a camera state to a virtual camera and the blend used to reach it. CameraManager looks an
 * entry up by state and passes its values on to the transition.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Reflect.h"
#include "game/camera/eTransition.h"
#include "game/camera/CameraStates.h"

// A camera kept for a camera state (the player, a custom view) and the blend it arrives with.
struct CameraConfig {
    CameraStates m_CameraState = CameraStates::Player;
    engine::Ref<engine::VirtualCamera> m_VirtualCamera;
    // With Default the manager's own style and duration replace the two fields below; they count
    // only with Custom.
    eTransition m_TransitionType = eTransition::Default;
    engine::BlendStyle m_Transition = engine::BlendStyle::EaseInOut;
    float m_TransitionDuration = 1.5f;

    CameraStates CameraState() const { return m_CameraState; }
    engine::VirtualCamera* VirtualCamera() const { return m_VirtualCamera.get(); }
    eTransition TransitionType() const { return m_TransitionType; }
    engine::BlendStyle Transition() const { return m_Transition; }
    float TransitionDuration() const { return m_TransitionDuration; }
    // A custom cut answers false here, although SetCameraTransition looks at the type alone and
    // still uses the entry's values.
    bool IsCustomTrans() const {
        return m_Transition != engine::BlendStyle::Cut && m_TransitionType == eTransition::Custom;
    }
};
ENGINE_RECORD(CameraConfig, m_CameraState, m_VirtualCamera, m_TransitionType, m_Transition, m_TransitionDuration)
