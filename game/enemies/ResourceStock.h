#pragma once

#include "engine/scene/Reflect.h"
#include "game/economy/ResourceType.h"

// An amount of one resource.
struct ResourceStock {
    ResourceType type = ResourceType::Coins;
    float amount = 0.0f;
};
ENGINE_RECORD(ResourceStock, type, amount)
