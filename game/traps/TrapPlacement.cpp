/*
 * Builds the listed traps in Awake, with position and yaw in the holder's local space, and
 * registers those that carry a TrapController when a registry exists.
 */
#include "game/traps/TrapPlacement.h"

#include "engine/runtime/Content.h"
#include "engine/scene/Transform.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapManager.h"

void TrapPlacement::Awake() {
    engine::GameObject* under = parent.get();
    // With no parent set, the traps hang under this object.
    engine::Transform* holder = under ? &under->transform() : &transform();
    TrapManager* registry = TrapManager::Instance();
    for (const PropPlacement& entry : traps) {
        engine::GameObject* made = engine::Instantiate(entry.prop, holder);
        if (!made) continue;
        made->transform().SetLocalPosition(entry.position);
        made->transform().SetLocalRotation(engine::FromEuler(engine::Vec3(0.0f, entry.yaw, 0.0f)));
        placed_.push_back(*made);
        if (TrapController* trap = made->GetComponent<TrapController>(); trap && registry) registry->RegisterTrap(trap);
    }
}
