/*
 * Copies the main camera's orientation to the object in each late update, using the camera found
 * in Start.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

void LookAtCamera::Start() {
    if (engine::Camera* camera = engine::Camera::Main()) m_Camera = camera;
}

void LookAtCamera::LateUpdate() {
    const engine::Camera* camera = m_Camera.get();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    // Uses the camera's direction, not its position, so objects across the screen stay parallel.
    transform().SetRotation(engine::LookRotation(view.forward(), view.up()));
    if (xOffset != 0.0f) {
        engine::Vec3 local = transform().localPosition();
        local.x = xOffset;
        transform().SetLocalPosition(local);
    }
}
