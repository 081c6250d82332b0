#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// On a virtual camera: moves its position by `offset` in the camera's own
// axes (x right, y up, z along the view; a negative z steps back).
class CameraOffset : public Component {
public:
    Vec3 offset{0.0f, 0.0f, 0.0f};
};
ENGINE_COMPONENT(CameraOffset, offset)

}  // namespace engine
