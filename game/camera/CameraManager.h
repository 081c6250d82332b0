#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraConfig.h"
#include "game/camera/CameraFocus.h"
#include "game/camera/CameraGameConfig.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraStates.h"
#include "game/camera/CameraZoom.h"
#include "game/core/Singleton.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameStates.h"

// Which virtual camera drives the real one: one per game state, switched with
// its blend when the state changes; the shake that hits and deaths ask for,
// the zoom-out the player's running sets, and focus on a target for a while.
class CameraManager : public Singleton<CameraManager> {
public:
    using Action = std::function<void()>;

    // Set by the content files.
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Camera> m_UICamera;
    std::vector<CameraGameConfig> CamerasGameState;
    std::vector<CameraConfig> Cameras;
    std::vector<CameraFocus> CamerasFocus;
    float m_TransitionDuration = 1.5f;
    engine::BlendStyle m_TransitionStyle = engine::BlendStyle::EaseInOut;

    engine::Camera* MainCamera() const { return m_Camera.get(); }
    engine::Camera* UICamera() const { return m_UICamera.get(); }
    // The brain on the main camera, else the scene's first.
    engine::CameraBrain* Brain() const;
    static CameraSettings CameraSetting();

    void ChangeCameraByGameState(GameStates state);
    void ChangeCamera();
    void ChangeCamera(CameraStates state);
    void ChangeCamera(CameraStates state, engine::VirtualCamera* camera);
    void ChangeCamera(engine::VirtualCamera* camera, eTransition type, engine::BlendStyle style, float duration);

    void Shake(float i_ShakeDuration, float i_Amplitude, float i_Frequency);
    float ZoomOutValue() const { return m_ZoomValue; }
    void SetZoomOutValue(float value);
    void ManualZoomCamera(float i_Distance);

    engine::BlendStyle TransitionStyle() const { return m_TransitionStyle; }
    void SetTransitionStyle(engine::BlendStyle style);
    float TransitionDuration() const { return m_TransitionDuration; }
    void SetTransitionDuration(float seconds);

    engine::VirtualCamera* GetCameraByState(CameraStates state) const;
    engine::VirtualCamera* GetCameraByGameState(GameStates state) const;
    const CameraConfig* GetCameraConfig(CameraStates state) const;
    // Also remembers `state` as the previous state when it has an entry.
    const CameraGameConfig* GetCameraGameStateConfig(GameStates state);
    engine::VirtualCamera* GetFocusCamera(eCameraFocus type) const;

    // A style of Custom means the default style, a duration of 0 the default duration.
    void Focus(engine::VirtualCamera* camera, float focusTime, bool pauseGame, Action onFocusOnTarget = {},
               Action onFocusFinished = {}, bool backToPlayer = false, Action onFocusBackToPlayer = {},
               float transitionDuration = 0.0f, engine::BlendStyle style = engine::BlendStyle::Custom);
    void FocusOnTransform(engine::Transform* target, eCameraFocus type, float focusTime, bool pauseGame,
                          Action onFocusOnTarget = {}, Action onFocusFinished = {}, bool backToPlayer = false,
                          Action onFocusBackToPlayer = {}, float transitionDuration = 0.0f,
                          engine::BlendStyle style = engine::BlendStyle::Custom);
    void FocusToPlayer(Action onFocus = {});

    bool IsInFocusMode() const { return m_IsInFocusMode; }
    GameStates PreviousGameState() const { return m_PreviousGameSate; }
    const std::optional<CameraShake>& ShakeCompanion() const { return m_Shake; }
    const std::optional<CameraZoom>& ZoomCompanion() const { return m_CameraZoom; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetCameraTransition(engine::VirtualCamera* camera, eTransition type, engine::BlendStyle style,
                             float duration);
    void RebuildCompanions(engine::VirtualCamera& camera);
    float BaseDistance(const engine::VirtualCamera& camera);
    void EndFocus(const engine::Ref<engine::VirtualCamera>& camera, GameStates remembered, bool backToPlayer,
                  const Action& onFocusBackToPlayer);

    std::optional<CameraShake> m_Shake;
    std::optional<CameraZoom> m_CameraZoom;
    GameStates m_PreviousGameSate = GameStates::Idle;
    float m_ZoomValue = 0.0f;
    bool m_IsInFocusMode = false;
    // Each camera's distance before any zoom, so that coming back to a zoomed camera does not add up.
    std::vector<std::pair<engine::Ref<engine::VirtualCamera>, float>> m_BaseDistances;
};
ENGINE_COMPONENT(CameraManager, m_Camera, m_UICamera, CamerasGameState, Cameras, CamerasFocus, m_TransitionDuration,
                 m_TransitionStyle)
