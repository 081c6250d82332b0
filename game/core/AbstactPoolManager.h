#pragma once

#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Pool.h"
#include "game/core/ePoolItem.h"

// Process-wide pools without a scene object: one set of pools per type T.
template <class T>
class AbstactPoolManager {
public:
    // Created empty on first use.
    static PoolDict& AllPools() {
        static PoolDict pools;
        return pools;
    }

    // Makes the group's pool from existing objects, all free.
    static void PoolInstaller(ePoolItem group, const std::vector<engine::Ref<engine::GameObject>>& objects) {
        AllPools().Set(group, Pool(objects));
    }

    // An object of the group's pool; the first call for a group makes its pool
    // with `factory` and one free object. `item` names what is asked for; the
    // group alone picks the pool.
    static engine::GameObject* GetFromPool(ePoolItem group, [[maybe_unused]] const T& item, PoolFactory factory) {
        PoolDict& pools = AllPools();
        if (!pools.Contains(group)) pools.Set(group, Pool(std::move(factory), 1));
        return pools.Find(group)->GetFromPool();
    }

    // Marks the object free; false when the group or the object is unknown.
    static bool BackToPool(ePoolItem group, const engine::Ref<engine::GameObject>& object) {
        Pool* pool = AllPools().Find(group);
        return pool && pool->BackToPool(object);
    }
};
