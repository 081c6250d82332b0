/*
 * Moves and turns the player from the stick. Update stores the stick in currentJoystickInput and
 * derives the animation parameters, the zoom and the facing from it; FixedUpdate uses the stored
 * value to drive the navigation agent. A push takes the place of stick movement until it has
 * faded. canMove gates both loops, so whatever clears it must also leave the agent and the
 * animation at rest, as StopAllMovement does.
 */
#include "game/actors/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/actors/PlayerStates.h"
#include "game/actors/WeaponsManager.h"
#include "game/camera/CameraManager.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kTiny = 1e-5f;
constexpr float kZoomSnap = 0.01f;
constexpr float kReleased = 0.01f;
constexpr float kMovingAgentSpeed = 0.1f;
constexpr float kDegrees = 57.29578f;
constexpr float kLandingReach = 5.0f;

// The clamp on k keeps a long frame from carrying the value past b.
float Lerp(float a, float b, float k) { return a + (b - a) * std::clamp(k, 0.0f, 1.0f); }

// A vertical or nearly zero vector gives zero instead of a division by a tiny length, so callers
// must expect a zero direction.
engine::Vec3 FlatUnit(engine::Vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > kTiny ? v / length : engine::Vec3(0.0f);
}

}  // namespace

void PlayerController::Start() {
    Singleton::Start();
    agent = GetComponent<engine::NavMeshAgent>();
    // TurnAlong sets the rotation; an agent that also turned the object would work against it.
    if (engine::NavMeshAgent* a = agent.get()) a->updateRotation = false;
    if (!mainCamera) mainCamera = engine::Camera::Main();
    currentZoomValue = minZoomValue;
    // Comes after the agent lookup, because TeleportTo has to warp the agent along with the
    // transform.
    TeleportTo(kRespawnPosition);
    if (!weaponsManager) weaponsManager = GetComponent<WeaponsManager>();
}

// ---- every frame: stick, animation, zoom, targeting

void PlayerController::Update() {
    if (!canMove) return;
    const engine::Vec2 stick = engine::Input::Joystick();
    currentJoystickInput = engine::Vec3(stick.x, 0.0f, stick.y);
    const float m = JoystickMagnitude();
    UpdateMovementAnimator(m);
    if (cameraZoomOutWhenPlayerMoving && !GameManager::isGamePause) ChangeZoom();
    UpdateTargeting();
    UpdateAngle(m);
}

void PlayerController::UpdateMovementAnimator(float speed) { SetFloat("Speed", speed); }

// The signed angle from facing to moving, for the animation's sideways and backwards steps.
void PlayerController::UpdateAngle(float magnitude) {
    float angle = 0.0f;
    if (magnitude >= kMoveThreshold) {
        const engine::Vec3 d = GetCameraRelativeInput();
        const engine::Vec3 f = transform().forward();
        const float lengths = glm::length(d) * glm::length(f);
        if (lengths >= 1e-15f) {
            // Facing (0, 0, 1) and moving along (1, 0, 0) gives a dot product of 0 and so 90
            // degrees; the sign test below is 1, so it stays +90, while moving along (-1, 0, 0)
            // gives -90. The clamp catches rounding that would put the cosine just outside Acos's
            // range.
            angle = engine::Acos(std::clamp(glm::dot(d, f) / lengths, -1.0f, 1.0f)) * kDegrees;
            if (d.x * f.z - d.z * f.x < 0.0f) angle = -angle;
        }
    }
    SetFloat("Angle", angle);
}

// A player without PlayerStates counts as not passive.
bool PlayerController::CanTarget() const {
    const WeaponsManager* weapons = weaponsManager.get();
    const PlayerStates* states = GetComponent<PlayerStates>();
    return weapons && weapons->isEnemyDetected && !(states && states->currentMode == PlayerMode::Passive);
}

// While an enemy is in range the player faces the weapon's target, whichever way it moves.
void PlayerController::UpdateTargeting() {
    if (CanTarget()) {
        const engine::GameObject* target = weaponsManager->GetHomingTarget();
        // With an enemy detected but no target to aim at, the facing and the targeting flag stay
        // as they are.
        if (!target) return;
        // Turns by a share of the remaining angle: at 60 frames a second that is 10/60, about a
        // sixth, each frame.
        TurnAlong(target->transform().position() - transform().position(), engine::Time::Delta() * kTurnRate);
        isTargeting = true;
        SetFloat("Target", 1.0f);
        return;
    }
    // At an exactly centred stick the flag is left alone here; MoveStep clears it once CanTarget
    // is false.
    if (JoystickMagnitude() == 0.0f) return;
    isTargeting = false;
    SetFloat("Target", 0.0f);
}

engine::Vec3 PlayerController::GetCameraRelativeInput() const {
    const engine::Camera* camera = mainCamera.get();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return engine::Vec3(0.0f);
    const engine::Vec3 forward = FlatUnit(camera->transform().forward());
    const engine::Vec3 right = FlatUnit(camera->transform().right());
    // The length is dropped below, so a half-tilted stick gives the same result as a full one;
    // MoveStep brings the strength back with the magnitude.
    const engine::Vec3 wanted = right * currentJoystickInput.x + forward * currentJoystickInput.z;
    const float length = glm::length(wanted);
    return length > kTiny ? wanted / length : engine::Vec3(0.0f);
}

// ---- every physics step: pushes and movement

void PlayerController::FixedUpdate() {
    if (!canMove) return;
    const float dt = engine::Time::FixedDelta();
    if (isPushed) PushStep(dt);
    else MoveStep(dt);
}

// With a step of 0.02 s each step keeps 90% of the push. A push of 10 units per second falls under
// kPushRest after 44 steps, having carried the player nearly 2 units.
void PlayerController::PushStep(float dt) {
    const engine::Vec3 to = transform().position() + pushForce * dt;
    transform().SetPosition(to);
    // The agent owns the position: it takes the pushed spot (the nearest one on the mesh).
    if (engine::NavMeshAgent* a = agent.get(); a && a->isOnNavMesh()) a->Warp(to);
    pushForce -= pushForce * std::clamp(dt * kPushFade, 0.0f, 1.0f);
    // The fading only shrinks the push by a share, so without this cut the stick could stay locked
    // out long after the movement stopped being visible.
    if (glm::length(pushForce) < kPushRest) ClearPush();
}

void PlayerController::MoveStep(float dt) {
    engine::NavMeshAgent* a = agent.get();
    const float m = JoystickMagnitude();
    if (m >= kMoveThreshold) {
        const engine::Vec3 direction = GetCameraRelativeInput();
        // The direction has length 1, so a stick at 0.5 and a speed of 5 give 2.5 units per
        // second.
        if (a) a->SetVelocity(direction * m * currentSpeed);
        if (CanTarget()) return;  // the targeting turn owns the rotation
        TurnAlong(direction, dt * kTurnRate);
        SetFloat("Target", 0.0f);
        return;
    }
    HaltAgent();
    if (CanTarget()) return;
    isTargeting = false;
    SetFloat("Target", 0.0f);
}

// Height is removed first, so a target above or below does not tilt the player. A direction
// without a ground part leaves the rotation alone.
void PlayerController::TurnAlong(const engine::Vec3& direction, float fraction) {
    const engine::Vec3 flat = FlatUnit(direction);
    if (glm::length(flat) < kTiny) return;
    const engine::Quat look = engine::LookRotation(flat);
    transform().SetRotation(engine::Slerp(transform().rotation(), look, std::clamp(fraction, 0.0f, 1.0f)));
}

// ---- commands

void PlayerController::SetSpeed(float speed) { maxMoveSpeed = currentSpeed = speed; }

// The agent is off while the transform jumps and is then warped to the same point, so the two
// agree. The push and velocity are cleared last, so no motion from the old place carries on at the
// new one.
void PlayerController::TeleportTo(engine::Vec3 position) {
    engine::NavMeshAgent* a = agent.get();
    if (a) a->SetEnabled(false);
    transform().SetPosition(position);
    if (a) {
        a->SetEnabled(true);
        if (!a->Warp(position)) LandOnMesh(*a, position);
    }
    ClearPush();
    if (a) a->SetVelocity(engine::Vec3(0.0f));
}

// A point beyond the mesh's placement reach (the respawn point stands 2.3 over
// the floor) lands on the nearest mesh point instead of leaving the agent off the mesh.
void PlayerController::LandOnMesh(engine::NavMeshAgent& a, const engine::Vec3& position) {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const engine::NavigationSystem* navigation = engine ? engine->Find<engine::NavigationSystem>() : nullptr;
    engine::Vec3 ground;
    // If no mesh point lies within kLandingReach, no second warp is made.
    if (navigation && navigation->FindNearestPoint(position, kLandingReach, a.areaMask, ground)) a.Warp(ground);
}

void PlayerController::Push(engine::Vec3 direction, float force, float) {
    const float length = glm::length(direction);
    // Pushes add up, so two at once combine. A zero or non-finite one is left out, because a NaN
    // would spread into the position; isPushed is still set, and PushStep clears it again if
    // nothing is left to push.
    if (length > kTiny && std::isfinite(length) && std::isfinite(force)) pushForce += direction / length * force;
    isPushed = true;
}

// With canMove off neither loop runs, so the agent, stick and animation parameters have to be
// zeroed here or they would keep their last values.
void PlayerController::StopAllMovement() {
    canMove = false;
    HaltAgent();
    ClearPush();
    currentJoystickInput = engine::Vec3(0.0f);
    SetFloat("Speed", 0.0f);
    SetFloat("Angle", 0.0f);
}

void PlayerController::OnGamePause() {
    if (engine::Animator* animator = m_Animator.get()) animator->SetEnabled(false);
    StopAllMovement();
}

// Lets the player move without asking whether it is dead; PlayerManager takes canMove back in that
// case.
void PlayerController::OnGameResume() {
    if (engine::Animator* animator = m_Animator.get()) animator->SetEnabled(true);
    canMove = true;
}

void PlayerController::OnPlayerDeath() {
    if (engine::Animator* animator = m_Animator.get()) animator->SetBool("isDead", true);
    StopAllMovement();
}

void PlayerController::OnPlayerRevive() {
    if (engine::Animator* animator = m_Animator.get()) animator->SetBool("isDead", false);
    canMove = true;
}

void PlayerController::ClearPush() {
    isPushed = false;
    pushForce = engine::Vec3(0.0f);
}

void PlayerController::HaltAgent() {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->SetVelocity(engine::Vec3(0.0f));
    a->SetStopped(true);
}

void PlayerController::SetFloat(const char* name, float value) {
    if (engine::Animator* animator = m_Animator.get()) animator->SetFloat(name, value);
}

// ---- zoom-out while running

void PlayerController::ChangeZoom() {
    // Reaching zoomThreshold commits to the full zoom-out: easing the stick back to 0.5 does not
    // stop it, only letting go below kReleased does. Below the threshold the zoom just drifts.
    // minZoomValue must not exceed maxZoomValue, since std::clamp needs ordered bounds.
    const float m = JoystickMagnitude();
    const float step = engine::Time::FixedDelta();
    if (m >= zoomThreshold && !hasReachedMaxZoom && !isZoomingToMax) {
        isZoomingToMax = true;
        zoomTransitionTime = 0.0f;
    }
    const auto progress = [this] {
        // A duration of zero or less counts as a finished ramp and avoids the division.
        if (!(zoomTransitionDuration > 0.0f)) return 1.0f;
        return std::clamp(zoomTransitionTime / zoomTransitionDuration, 0.0f, 1.0f);
    };
    if (m < kReleased) {
        hasReachedMaxZoom = false;
        // Only a zoom-out cut short restarts the ease. After a completed one the timer already
        // stands at the full duration, so the way back starts at the end of the curve.
        if (isZoomingToMax) {
            isZoomingToMax = false;
            zoomTransitionTime = 0.0f;
        }
        const float e = zoomInEase.Evaluate(progress());
        zoomTransitionTime += engine::Time::Delta();
        currentZoomValue = Lerp(currentZoomValue, minZoomValue, e * step * zoomInSpeed);
        // The blend approaches its goal without arriving, so the last hundredth is jumped.
        if (std::abs(currentZoomValue - minZoomValue) <= kZoomSnap) {
            currentZoomValue = minZoomValue;
            zoomTransitionTime = zoomTransitionDuration;
        }
    } else if (isZoomingToMax) {
        const float e = zoomOutEase.Evaluate(progress());
        zoomTransitionTime += engine::Time::Delta();
        currentZoomValue = Lerp(currentZoomValue, maxZoomValue, e * step * zoomOutSpeed);
        if (std::abs(currentZoomValue - maxZoomValue) <= kZoomSnap) {
            currentZoomValue = maxZoomValue;
            hasReachedMaxZoom = true;
            isZoomingToMax = false;
            zoomTransitionTime = zoomTransitionDuration;
        }
    } else if (hasReachedMaxZoom) {
        currentZoomValue = maxZoomValue;
        // Computed from maxMoveSpeed, so repeating it every frame does not compound: 5 becomes 6
        // and stays 6.
        currentSpeed = maxMoveSpeed * kRunZoomSpeedFactor;  // kept until the speed is set again
    } else {
        const engine::NavMeshAgent* a = agent.get();
        const bool running = m >= moveMagnetude && a && glm::length(a->velocity()) > kMovingAgentSpeed;
        const float rate = running ? zoomOutSpeed : zoomInSpeed;
        // The step is scaled twice, once in the goal and once in the blend. Running at rate 5 with
        // a step of 0.02 puts the goal 0.1 further out and covers a tenth of that, 0.01 a frame.
        const float towards = currentZoomValue + (running ? rate : -rate) * step;
        currentZoomValue = Lerp(currentZoomValue, std::clamp(towards, minZoomValue, maxZoomValue), step * rate);
    }
    PublishZoom();
}

void PlayerController::PublishZoom() const {
    if (CameraManager* camera = CameraManager::Existing()) camera->SetZoomOutValue(currentZoomValue);
}
