// The electric trap's strike: the nearest enemy takes the full shock, then it
// arcs to a few others near it at half strength.

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EffectPool.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kTrapChainDamageFactor = 0.5f;
constexpr float kTrapChainArcLife = 1.5f;

// An arc effect with a line drawn from the struck enemy to the one it jumps to.
void DrawChainArc(engine::GameObject& arc, engine::Vec3 from, engine::Vec3 to) {
    engine::LineRenderer* line = arc.GetComponentInChildren<engine::LineRenderer>();
    if (!line) return;
    line->useWorldSpace = true;
    line->points.assign({from, to});
}

}  // namespace

void TrapController::ElectricStrike() {
    engine::Collider* nearest = NearestInRange();
    if (!nearest) return;
    ActivateTrap();
    engine::GameObject& first = nearest->gameObject();
    const engine::Vec3 struck = nearest->transform().position();
    ApplyDamage(first, struck, damage);
    // The template removes itself.
    if (electricChainVFX) engine::Instantiate(electricChainVFX, struck, engine::IdentityQuat());

    engine::Physics::OverlapSphere(struck, electricChainRange, targetLayer.bits, chained);
    int jumps = 0;
    for (engine::Collider* collider : chained) {
        if (jumps >= maxChainTargets) break;
        engine::GameObject& next = collider->gameObject();
        if (&next == &first) continue;
        ++jumps;
        const engine::Vec3 at = collider->transform().position();
        engine::GameObject* arc =
            EffectPool::Spawn(electricChainVFX, struck, engine::IdentityQuat(), kTrapChainArcLife);
        if (arc) DrawChainArc(*arc, struck, at);
        ApplyDamage(next, at, damage * kTrapChainDamageFactor);
    }
}
