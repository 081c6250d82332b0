#pragma once

#include "engine/core/Math.h"

// The ground-plane part of the way from `from` to `to`, each part divided by
// the full distance: (dx/d, 0, dz/d). Zero when the two points meet.
inline engine::Vec3 HorizontalPushDirection(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 delta = to - from;
    const float d = glm::length(delta);
    if (!(d > 1e-5f)) return engine::Vec3(0.0f);
    return {delta.x / d, 0.0f, delta.z / d};
}
