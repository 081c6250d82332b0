#pragma once

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace TolvarLibrary::Tools::Physics {

// An object a magnet pulls, and how fast it is pulled.
struct MagnetItem {
    engine::Ref<engine::GameObject> gameObject;
    float speed = 3.0f;

    // Null once the object is gone or on its way out.
    engine::Transform* transform() const {
        engine::GameObject* object = gameObject.get();
        return object && !object->destroyPending() ? &object->transform() : nullptr;
    }
};

}  // namespace TolvarLibrary::Tools::Physics
