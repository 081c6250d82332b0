#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/runtime/DebugLines.h"
#include "engine/ui/Ui.h"

namespace engine {

class Font;
struct Image;
class Scene;
struct MeshData;

// What one frame draws, gathered from the scene without touching the GPU:
// the view, the sky, fog and sun, and the mesh renderers grouped by mesh so
// that each mesh is drawn with one instanced call per batch.
struct RenderList {
    struct Instance {
        Mat4 model;
        Color base;
        Color emission;  // black when the material glows not
    };
    struct Batch {
        const MeshData* mesh = nullptr;
        const Image* texture = nullptr;  // the base map; none: plain colour
        std::vector<Instance> instances;
    };

    // Instances drawn by one call at most.
    static constexpr std::size_t kMaxInstancesPerCall = 1024;

    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    Color skyTop, skyHorizon, fogColor;
    bool fog = false;
    float fogStart = 0.0f, fogEnd = 1.0f;
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
    float vignette = 0.0f, chromaticAberration = 0.0f, lensDistortion = 0.0f;
    std::vector<Batch> batches;
    // Camera-facing quads with alpha (particles, billboards, lines, trails),
    // drawn after the rest with blending, one batch per picture on them
    // (the first has none); their colour is in `emission`, the picture's
    // colours multiply it. Meshes of the "Transparent" shader (a fog layer)
    // are drawn in this pass too, one batch per mesh and picture.
    std::vector<Batch> transparent;
    std::size_t transparentCount() const;

    // The developer view's lines, over the scene and under the interface,
    // seen through whatever stands in front of them.
    std::vector<DebugLine> lines;

    // The user interface over everything, in window pixels from the top left,
    // in drawing order: the world-space canvases the camera sees, farthest
    // first, then the screen-space canvases.
    struct UiQuad {
        Vec2 min, max;
        Vec2 uvMin{0.0f}, uvMax{1.0f};
        Color color;
        const Font* font = nullptr;    // its atlas gives the coverage
        const Image* image = nullptr;  // a sprite tinted by `color`; neither: a solid fill
    };
    std::vector<UiQuad> ui;

    std::size_t instanceCount() const;
    std::size_t drawCalls() const;

    // Everything the first active camera sees, for a picture of this aspect
    // (width / height); with the picture's size in pixels, its canvases too.
    static RenderList Collect(const Scene& scene, float aspect, Vec2 window = Vec2{0.0f});
};

}  // namespace engine
