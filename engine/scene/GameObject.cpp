/*
 * Applies changes to an object's own state and tells the scene about those that can affect which
 * components are active.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return;
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || finalizing_) return;
    activeSelf_ = value;
    scene_->OnActiveChanged(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, ComponentTypeId type, int executionOrder) {
    // Taken before the move below empties the pointer; the component itself stays at the same
    // address. Its owner, type and order are filled in before the scene hears of it.
    Component& c = *component;
    c.gameObject_ = this;
    c.typeId_ = type;
    c.executionOrder_ = executionOrder;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(c);
}

// A new parent can change whether the object is active in the hierarchy while activeSelf_ stays
// the same, so the scene is notified just as in SetActive.
void GameObject::OnParentChanged() { scene_->OnActiveChanged(*this); }

}  // namespace engine
