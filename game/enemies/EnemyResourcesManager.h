#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// What an enemy is worth when it dies.
class EnemyResourcesManager : public engine::Component {
public:
    float XPToGive = 0.0f;
};
ENGINE_COMPONENT(EnemyResourcesManager, XPToGive)
