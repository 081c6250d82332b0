/*
 * Works out the pose a virtual camera asks for and moves the real camera's object towards it. Each
 * LateUpdate of CameraBrain picks the live virtual camera, starts a blend if it changed, then
 * either advances the blend or catches up by damping. The pose without noise is kept in position_
 * and rotation_ from frame to frame, and only the transform receives the shake.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraFraming.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/CloseFollow.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-4f;

Vec3 NormalOr(Vec3 v, Vec3 fallback) { return glm::length(v) > kTiny ? glm::normalize(v) : fallback; }

}  // namespace

Vec3 VirtualCamera::DesiredPosition() const {
    Vec3 position = transform().position();
    if (const GameObject* target = follow.get()) {
        const Vec3 anchor = target->transform().position();
        position = anchor + followOffset;
        if (const CameraFraming* framing = GetComponent<CameraFraming>()) {
            // The viewing direction is taken from the plain offset position, then the camera backs
            // away from the anchor along it. When both components are present, the framing wins
            // over CloseFollow.
            const Vec3 view = DesiredRotation(position) * kForward;
            position = anchor - view * framing->cameraDistance;
        } else if (const CloseFollow* close = GetComponent<CloseFollow>()) {
            // Only the direction of followOffset counts here: (0, 3, -4) with a distance of 10
            // places the camera at (0, 6, -8) from the anchor.
            position = anchor + NormalOr(followOffset, -kForward) * close->cameraDistance;
        }
    }
    if (const CameraOffset* offset = GetComponent<CameraOffset>()) position += DesiredRotation(position) * offset->offset;
    return position;
}

Quat VirtualCamera::DesiredRotation(Vec3 from) const {
    const GameObject* target = lookAt.get();
    if (!target) return transform().rotation();
    const Vec3 direction = target->transform().position() + lookOffset - from;
    // A target practically at the camera's own position gives no direction, so the object's own
    // rotation stands in.
    return glm::length(direction) > kTiny ? LookRotation(direction) : transform().rotation();
}

VirtualCamera* VirtualCamera::Live() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // The highest priority wins; of equals, the one made first.
    VirtualCamera* best = nullptr;
    // Ties are settled by Scene::Before, so the result does not hang on the order of the visit.
    engine->scene().ForEach<VirtualCamera>([&best](VirtualCamera* camera) {
        if (!camera->enabled()) return;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && Scene::Before(camera, best))) {
            best = camera;
        }
    });
    return best;
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0.0f) return 0.0f;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

void CameraBrain::StartBlend(VirtualCamera* previous) {
    blending_ = false;
    if (!placed_ || defaultBlend.style == BlendStyle::Cut || defaultBlend.duration <= 0.0f) {
        placed_ = false;  // a cut: the next placement snaps
        return;
    }
    // From wherever the camera stands now, also in the middle of another blend.
    blending_ = true;
    blendFrom_ = previous;
    blendStyle_ = defaultBlend.style;
    blendDuration_ = defaultBlend.duration;
    blendElapsed_ = 0.0f;
    // These are the poses before noise, so a shake under way is not frozen into the start of the
    // blend.
    blendStartPosition_ = position_;
    blendStartRotation_ = rotation_;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    // Also true when the previous camera was destroyed; the blend still works because it starts
    // from the stored pose, not from that camera.
    if (live != live_.get()) {
        VirtualCamera* previous = live_.get();
        live_ = live;
        StartBlend(previous);
    }
    // Asked for anew each frame, so a blend homes in on a camera that is itself moving.
    const Vec3 target = live->DesiredPosition();
    if (blending_) {
        blendElapsed_ += Time::Delta();
        // Frame times summed as floats fall a hair short of the duration.
        if (blendElapsed_ >= blendDuration_ * (1.0f - 1e-5f)) blendElapsed_ = blendDuration_;
        const float t = BlendCurve(blendStyle_, BlendProgress());
        position_ = glm::mix(blendStartPosition_, target, t);
        rotation_ = Slerp(blendStartRotation_, live->DesiredRotation(target), t);
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    } else {
        // Exponential catch-up, the same whatever the frame rate; the first frame snaps.
        const float blend =
            !placed_ || live->damping <= 0.0f ? 1.0f : 1.0f - std::exp(-live->damping * Time::Delta());
        // With damping 6 and a frame of 1/60 s the share is 1 - exp(-0.1), about 0.095 of the
        // remaining way.
        position_ = glm::mix(position_, target, blend);
        // Aims from the damped position just computed, not from the target position, so the view
        // suits where the camera really stands.
        rotation_ = Slerp(rotation_, live->DesiredRotation(position_), blend);
    }
    placed_ = true;
    const CameraNoise* noise = live->GetComponent<CameraNoise>();
    if (noise && noise->Shaking()) {
        // The offset is turned into the camera's axes and never written back to position_, or the
        // shake would pile up over the frames.
        transform().SetPositionAndRotation(position_ + rotation_ * noise->PositionOffset(),
                                           rotation_ * noise->RotationOffset());
    } else {
        transform().SetPositionAndRotation(position_, rotation_);
    }
}

}  // namespace engine
