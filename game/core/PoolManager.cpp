/*
 * Builds one Pool per group and moves its copies between use and storage. Prebake installs the
 * groups listed in PoolItems, while SpawnObject installs a missing one on demand; both go through
 * PoolInstaller, which records the group's holder object and its pool under the same key.
 * BackToPool uses that holder to put a returned copy back in place.
 */
#include "game/core/PoolManager.h"

#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/ContentFile.h"
#include "game/core/InGameExtension.h"

void PoolManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    if (TypeLoad != SceneType::DontDestroy) return;
    if (AnotherManagerExists()) {
        // AnotherManagerExists skips flagged managers, so a second one waking later does not count
        // this one and remove itself too.
        m_IsDestroyed = true;
        engine::Destroy(*this);
        return;
    }
    setDontDestroyOnLoad();
}

bool PoolManager::AnotherManagerExists() const {
    for (const PoolManager* other : gameObject().scene().FindAll<PoolManager>(true)) {
        if (other == this || other->m_IsDestroyed || other->destroyPending()) continue;
        return true;
    }
    return false;
}

engine::GameObject& PoolManager::Holder() {
    if (!m_Holder) m_Holder = gameObject().scene().CreateObject("PoolHolder", &transform());
    return *m_Holder;
}

void PoolManager::Prebake() {
    PoolHolderType.Clear();
    AllPools = PoolDict{};
    if (m_Holder) engine::Destroy(*m_Holder);
    // Without the reset, Holder() could return the object just destroyed instead of making a new
    // one.
    m_Holder.reset();
    Holder();
    for (const auto& [group, definition] : PoolItems) PoolInstaller(definition.Template, definition.Quantity, group);
}

bool PoolManager::PoolInstaller(const engine::TemplateRef& tmpl, int count, ePoolItem group) {
    if (!tmpl) return false;
    const std::string name = tmpl.file()->roots.front().name + " Pool";
    engine::GameObject& groupHolder = gameObject().scene().CreateObject(name, &Holder().transform());
    PoolHolderType.Set(group, groupHolder);
    // The factory outlives this call, so it holds a handle it can test instead of a reference;
    // once the group's holder is gone it makes nothing.
    const engine::Ref<engine::GameObject> under = groupHolder;
    PoolFactory factory = [tmpl, under]() -> engine::GameObject* {
        if (!under) return nullptr;
        return InGameExtension::InstantiateInactive(tmpl, &under->transform());
    };
    AllPools.Set(group, Pool(std::move(factory), count));
    return true;
}

engine::GameObject* PoolManager::SpawnObject(ePoolItem group) {
    const PoolDefinition* definition = PoolItems.Find(group);
    if (!AllPools.Contains(group)) {
        if (!definition || !PoolInstaller(definition->Template, 1, group)) return nullptr;
    }
    // Used only by a pool with no factory of its own; pools from PoolInstaller have one.
    PoolFactory fallback;
    if (definition) {
        const engine::TemplateRef tmpl = definition->Template;
        const engine::Ref<engine::GameObject> under = m_Holder;
        fallback = [tmpl, under]() -> engine::GameObject* {
            if (!under) return nullptr;
            return InGameExtension::InstantiateInactive(tmpl, &under->transform());
        };
    }
    engine::GameObject* object = AllPools.Find(group)->GetFromPool(fallback);
    if (!object) return nullptr;
    object->SetActive(true);
    return object;
}

bool PoolManager::BackToPool(const engine::Ref<engine::GameObject>& object, ePoolItem group) {
    Pool* pool = AllPools.Find(group);
    if (!pool || !pool->Contains(object)) return false;
    if (const engine::Ref<engine::GameObject>* holder = PoolHolderType.Find(group); holder && *holder) {
        object->transform().SetParent(&(*holder)->transform());
    }
    // Deactivated before it is marked free, so a copy on offer is already inactive.
    object->SetActive(false);
    pool->BackToPool(object);
    return true;
}
