#pragma once

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/SerializedDictionary.h"

// One pooled object and whether it may be handed out.
struct ItemPool {
    ItemPool() = default;
    explicit ItemPool(engine::Ref<engine::GameObject> object) : ItemObject(object) {}

    engine::Ref<engine::GameObject> ItemObject;
    bool Free = true;
};

// The objects of one pool, keyed by the object itself.
using ObjectsDict = SerializedDictionary<engine::Ref<engine::GameObject>, ItemPool>;
