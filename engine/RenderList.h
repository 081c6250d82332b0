#pragma once

#include <cstddef>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {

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
    // drawn after the rest with blending; their colour is in `emission`.
    Batch transparent;

    std::size_t instanceCount() const;
    std::size_t drawCalls() const;

    // Everything the first active camera sees, for a picture of this aspect (width / height).
    static RenderList Collect(const Scene& scene, float aspect);
};

}  // namespace engine
