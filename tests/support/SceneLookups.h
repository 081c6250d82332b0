#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace test_support {

// The first listed object of that name not on its way out, or null.
inline engine::GameObject* NamedObject(const engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* o : scene.ListedObjects())
        if (o->name() == name && !o->destroyPending()) return o;
    return nullptr;
}

// Objects of that name out in the world: pooled copies at rest are not.
inline int CountInWorld(const engine::Scene& scene, const std::string& name) {
    int n = 0;
    for (const engine::GameObject* o : scene.ListedObjects())
        n += o->name() == name && o->activeInHierarchy() && !o->destroyPending();
    return n;
}

}  // namespace test_support
