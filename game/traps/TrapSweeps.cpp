// Attacks along the trap's facing: a cone in front of it and a laser line.

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kTrapLaserWidth = 0.2f;
constexpr float kTrapLaserFadeSeconds = 0.5f;
constexpr float kTrapLaserLightIntensity = 2.0f;
constexpr float kTrapLaserLightRange = 5.0f;
const engine::Color kTrapLaserRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Takes everything in the sphere around the trap and keeps what InCone accepts. The test uses the
// position of the collider's transform, so a large body that only reaches into the cone with its
// edge is not hit.
void TrapController::ConeAttack() {
    engine::Physics::OverlapSphere(transform().position(), range, targetLayer.bits, found);
    bool activated = false;
    for (engine::Collider* collider : found) {
        const engine::Vec3 at = collider->transform().position();
        if (!InCone(at)) continue;
        // The trap activates once per attack, before the first damage, however many targets are
        // hit; with nobody in the cone it does not activate.
        if (!activated) {
            ActivateTrap();
            activated = true;
        }
        ApplyDamage(collider->gameObject(), at, damage);
    }
}

// Damages everything along the ray, not just the first thing hit, then draws the beam as far as
// the farthest hit.
void TrapController::LineAttack() {
    const engine::Vec3 origin = transform().position();
    const engine::Vec3 forward = transform().rotation() * engine::kForward;
    engine::Physics::RaycastAll(origin, forward, range, targetLayer.bits, lineHits);
    if (!lineHits.empty()) ActivateTrap();
    engine::Vec3 end = origin + forward * range;
    // Starts below zero so that even a hit at distance 0 sets the beam's end. Comparing distances
    // means the hits may come in any order; with no usable hit the beam runs the full range.
    float farthest = -1.0f;
    for (const engine::RaycastHit& hit : lineHits) {
        engine::Collider* collider = hit.collider.get();
        if (!collider) continue;
        ApplyDamage(collider->gameObject(), hit.point, damage);
        if (hit.distance > farthest) {
            farthest = hit.distance;
            end = hit.point;
        }
    }
    // Only the drawn beam starts at the muzzle; the damaging ray starts at the trap's own
    // position.
    const engine::GameObject* muzzle = projectileSpawnPoint.get();
    DrawLaser(muzzle ? muzzle->transform().position() : origin, end);
}

// Builds a new object for each beam, with a line and a light in the same red, and leaves its
// removal to FadeLaser.
void TrapController::DrawLaser(engine::Vec3 from, engine::Vec3 to) {
    engine::GameObject& laser = engine::CreateObject("LaserBeam");
    laser.transform().SetPosition(from);
    engine::LineRenderer& line = laser.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    line.points = {from, to};
    line.width = kTrapLaserWidth;
    line.color = kTrapLaserRed;
    engine::Light& light = laser.AddComponent<engine::Light>();
    light.color = kTrapLaserRed;
    light.intensity = kTrapLaserLightIntensity;
    light.range = kTrapLaserLightRange;
    StartRoutine(FadeLaser(engine::Ref<engine::GameObject>(laser)));
}

// Fades the line and the light together and then destroys the beam. At 0.25 of the 0.5 seconds, t
// is 0.5 and so is the alpha.
engine::Routine TrapController::FadeLaser(engine::Ref<engine::GameObject> laser) {
    const double start = engine::Time::Elapsed();
    // The reference is resolved again each frame, so the routine simply ends if something else has
    // destroyed the beam while it waited.
    while (engine::GameObject* beam = laser.get()) {
        const float t = static_cast<float>(engine::Time::Elapsed() - start) / kTrapLaserFadeSeconds;
        const float alpha = std::max(0.0f, 1.0f - t);
        if (engine::LineRenderer* line = beam->GetComponent<engine::LineRenderer>()) line->color.a = alpha;
        if (engine::Light* light = beam->GetComponent<engine::Light>()) light->color.a = alpha;
        if (t >= 1.0f) {
            engine::Destroy(*beam);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
