// What a trap aims at each frame, and how its top turns to it.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/traps/TrapController.h"

namespace {

// InCone compares cosines, so this angle means a cosine of at least about 0.866.
constexpr float kTrapConeHalfAngle = 30.0f;  // degrees either side of the trap's forward
constexpr float kTopReturnSpeedFactor = 0.5f;
constexpr float kTrapMinAimLength = 1e-4f;

}  // namespace

// Picks the closest target by the distance to its transform; on a tie the one listed first stays.
// It also leaves the whole list in found, which TrackInCone goes on to read.
engine::Collider* TrapController::NearestInRange() {
    const engine::Vec3 from = transform().position();
    engine::Physics::OverlapSphere(from, range, targetLayer.bits, found);
    engine::Collider* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::Collider* collider : found) {
        const float distance = glm::length(collider->transform().position() - from);
        if (!nearest || distance < nearestDistance) {
            nearest = collider;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// When nothing is in range the last position stays in currentTargetPosition, so read it only while
// hasTarget is true.
void TrapController::TrackNearest() {
    engine::Collider* nearest = NearestInRange();
    hasTarget = nearest != nullptr;
    if (nearest) currentTargetPosition = nearest->transform().position();
}

// Tests the angle in all three dimensions, so height counts too. A target 10 ahead and 5 to the
// side has a cosine of about 0.89 and is inside; at 6 to the side it is about 0.86 and outside.
bool TrapController::InCone(engine::Vec3 position) const {
    const engine::Vec3 way = position - transform().position();
    const float length = glm::length(way);
    // At the trap's own position there is no direction to measure, and dividing by the length
    // would fail, so such a target counts as inside.
    if (length < kTrapMinAimLength) return true;
    const engine::Vec3 forward = transform().rotation() * engine::kForward;
    const float cosine = glm::dot(way / length, forward);
    return cosine >= std::cos(glm::radians(kTrapConeHalfAngle));
}

// The nearest enemy in front, else the nearest anywhere in range.
void TrapController::TrackInCone() {
    // This call has to come first: it fills the list that the loop below searches.
    engine::Collider* nearestAll = NearestInRange();
    const engine::Vec3 from = transform().position();
    engine::Collider* nearestInFront = nullptr;
    float frontDistance = 0.0f;
    for (engine::Collider* collider : found) {
        const engine::Vec3 at = collider->transform().position();
        if (!InCone(at)) continue;
        const float distance = glm::length(at - from);
        if (!nearestInFront || distance < frontDistance) {
            nearestInFront = collider;
            frontDistance = distance;
        }
    }
    engine::Collider* chosen = nearestInFront ? nearestInFront : nearestAll;
    hasTarget = chosen != nullptr;
    if (chosen) currentTargetPosition = chosen->transform().position();
    // The flame plays for any target in range, including one outside the cone.
    SetPlaying(flameFX.get(), hasTarget);
}

// Turns the top towards the position the tracking methods stored, or back to its resting rotation
// when there is no target.
void TrapController::TurnTop() {
    engine::GameObject* top = rotatingTop.get();
    if (!top) return;
    engine::Transform& turned = top->transform();
    const float step = rotationSpeed * engine::Time::Delta();
    if (hasTarget) {
        const engine::Vec3 way = currentTargetPosition - turned.position();
        if (glm::length(way) < kTrapMinAimLength) return;
        engine::Vec3 flat = glm::normalize(way);
        // Dropping the height keeps the top level while it turns. A target directly above or below
        // then leaves no heading, and the top stays as it is.
        flat.y = 0.0f;
        if (glm::length(flat) < kTrapMinAimLength) return;
        const engine::Quat wanted = engine::LookRotation(flat);
        turned.SetRotation(smoothRotation ? engine::RotateTowards(turned.rotation(), wanted, step) : wanted);
    } else if (smoothRotation) {
        // The way back runs at half the turning speed. Without smoothRotation the top does not
        // return but keeps its last heading.
        turned.SetRotation(engine::RotateTowards(turned.rotation(), defaultTopRotation, step * kTopReturnSpeedFactor));
    }
}
