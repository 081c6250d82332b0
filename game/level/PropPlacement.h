#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"

// One prop of an arena layout: what it is and where it stands, in the
// layout's own space; `yaw` turns it about the vertical, in degrees.
struct PropPlacement {
    engine::TemplateRef prop;
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;
};
ENGINE_RECORD(PropPlacement, prop, position, yaw)
