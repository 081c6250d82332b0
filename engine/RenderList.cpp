/*
 * Gathers what one frame needs from a scene and counts what it will draw. Collect copies the
 * settings of one camera, light and post-process volume, then walks the scene objects and sorts
 * their enabled mesh renderers into batches keyed by mesh. The counting methods work from those
 * batches alone.
 */
#include "engine/RenderList.h"

#include <unordered_map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr std::string_view kBaseColor = "_BaseColor";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kEmissionKeyword = "_EMISSION";

}  // namespace

std::size_t RenderList::instanceCount() const {
    std::size_t count = 0;
    for (const Batch& batch : batches) count += batch.instances.size();
    return count;
}

std::size_t RenderList::drawCalls() const {
    std::size_t calls = 0;
    for (const Batch& batch : batches) {
        // Rounds up, so a part-filled call still counts: 1024 instances give 1 call, 1025 give 2,
        // and an empty batch gives 0.
        calls += (batch.instances.size() + kMaxInstancesPerCall - 1) / kMaxInstancesPerCall;
    }
    return calls;
}

RenderList RenderList::Collect(const Scene& scene, float aspect) {
    RenderList list;
    const Camera* camera = scene.FindFirst<Camera>();
    if (camera) {
        list.hasCamera = true;
        list.view = camera->ViewMatrix();
        list.projection = camera->ProjectionMatrix(aspect);
        list.eye = camera->transform().position();
        list.skyTop = camera->skyTop;
        list.skyHorizon = camera->skyHorizon;
        list.fog = camera->fog;
        list.fogColor = camera->fogColor;
        list.fogStart = camera->fogStart;
        list.fogEnd = camera->fogEnd;
    }
    if (const Light* light = scene.FindFirst<Light>()) {
        list.lightDirection = light->transform().forward();
        const float i = light->intensity;
        // Intensity is folded into the colour: 0.5 at intensity 2 is stored as 1.0.
        list.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1.0f};
        list.ambient = light->ambient;
    }
    if (const PostProcessVolume* post = scene.FindFirst<PostProcessVolume>()) {
        list.vignette = post->vignette;
        list.chromaticAberration = post->chromaticAberration;
        list.lensDistortion = post->lensDistortion;
    }
    // Light and post settings are filled in even without a camera, but the batches then stay
    // empty.
    if (!camera) return list;

    // Holds indexes into list.batches, since pointers to batches would break when push_back moves
    // them.
    std::unordered_map<const MeshData*, std::size_t> batchOf;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (MeshRenderer* renderer : object->GetComponents<MeshRenderer>()) {
            if (!renderer->enabled()) continue;
            const MeshData* mesh = BuiltInMesh(renderer->mesh);
            if (!mesh) continue;
            Instance instance{object->transform().localToWorldMatrix(), Color{}, Color{0.0f, 0.0f, 0.0f, 1.0f}};
            const auto& materials = renderer->materials();
            if (!materials.empty()) {
                const MaterialInstance& material = materials.front();
                if (material.HasProperty(kBaseColor)) instance.base = material.GetColor(kBaseColor);
                // Needs both the keyword and the property; otherwise the emission stays black.
                if (material.IsKeywordEnabled(kEmissionKeyword) && material.HasProperty(kEmissionColor)) {
                    instance.emission = material.GetColor(kEmissionColor);
                }
            }
            // For a known mesh emplace changes nothing and at points to its batch; for a new one
            // the size passed in is the index that push_back fills next.
            auto [at, added] = batchOf.emplace(mesh, list.batches.size());
            if (added) list.batches.push_back({mesh, {}});
            list.batches[at->second].instances.push_back(instance);
        }
    }
    return list;
}

}  // namespace engine
