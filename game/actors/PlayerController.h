#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

class WeaponsManager;

// Turns the on-screen stick into movement of the player's navigation agent,
// relative to the camera; applies knock-back pushes, drives the animation
// parameters and, when asked to, widens the camera while the player runs.
class PlayerController : public Singleton<PlayerController> {
public:
    static constexpr float kMoveThreshold = 0.1f;  // stick magnitude that counts as moving
    static constexpr float kTurnRate = 10.0f;
    static constexpr float kPushFade = 5.0f;
    static constexpr float kPushRest = 0.1f;
    static constexpr float kRunZoomSpeedFactor = 1.2f;
    static inline const engine::Vec3 kRespawnPosition{0.0f, 2.3f, 0.0f};

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Camera> mainCamera;  // empty: the scene's main camera
    engine::Ref<WeaponsManager> weaponsManager;  // empty: the one on this object

    float maxMoveSpeed = 5.0f;
    float currentSpeed = 5.0f;
    bool isTargeting = false;
    bool isPushed = false;
    engine::Vec3 pushForce{0.0f};  // world units per second
    bool canMove = true;
    engine::Vec3 currentJoystickInput{0.0f};

    // ---- zoom-out while running
    bool cameraZoomOutWhenPlayerMoving = false;
    float minZoomValue = 0.0f;
    float maxZoomValue = 10.0f;
    float zoomInSpeed = 3.0f;
    float zoomOutSpeed = 5.0f;
    float zoomThreshold = 0.8f;  // stick magnitude that starts the zoom-out to the maximum
    float moveMagnetude = 0.1f;
    engine::AnimationCurve zoomInEase = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve zoomOutEase = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float zoomTransitionDuration = 0.5f;

    bool hasReachedMaxZoom = false;
    bool isZoomingToMax = false;
    float zoomTransitionTime = 0.0f;
    float currentZoomValue = 0.0f;

    void SetSpeed(float speed);
    void TeleportTo(engine::Vec3 position);
    void TeleportPlayerToRespawnPos() { TeleportTo(kRespawnPosition); }
    // `t` has no effect.
    void Push(engine::Vec3 direction, float force, float t);
    void StopAllMovement();
    void ResumeAllMovement() { canMove = true; }
    void OnGamePause();
    void OnGameResume();
    void OnPlayerDeath();
    void OnPlayerRevive();

    bool CanTarget() const;
    // The stick's direction on the ground as the camera sees it, of length 1 (or 0).
    engine::Vec3 GetCameraRelativeInput() const;
    float JoystickMagnitude() const { return glm::length(currentJoystickInput); }
    virtual void UpdateMovementAnimator(float speed);
    void UpdateTargeting();
    void ChangeZoom();

    engine::NavMeshAgent* GetAgent() const { return agent.get(); }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void PushStep(float dt);
    void MoveStep(float dt);
    void UpdateAngle(float magnitude);
    void TurnAlong(const engine::Vec3& direction, float fraction);
    void LandOnMesh(engine::NavMeshAgent& a, const engine::Vec3& position);
    void ClearPush();
    void HaltAgent();
    void SetFloat(const char* name, float value);
    void PublishZoom() const;

    engine::Ref<engine::NavMeshAgent> agent;
};
ENGINE_COMPONENT(PlayerController, m_Animator, mainCamera, weaponsManager, maxMoveSpeed, cameraZoomOutWhenPlayerMoving, minZoomValue,
                 maxZoomValue, zoomInSpeed, zoomOutSpeed, zoomThreshold, moveMagnetude, zoomInEase, zoomOutEase,
                 zoomTransitionDuration)
