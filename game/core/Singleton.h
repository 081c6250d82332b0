#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

// Marks the scene singletons.
class ISingelton {
public:
    virtual ~ISingelton() = default;
};

// A plain component with one empty virtual creation hook.
template <class T>
class SingletonBase : public engine::Component {
protected:
    void Awake() override {}
};

// Scene singleton: a manager that exists once and is reached through Instance().
// T is the manager class itself. Managers override OnAwakeEvent and the
// first-frame, enable, disable and destruction hooks, calling the base first;
// they never override the creation hook.
template <class T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
public:
    // Finds or creates the one instance. Empty only when no engine runs.
    static T* Instance() {
        if (T* live = instance.get()) return live;
        if (!engine::Engine::CurrentOrNull()) return nullptr;
        instance = engine::FindFirst<T>();
        if (!instance) {
            engine::GameObject& holder = engine::CreateObject("[Singleton] " + engine::TypeName<T>());
            T& created = holder.AddComponent<T>();  // its creation hook caches it
            instance = &created;
        }
        return instance.get();
    }

    // True when no live instance is cached; neither searches nor creates.
    static bool IsInstanceNull() { return !instance; }
    // The live instance, when there is one; neither searches nor creates.
    static T* Existing() { return instance.get(); }

    bool IsSingletonLogsEnabled() const { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool value) { m_IsSingletonLogsEnabled = value; }

    // Keeps this object across scene loads, moving it to the root first.
    void setDontDestroyOnLoad() {
        DontDestroyLoad = true;
        this->gameObject().scene().DontDestroyOnLoad(this->gameObject());
    }

    // Set by the content files.
    bool DontDestroyLoad = false;
    bool m_IsSingletonLogsEnabled = false;

    template <class Self, class Visitor>
    static void InheritedFields(Visitor& fields) {
        fields.Field("DontDestroyLoad", &Singleton::DontDestroyLoad);
        fields.Field("m_IsSingletonLogsEnabled", &Singleton::m_IsSingletonLogsEnabled);
    }

protected:
    void Awake() final {
        if (!instance) {
            instance = this->gameObject().template GetComponent<T>();
        } else if (instance.get() != static_cast<T*>(this)) {
            // A second copy, such as one arriving with a newly loaded scene.
            m_IsDestroyed = true;
            engine::Destroy(this->gameObject());
            return;
        }
        if (DontDestroyLoad) setDontDestroyOnLoad();
        OnAwakeEvent();
    }

    virtual void OnAwakeEvent() {}
    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

    // True on a duplicate that is being destroyed: its enable hook may still run
    // before the end of the frame.
    bool m_IsDestroyed = false;

private:
    static inline engine::Ref<T> instance;
};
