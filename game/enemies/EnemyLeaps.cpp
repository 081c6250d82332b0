// The leaper's jumps: at its target, and over a trap in its way.

#include "game/enemies/EnemyAIController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kLeapTime = 0.5f;
constexpr float kTrapJumpHeightShare = 1.5f;
constexpr float kLandingEffectLife = 2.0f;

// The landing moved onto the navigation surface when a point of it lies within `radius`.
engine::Vec3 SnapToGround(const engine::Vec3& landing, float radius) {
    // Without an engine or a navigation system the landing is used as it was given.
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const engine::NavigationSystem* nav = engine ? engine->Find<engine::NavigationSystem>() : nullptr;
    engine::Vec3 found{0.0f};
    if (nav && nav->FindNearestPoint(landing, radius, engine::kNavAllAreas, found)) return found;
    return landing;
}

}  // namespace

// The leap covers the full leapDistance along the line to the target and does not stop at it: with
// a distance of 5 and a target 3 away, it aims 2 past. If the target is at the same spot, the
// direction stays zero and the enemy jumps in place.
void EnemyAIController::StartLeap() {
    const engine::Vec3 start = transform().position();
    engine::Vec3 toward = CurrentTargetPosition() - start;
    if (glm::length(toward) > 0.00001f) toward = glm::normalize(toward);
    StartRoutine(Leap(start + toward * leapDistance, leapHeight, true));
}

void EnemyAIController::StartTrapJump(const engine::Vec3& landing) {
    StartRoutine(Leap(landing, leapHeight * kTrapJumpHeightShare, false));
}

engine::Routine EnemyAIController::Leap(engine::Vec3 landing, float height, bool strikeAfter) {
    canLeap = false;
    isLeaping = true;
    // The agent is off during the jump so that it does not steer while the loop sets the position
    // itself.
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetStopped(true);
        a->SetEnabled(false);
    }
    const engine::Vec3 start = transform().position();
    landing = SnapToGround(landing, leapDistance);
    FireSpecial();
    for (float elapsed = 0.0f; elapsed < kLeapTime; elapsed += engine::Time::Delta()) {
        const float t = elapsed / kLeapTime;
        // Half a sine wave: nothing at take-off, the full height at 0.25 s, and down again at 0.5
        // s.
        const float arc = std::sin(t * std::numbers::pi_v<float>) * height;
        transform().SetPosition(start + (landing - start) * std::clamp(t, 0.0f, 1.0f) + engine::Vec3(0.0f, arc, 0.0f));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the point at t = 1, so the exact landing is set here, before
    // the agent is switched on again.
    transform().SetPosition(landing);
    SpawnEffect(HitFX, landing, kLandingEffectLife);
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetEnabled(true);
        a->SetStopped(false);
    }
    if (strikeAfter && DistanceToTarget() <= attackRange && canAttack) StartMeleeAttack();
    // The jump is over on landing, but canLeap stays false until the cooldown has passed.
    isLeaping = false;
    co_await engine::WaitForSeconds(leapCooldown);
    canLeap = true;
}
