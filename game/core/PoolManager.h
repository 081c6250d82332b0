#pragma once

#include "engine/scene/TemplateRef.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/core/Pool.h"
#include "game/core/PoolDefinition.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/Singleton.h"
#include "game/core/ePoolItem.h"

// The object that holds each group's pooled copies.
using DictionaryPoolTypeListTransform = SerializedDictionary<ePoolItem, engine::Ref<engine::GameObject>>;

// Scene-wide pools of template copies, one per group, set up from content.
class PoolManager : public Singleton<PoolManager> {
public:
    enum class SceneType { OnceLoad = 0, DontDestroy = 1 };

    // Drops every pool and its copies, then installs one pool per group of
    // PoolItems under a new "PoolHolder" object.
    void Prebake();
    // Installs the pool of `group`: `count` inactive copies of `tmpl` under a new
    // "<root name> Pool" object. False when the template is empty.
    bool PoolInstaller(const engine::TemplateRef& tmpl, int count, ePoolItem group);
    // An active object of the group, installing the group's pool on first use.
    // Null when the group has neither a pool nor a definition.
    engine::GameObject* SpawnObject(ePoolItem group);
    // Deactivates an object of the group's pool, moves it under the group's
    // holder and marks it free. False for objects the pool does not know.
    bool BackToPool(const engine::Ref<engine::GameObject>& object, ePoolItem group);

    // Set by content.
    PoolItemDefinitions PoolItems;
    SceneType TypeLoad = SceneType::OnceLoad;

    PoolDict AllPools;
    engine::Ref<engine::GameObject> m_Holder;
    DictionaryPoolTypeListTransform PoolHolderType;

protected:
    void OnAwakeEvent() override;

private:
    bool AnotherManagerExists() const;
    engine::GameObject& Holder();
};

ENGINE_ENUM(PoolManager::SceneType, OnceLoad, DontDestroy)
ENGINE_COMPONENT(PoolManager, PoolItems, TypeLoad)
