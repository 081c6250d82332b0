#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {

// A placement for the scene camera: it follows an object at an offset and
// looks at another. The camera takes the live virtual camera of highest
// priority each frame.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Vec3 followOffset{0.0f, 8.0f, -10.0f};  // in world axes from the followed object
    Ref<GameObject> lookAt;
    Vec3 lookOffset{0.0f, 1.0f, 4.0f};
    float damping = 6.0f;  // how quickly it catches up, per second; 0 snaps

    Vec3 DesiredPosition() const;
    Quat DesiredRotation(Vec3 from) const;

    // The live one of highest priority (the first made among equals), or null.
    static VirtualCamera* Live();
};
ENGINE_COMPONENT(VirtualCamera, priority, follow, followOffset, lookAt, lookOffset, damping)

// Moves the camera on its object to the live virtual camera, after every update.
class CameraBrain : public Component {
protected:
    void LateUpdate() override;

private:
    bool placed_ = false;
};
ENGINE_COMPONENT(CameraBrain)

}  // namespace engine
