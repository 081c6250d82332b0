#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace TolvarLibrary::Tools::Physics {

// Sets the upward push of the object's constant force at start: exactly
// against world gravity when floating, otherwise gravityFactor.
class GravityModifier : public engine::Component {
public:
    bool isFloating = false;
    float gravityFactor = 0.0f;

protected:
    void Start() override;
};

ENGINE_COMPONENT(GravityModifier, isFloating, gravityFactor)

}  // namespace TolvarLibrary::Tools::Physics
