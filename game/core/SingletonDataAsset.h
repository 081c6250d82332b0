#pragma once

#include "engine/runtime/Content.h"
#include "engine/scene/Reflect.h"

// A data asset reached through Instance(): the first loaded asset of type T, or
// the first one found in the content's data folder.
template <class T>
class SingletonDataAsset : public engine::DataAsset {
public:
    // Empty when no asset of that type exists; a later call searches again.
    static T* Instance() {
        if (T* cached = instance.get()) return cached;
        engine::Content* content = engine::CurrentContent();
        if (!content) return nullptr;
        std::vector<T*> found = content->Loaded<T>();
        if (found.empty()) found = content->LoadAll<T>();
        if (!found.empty() && found.front()) instance = found.front();
        return instance.get();
    }

private:
    static inline engine::AssetRef<T> instance;
};
