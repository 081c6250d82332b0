#pragma once

#include "engine/scene/TemplateRef.h"
#include "engine/scene/Reflect.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/ePoolItem.h"

// What one pool group holds and how many copies are made ahead of time.
struct PoolDefinition {
    engine::TemplateRef Template;
    int Quantity = 0;
};
ENGINE_RECORD(PoolDefinition, Template, Quantity)

using PoolItemDefinitions = SerializedDictionary<ePoolItem, PoolDefinition>;
