#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, layer, active flag, transform and components.
// Objects are made and destroyed through their Scene.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Kept across scene loads; set through Scene::DontDestroyOnLoad.
    bool persistent() const { return persistent_; }
    // Left out of object listings (state dumps, scene listings).
    bool hidden() const { return hidden_; }
    void SetHidden(bool value) { hidden_ = value; }
    // Destroy was called; the object goes away at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This object's and its descendants' components, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The active, enabled components not being destroyed that implement the
    // interface `I` (events such as animation or physics contacts go to them).
    template <class I>
    std::vector<I*> Listeners() const;
    // Calls tell(I&) on each of those listeners as they are when the call
    // begins (a handler may add or remove components). The usual few are
    // gathered on the stack, so telling them allocates nothing.
    template <class I, class Tell>
    void ForEachListener(Tell tell) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component, ComponentTypeId type, int executionOrder);
    void OnParentChanged();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool hidden_ = false;
    bool destroyPending_ = false;
    bool finalizing_ = false;  // being destroyed right now
    std::uint64_t sequence_ = 0;  // creation order among the scene's objects
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), ComponentTypeIdOf<T>(), ExecutionOrderOf<T>());
    return ref;
}

// A component already known to be a T, as a T.
template <class T>
T* AsKind(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->template Is<T>()) return AsKind<T>(c.get());
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->template Is<T>()) found.push_back(AsKind<T>(c.get()));
    }
    return found;
}

template <class I, class Tell>
void GameObject::ForEachListener(Tell tell) const {
    constexpr std::size_t kFew = 8;
    std::array<I*, kFew> few{};
    std::size_t count = 0;
    for (const auto& c : components_) {
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        auto* listener = dynamic_cast<I*>(c.get());
        if (!listener) continue;
        if (count == kFew) {
            for (I* each : Listeners<I>()) tell(*each);
            return;
        }
        few[count++] = listener;
    }
    for (std::size_t i = 0; i < count; ++i) tell(*few[i]);
}

template <class I>
std::vector<I*> GameObject::Listeners() const {
    std::vector<I*> found;
    for (const auto& c : components_) {
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        if (auto* listener = dynamic_cast<I*>(c.get())) found.push_back(listener);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    found = GetComponents<T>();
    for (Transform* child : transform_.children()) {
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
