#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// On a virtual camera that follows an object: sets how far the camera stands from its follow target along the follow offset's direction.
class CloseFollow : public Component {
public:
    float cameraDistance = 6.0f;  // metres
};
ENGINE_COMPONENT(CloseFollow, cameraDistance)

}  // namespace engine
