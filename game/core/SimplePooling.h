#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

// A list of inactive copies of one template, kept under this object.
class SimplePooling : public engine::Component {
public:
    // Copies made each time the component is enabled.
    static constexpr int kCopiesWhenEnabled = 100;

    // Adds `count` inactive copies.
    void PoolInstaller(int count);
    // The first inactive copy, activated; a new active copy when all are in use.
    // Null when there is no template to copy.
    engine::GameObject* Spawn();
    // Deactivates an object of the list; false for any other object.
    bool BackToPool(const engine::Ref<engine::GameObject>& object);

    // Set by content.
    engine::TemplateRef itemTemplate;

    std::vector<engine::Ref<engine::GameObject>> Pool;

protected:
    void OnEnable() override;

private:
    engine::GameObject* CreateCopy();
};

ENGINE_COMPONENT(SimplePooling, itemTemplate)
