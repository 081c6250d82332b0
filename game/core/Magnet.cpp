/*
 * Gathers the attractable scene objects once in Start, then in Update moves the near ones toward
 * the magnet and rebuilds items without those that are gone or have arrived. Attracts is asked
 * only at the start, so a later layer change does not release an object. An item's speed grows
 * with each pulled frame and is kept while it is out of range.
 */
#include "game/core/Magnet.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/Time.h"

namespace TolvarLibrary::Tools::Physics {

bool Magnet::Attracts(const engine::GameObject& object) const {
    if (!object.activeInHierarchy() || object.hidden() || object.destroyPending()) return false;
    const engine::LayerMask mask{static_cast<std::uint32_t>(layerMask)};
    if (!mask.Contains(object.layer())) return false;
    // Neither the magnet's own object nor anything it is part of or carries.
    return !object.transform().IsChildOf(transform()) && !transform().IsChildOf(object.transform());
}

void Magnet::Start() {
    items.clear();
    for (const auto& object : gameObject().scene().objects()) {
        if (Attracts(*object)) items.push_back({*object});
    }
}

void Magnet::Update() {
    if (!enableMagnet) return;
    const engine::Vec3 magnetPosition = transform().position();
    const float deltaTime = engine::Time::Delta();
    std::vector<MagnetItem> kept;
    std::vector<engine::GameObject*> arrived;
    kept.reserve(items.size());
    for (MagnetItem& item : items) {
        engine::Transform* pulled = item.transform();
        if (!pulled) continue;  // destroyed elsewhere: dropped
        const engine::Vec3 position = pulled->position();
        const float distance = glm::distance(position, magnetPosition);
        // Arrival needs both limits, so a distanceToDestroy above distanceToMagnet reaches no
        // further than the pull.
        if (distance < distanceToMagnet && distance < distanceToDestroy) {
            arrived.push_back(&pulled->gameObject());
            continue;
        }
        if (distance < distanceToMagnet) {
            // A fraction of the remaining distance: speed 3 at 0.02 s covers 6 percent, and the
            // cap of 1 keeps the object from passing the magnet.
            const float step = std::clamp(deltaTime * item.speed, 0.0f, 1.0f);
            pulled->SetPosition(position + (magnetPosition - position) * step);
            item.speed += speedIncreaseMagnet;
        }
        kept.push_back(item);
    }
    items = std::move(kept);
    for (engine::GameObject* object : arrived) engine::Destroy(*object);
}

}  // namespace TolvarLibrary::Tools::Physics
