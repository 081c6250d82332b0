/*
 * Keeps objects in a dictionary with a Free flag, handing out the first free one and making
 * another when none is left. Objects in use stay registered, which is how BackToPool recognises
 * them. GetFromPool first clears out handles whose objects are gone, so a dead entry is not handed
 * out.
 */
#include "game/core/Pool.h"

#include <utility>

Pool::Pool(PoolFactory factory, int count) : func(std::move(factory)) {
    for (int i = 0; i < count; ++i) CreateNewObject();
}

Pool::Pool(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects) {
        if (object) ObjectsInPool.Set(object, ItemPool(object));
    }
}

engine::GameObject* Pool::CreateNewObject(const PoolFactory& factory) {
    // The stored factory wins; the argument counts only for a pool built without one.
    const PoolFactory& make = func ? func : factory;
    if (!make) return nullptr;
    engine::GameObject* object = make();
    if (!object) return nullptr;
    ObjectsInPool.Set(object, ItemPool(object));
    return object;
}

engine::GameObject* Pool::GetFromPool(const PoolFactory& factory) {
    RemoveGone();
    for (auto [object, item] : ObjectsInPool) {
        if (!item.Free) continue;
        item.Free = false;
        return object.get();
    }
    engine::GameObject* made = CreateNewObject(factory);
    if (made) ObjectsInPool.Find(made)->Free = false;
    return made;
}

bool Pool::BackToPool(const engine::Ref<engine::GameObject>& object) {
    ItemPool* item = object ? ObjectsInPool.Find(object) : nullptr;
    if (!item) return false;
    item->Free = true;
    return true;
}

bool Pool::Contains(const engine::Ref<engine::GameObject>& object) const {
    return object && ObjectsInPool.Contains(object);
}

// Objects destroyed from outside (a scene load, say) can never be handed out again.
void Pool::RemoveGone() {
    // Collected first, because Remove erases from the entries being walked and would invalidate
    // the loop's iterators.
    std::vector<engine::Ref<engine::GameObject>> gone;
    for (const auto& [object, item] : ObjectsInPool) {
        if (!object) gone.push_back(object);
    }
    for (const auto& object : gone) ObjectsInPool.Remove(object);
}
