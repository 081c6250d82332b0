#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraBlend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// A placement for the scene camera: it follows an object at an offset and
// looks at another. The camera takes the live virtual camera of highest
// priority each frame. A CameraFraming or CloseFollow on the same object sets
// the distance to the followed object, a CameraOffset moves the result in the
// camera's own axes, and a CameraNoise shakes it.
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

// Moves the camera on its object to the live virtual camera, after every
// update. When the live camera changes it blends from where the camera stood
// to the new one's pose with the default blend; otherwise it catches up with
// the live camera's damping. The live camera's noise is laid on top.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;

    VirtualCamera* LiveCamera() const { return live_.get(); }
    bool IsBlending() const { return blending_; }
    // The cameras of the running blend; `from` is empty once destroyed.
    VirtualCamera* BlendFrom() const { return blending_ ? blendFrom_.get() : nullptr; }
    VirtualCamera* BlendTo() const { return blending_ ? live_.get() : nullptr; }
    BlendStyle BlendingStyle() const { return blendStyle_; }
    // The share of the running blend's time gone, in [0, 1]; 0 when none runs.
    float BlendProgress() const;

protected:
    void LateUpdate() override;

private:
    void StartBlend(VirtualCamera* previous);

    bool placed_ = false;
    Vec3 position_{0.0f};  // the pose before noise
    Quat rotation_ = IdentityQuat();
    Ref<VirtualCamera> live_;

    bool blending_ = false;
    Ref<VirtualCamera> blendFrom_;
    BlendStyle blendStyle_ = BlendStyle::Cut;
    float blendDuration_ = 0.0f;
    float blendElapsed_ = 0.0f;
    Vec3 blendStartPosition_{0.0f};
    Quat blendStartRotation_ = IdentityQuat();
};
ENGINE_COMPONENT(CameraBrain, defaultBlend)

}  // namespace engine
