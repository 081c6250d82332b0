#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"
#include "game/economy/ResourceType.h"

// One line of a price: so much of one resource.
struct RequiredResource {
    ResourceType Type = ResourceType::Coins;
    std::int32_t Amount = 0;
};
ENGINE_RECORD(RequiredResource, Type, Amount)
