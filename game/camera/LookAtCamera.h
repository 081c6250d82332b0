#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// Keeps a world-space label or bar turned the way the main camera looks,
// after everything else has moved this frame.
class LookAtCamera : public engine::Component {
public:
    // Set by the content files; 0 leaves the local x position alone.
    float xOffset = 0.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> m_Camera;
};
ENGINE_COMPONENT(LookAtCamera, xOffset)
