#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine {

// Draws render lists with OpenGL ES 3.0: a sky gradient, the meshes lit by the
// sun with linear fog (instanced, one call per batch), then a full-screen pass
// with vignette, chromatic aberration and lens distortion. Needs a current
// context; construct it only after one is made.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Why the renderer cannot work (shaders that did not build ...); empty when it can.
    const std::string& error() const { return error_; }

    // Draws into framebuffer `target` (0: the window) of that size.
    void Render(const RenderList& list, int width, int height, unsigned target);
    // The picture last drawn into `target`, RGBA rows from the top.
    std::vector<std::uint8_t> ReadPixels(unsigned target, int width, int height) const;

    std::size_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct GpuMesh;
    const GpuMesh& MeshFor(const MeshData& mesh);
    void EnsureSceneTarget(int width, int height);
    void DrawUi(const RenderList& list, int width, int height);
    void DrawLines(const RenderList& list);
    unsigned AtlasFor(const Font* font);
    unsigned TextureFor(const Image* image);
    void DrawBatch(const RenderList::Batch& batch);

    std::string error_;
    unsigned litProgram_ = 0, skyProgram_ = 0, postProgram_ = 0, uiProgram_ = 0;
    unsigned uiVao_ = 0, uiBuffer_ = 0, whiteTexture_ = 0;
    unsigned lineProgram_ = 0, lineVao_ = 0, lineBuffer_ = 0;
    std::unordered_map<const Font*, unsigned> atlases_;
    std::unordered_map<const Image*, unsigned> images_;
    unsigned whiteRgba_ = 0;
    unsigned instanceBuffer_ = 0, emptyVao_ = 0;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes_;
    std::size_t lastDrawCalls_ = 0;
};

}  // namespace engine
