#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Ui.h"

namespace engine {

// Where a camera shows a world-space canvas in a window: its pivot on its
// object's projected point, its pixels per unit those of a metre at its depth
// (the distance along the view) times its unit size and its object's scale.
// Unplaced when its object is behind the camera or nearer than the near plane.
struct WorldCanvasView {
    CanvasPlacement placement;
    float depth = 0.0f;
};
WorldCanvasView ViewWorldCanvas(const Canvas& canvas, const Mat4& view, const Mat4& projection, Vec2 window);

}  // namespace engine
