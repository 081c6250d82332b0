#include "engine/render/WorldCanvas.h"

#include "engine/scene/Transform.h"

namespace engine {

WorldCanvasView ViewWorldCanvas(const Canvas& canvas, const Mat4& view, const Mat4& projection, Vec2 window) {
    const Vec4 clip = projection * view * Vec4(canvas.transform().position(), 1.0f);
    // Nearer than the near plane, or behind the camera, z is below -w.
    if (!(clip.w > 0.0f) || clip.z < -clip.w || !(canvas.worldUnitSize > 0.0f)) return {};
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 point{(ndc.x + 1.0f) * 0.5f * window.x, (1.0f - ndc.y) * 0.5f * window.y};
    // A metre across the view at depth w spans projection[1][1] / w of the half height.
    const float pixelsPerMetre = projection[1][1] / clip.w * window.y * 0.5f;
    const Vec3 scale = glm::abs(canvas.transform().lossyScale());
    const Vec2 pixelsPerUnit = pixelsPerMetre * canvas.worldUnitSize * Vec2{scale.x, scale.y};
    return {canvas.PlacedAt(point, pixelsPerUnit), clip.w};
}

}  // namespace engine
