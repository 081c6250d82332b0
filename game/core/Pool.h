#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ItemPool.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/ePoolItem.h"

// Makes a new object for a pool; may return null.
using PoolFactory = std::function<engine::GameObject*()>;

// Objects that are handed out and given back instead of being made and destroyed.
class Pool {
public:
    Pool() = default;
    // Stores the factory and pre-creates `count` free objects with it.
    Pool(PoolFactory factory, int count);
    // Registers existing objects, all free.
    explicit Pool(const std::vector<engine::Ref<engine::GameObject>>& objects);

    // Registers a new free object made by the stored factory, or by `factory`
    // when none is stored. Null when there is no factory or it made nothing.
    engine::GameObject* CreateNewObject(const PoolFactory& factory = {});
    // Marks the first free object (in registration order) in use and returns it;
    // when none is free, makes one with CreateNewObject and hands it out.
    engine::GameObject* GetFromPool(const PoolFactory& factory = {});
    // Marks a registered object free again; false for one the pool does not know.
    bool BackToPool(const engine::Ref<engine::GameObject>& object);

    bool Contains(const engine::Ref<engine::GameObject>& object) const;

    ObjectsDict ObjectsInPool;
    PoolFactory func;

private:
    void RemoveGone();
};

using PoolDict = SerializedDictionary<ePoolItem, Pool>;
