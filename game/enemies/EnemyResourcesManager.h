#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// What an enemy is worth when it dies, and the small display of it.
class EnemyResourcesManager : public engine::Component {
public:
    float XPToGive = 0.0f;

    // The loot display and the payout belong to the resources economy, which
    // is not written yet; until then these do nothing.
    void UpdateResourcesUI() {}
    void ShowUI() {}
    void HideUI() {}
    // Spawns the loot of a dying enemy.
    void Death() {}
};
ENGINE_COMPONENT(EnemyResourcesManager, XPToGive)
