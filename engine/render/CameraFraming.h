#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// On a virtual camera that follows an object: sets how far the camera stands from its follow target, back along its view.
class CameraFraming : public Component {
public:
    float cameraDistance = 10.0f;  // metres
};
ENGINE_COMPONENT(CameraFraming, cameraDistance)

}  // namespace engine
