/*
 * Ties a game state to a virtual camera and its blend. When the game state changes, CameraManager
 * finds the entry here and hands its camera, style and duration to the transition.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Reflect.h"
#include "game/camera/eTransition.h"
#include "game/flow/GameStates.h"

// The virtual camera of a game state and the blend it arrives with.
struct CameraGameConfig {
    GameStates m_GameState = GameStates::Idle;
    engine::Ref<engine::VirtualCamera> m_VirtualCamera;
    // Default makes the manager use its own style and duration, so the two fields below matter
    // only with Custom.
    eTransition m_TransitionType = eTransition::Default;
    engine::BlendStyle m_Transition = engine::BlendStyle::EaseInOut;
    float m_TransitionDuration = 1.5f;

    GameStates GameState() const { return m_GameState; }
    engine::VirtualCamera* VirtualCamera() const { return m_VirtualCamera.get(); }
    eTransition TransitionType() const { return m_TransitionType; }
    engine::BlendStyle Transition() const { return m_Transition; }
    float TransitionDuration() const { return m_TransitionDuration; }
    // Needs the Custom type and a style that takes time; a cut is never reported as custom.
    bool IsCustomTrans() const {
        return m_Transition != engine::BlendStyle::Cut && m_TransitionType == eTransition::Custom;
    }
};
ENGINE_RECORD(CameraGameConfig, m_GameState, m_VirtualCamera, m_TransitionType, m_Transition, m_TransitionDuration)
