// The electric trap's strike: the nearest enemy takes the full shock, then it
// arcs to a few others near it at half strength.

#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EffectPool.h"
#include "game/traps/TrapController.h"

namespace {

constexpr float kTrapChainDamageFactor = 0.5f;
constexpr float kTrapChainArcLife = 1.5f;

constexpr float kTrapStrikeHeight = 3.2f;

// Sideways kinks along a bolt, in units, from its start to its end.
constexpr float kTrapBoltKinks[] = {0.0f, 0.35f, -0.25f, 0.3f, -0.2f, 0.0f};

void LayBolt(engine::LineRenderer& line, engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 along = to - from;
    const engine::Vec3 across = glm::cross(along, engine::Vec3(0.0f, 1.0f, 0.0f));
    const engine::Vec3 side = glm::length(across) > 1e-5f ? glm::normalize(across) : engine::Vec3(1.0f, 0.0f, 0.0f);
    constexpr std::size_t kPoints = std::size(kTrapBoltKinks);
    line.useWorldSpace = true;
    line.points.resize(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) {
        const float t = float(i) / float(kPoints - 1);
        line.points[i] = from + along * t + side * kTrapBoltKinks[i];
    }
}

// A jagged bolt from `from` to `to` on the effect's lines (its own and its
// children's), so a reused copy never keeps the last strike's shape.
void DrawBolt(engine::GameObject& effect, engine::Vec3 from, engine::Vec3 to) {
    if (engine::LineRenderer* line = effect.GetComponent<engine::LineRenderer>()) LayBolt(*line, from, to);
    for (const engine::Transform* child : effect.transform().children()) {
        if (engine::LineRenderer* line = child->gameObject().GetComponent<engine::LineRenderer>())
            LayBolt(*line, from, to);
    }
}

}  // namespace

void TrapController::ElectricStrike() {
    engine::Collider* nearest = NearestInRange();
    if (!nearest) return;
    ActivateTrap();
    engine::GameObject& first = nearest->gameObject();
    const engine::Vec3 struck = nearest->transform().position();
    ApplyDamage(first, struck, damage);
    // A bolt from the sky onto the first target; the effect removes itself.
    if (engine::GameObject* bolt = EffectPool::Spawn(electricChainVFX, struck, engine::IdentityQuat(), 0.0f))
        DrawBolt(*bolt, struck + engine::Vec3(0.0f, kTrapStrikeHeight, 0.0f), struck);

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
        if (arc) DrawBolt(*arc, struck, at);
        ApplyDamage(next, at, damage * kTrapChainDamageFactor);
    }
}
