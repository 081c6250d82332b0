#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"

namespace engine {

// A steady push on its object's rigid body, every physics step. Data only for
// now: rigid bodies will apply it once the engine has physics.
class ConstantForce : public Component {
public:
    Vec3 force{0.0f};          // world axes
    Vec3 relativeForce{0.0f};  // the object's own axes
};
ENGINE_COMPONENT(ConstantForce, force, relativeForce)

}  // namespace engine
