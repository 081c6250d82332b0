#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

Vec3 VirtualCamera::DesiredPosition() const {
    const GameObject* target = follow.get();
    return target ? target->transform().position() + followOffset : transform().position();
}

Quat VirtualCamera::DesiredRotation(Vec3 from) const {
    const GameObject* target = lookAt.get();
    if (!target) return transform().rotation();
    const Vec3 direction = target->transform().position() + lookOffset - from;
    return glm::length(direction) > 1e-4f ? LookRotation(direction) : transform().rotation();
}

VirtualCamera* VirtualCamera::Live() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : engine->scene().FindAll<VirtualCamera>()) {
        if (camera->enabled() && (!best || camera->priority > best->priority)) best = camera;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    const VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    Transform& self = transform();
    const Vec3 target = live->DesiredPosition();
    // Exponential catch-up, the same whatever the frame rate; the first frame snaps.
    const float blend = !placed_ || live->damping <= 0.0f ? 1.0f : 1.0f - std::exp(-live->damping * Time::Delta());
    const Vec3 position = glm::mix(self.position(), target, blend);
    self.SetPositionAndRotation(position, glm::slerp(self.rotation(), live->DesiredRotation(position), blend));
    placed_ = true;
}

}  // namespace engine
