/*
 * Gathers one frame of a scene into a list for drawing: camera, light and post-processing values,
 * opaque batches, see-through batches and UI quads. Collect sets the camera values first, because
 * world-space canvases are placed with them, then gathers the UI, then walks the components once.
 * Opaque meshes are grouped by mesh and picture. Camera-facing quads and see-through meshes share
 * a second list, whose first batch is kept for quads without a picture.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldCanvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr std::string_view kBaseColor = "_BaseColor";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kEmissionKeyword = "_EMISSION";
// Unlit and see-through: drawn with the quads, its colour's alpha its opacity.
constexpr std::string_view kTransparentShader = "Transparent";

// Flat quads that face the camera, coloured by their `emission`, see-through by its alpha.
class QuadCollector {
public:
    // Puts the batch for plain quads at the front. Add reads the quad's mesh from there and
    // AddTransparentMesh searches from the entry after it, so the list must be empty here and this
    // must run before either of them.
    QuadCollector(const Camera& camera, std::vector<RenderList::Batch>& into) : into_(into) {
        into_.push_back({BuiltInMesh("Quad"), nullptr, {}});
        right_ = camera.transform().right();
        up_ = camera.transform().up();
        forward_ = camera.transform().forward();
        eye_ = camera.transform().position();
    }

    void Facing(Vec3 centre, Vec2 size, const Color& color, const Image* picture = nullptr) {
        Mat4 model{1.0f};
        // The columns are the quad's axes in world space. With a size of {2, 1}, its corner at
        // (0.5, 0.5) lands one unit to the camera's right and half a unit up from the centre.
        model[0] = Vec4(right_ * size.x, 0.0f);
        model[1] = Vec4(up_ * size.y, 0.0f);
        model[2] = Vec4(forward_, 0.0f);
        model[3] = Vec4(centre, 1.0f);
        Add(model, color, picture);
    }

    // A strip from a to b, turned about its length to face the camera.
    void Segment(Vec3 a, Vec3 b, float width, const Color& color) {
        const Vec3 along = b - a;
        const float length = glm::length(along);
        // Points that nearly coincide give no usable direction, and the division below needs a
        // length above zero.
        if (length < 1e-5f) return;
        const Vec3 axis = along / length;
        // At right angles to both the line and the sight line to its middle, which turns the flat
        // side towards the eye.
        Vec3 side = glm::cross(axis, eye_ - (a + b) * 0.5f);
        // Seen end on, that product vanishes, so the camera's up is tried instead; if the line
        // runs along that too, nothing is drawn.
        if (glm::length(side) < 1e-5f) side = glm::cross(axis, up_);
        if (glm::length(side) < 1e-5f) return;
        side = glm::normalize(side);
        Mat4 model{1.0f};
        model[0] = Vec4(axis * length, 0.0f);
        model[1] = Vec4(side * width, 0.0f);
        model[2] = Vec4(glm::normalize(glm::cross(axis, side)), 0.0f);
        model[3] = Vec4((a + b) * 0.5f, 1.0f);
        Add(model, color);
    }

private:
    void Add(const Mat4& model, const Color& color, const Image* picture = nullptr) {
        // Looked up afresh for each quad, because adding a batch can move the others in memory.
        RenderList::Batch* batch = &into_.front();
        if (picture) {
            const MeshData* quad = into_.front().mesh;
            // The mesh is compared too, since see-through meshes with the same picture may be in
            // this list.
            const auto found = std::find_if(into_.begin(), into_.end(), [picture, quad](const RenderList::Batch& b) {
                return b.texture == picture && b.mesh == quad;
            });
            batch = found != into_.end() ? &*found
                                         : &into_.emplace_back(RenderList::Batch{into_.front().mesh, picture, {}});
        }
        // The colour goes in as emission over a black base, and the base carries only the opacity.
        batch->instances.push_back({model, Color{0.0f, 0.0f, 0.0f, color.a}, Color{color.r, color.g, color.b, 1.0f}});
    }

    std::vector<RenderList::Batch>& into_;
    Vec3 right_, up_, forward_, eye_;
};

void CollectQuads(const Component& component, QuadCollector& quads) {
    // The caller has already ruled out inactive objects and components about to be destroyed, so
    // only the switch of the component itself is left to check.
    if (!component.enabled()) return;
    const Transform& place = component.transform();
    if (const auto* system = dynamic_cast<const ParticleSystem*>(&component)) {
        for (const ParticleSystem::Particle& p : system->particles()) {
            const float size = system->SizeAt(p.age);
            quads.Facing(p.position, {size, size}, system->ColorAt(p.age));
        }
    } else if (const auto* billboard = dynamic_cast<const Billboard*>(&component)) {
        // A sprite that cannot be loaded gives null, and the billboard is then drawn as a plain
        // quad.
        const Image* picture = billboard->sprite ? FindImage(billboard->sprite.path()) : nullptr;
        quads.Facing(place.position(), billboard->size, billboard->color, picture);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(&component)) {
        const std::vector<Vec3> points = line->WorldPoints();
        // Each point is joined to the one before it, so four points give three strips and a single
        // point gives none.
        for (std::size_t i = 1; i < points.size(); ++i)
            quads.Segment(points[i - 1], points[i], line->width, line->color);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
        const auto& points = trail->trail();
        for (std::size_t i = 1; i < points.size(); ++i) {
            Color color = trail->color;
            // Taken from the older end of the strip. At half its life the strip has half its
            // opacity and 0.3 + 0.35 = 0.65 of the width; the width never falls below 0.3 of the
            // full value.
            const float fresh = trail->Freshness(points[i - 1]);
            color.a *= fresh;
            quads.Segment(points[i - 1].position, points[i].position, trail->width * (0.3f + 0.7f * fresh), color);
        }
    }
}

// A see-through mesh joins the quads' pass, in a batch of its mesh and picture.
void AddTransparentMesh(std::vector<RenderList::Batch>& into, const MeshData& mesh, const Mat4& model,
                        const MaterialInstance& material) {
    const Image* texture = material.BaseMap();
    // Skips the first batch, so a plain quad mesh gets a batch of its own and is not mixed with
    // the camera-facing quads.
    const auto found = std::find_if(into.begin() + 1, into.end(), [&](const RenderList::Batch& b) {
        return b.mesh == &mesh && b.texture == texture;
    });
    RenderList::Batch& batch = found != into.end() ? *found : into.emplace_back(RenderList::Batch{&mesh, texture, {}});
    const Color color = material.HasProperty(kBaseColor) ? material.GetColor(kBaseColor) : Color{};
    // The same split between base and emission as in QuadCollector::Add, as both kinds are drawn
    // in one pass.
    batch.instances.push_back({model, Color{0.0f, 0.0f, 0.0f, color.a}, Color{color.r, color.g, color.b, 1.0f}});
}

// `canvas`: where its world-space canvas stands this frame; null on a screen-space one.
void CollectUiObject(const GameObject& object, Vec2 window, const CanvasPlacement* canvas, float alpha,
                     std::vector<RenderList::UiQuad>& out) {
    // Returning here leaves out the children as well.
    if (!object.activeInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25 for everything below. A disabled
        // group changes nothing.
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f) return;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        const ScreenRect area = rect->Rect(window, canvas);
        if (const UiImage* image = object.GetComponent<UiImage>(); image && image->enabled()) {
            const Image* picture = image->sprite ? FindImage(image->sprite.path()) : nullptr;
            const Vec2 spriteSize = picture ? Vec2(float(picture->width), float(picture->height)) : Vec2{0.0f};
            // Only a sliced image needs its scale: its corners keep their size in canvas units.
            const Vec2 pixelScale = image->SlicedWith(spriteSize) ? rect->PixelScale(window, canvas) : Vec2{0.0f};
            ImagePart parts[9];
            const int count = image->Parts(area, pixelScale, spriteSize, parts);
            const Color& tint = image->tint();
            const Color& own = image->color;
            const Color color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a * alpha};
            // Only the first `count` entries of the array are read.
            for (int i = 0; i < count; ++i) {
                out.push_back({parts[i].rect.min, parts[i].rect.max, parts[i].uvMin, parts[i].uvMax, color, nullptr,
                               picture});
            }
        }
        // Text follows the image in the list, so an object's letters come over its own background.
        if (const UiText* text = object.GetComponent<UiText>()) {
            const UiTextSetting set = SetUiText(*text, *rect, window, canvas);
            if (set.font) {
                Color color = text->color;
                color.a *= alpha;
                for (const TextLine& line : set.block.lines) {
                    float width = 0.0f;
                    // Glyph boxes are measured from this point, the start of the line on its
                    // baseline, and are shifted by it into window coordinates.
                    const Vec2 pen = area.min + Vec2{line.x, line.baseline};
                    for (const Font::Glyph& g : set.font->Layout(line.text, set.block.size, width)) {
                        out.push_back({pen + g.min, pen + g.max, g.uvMin, g.uvMax, color, set.font});
                    }
                }
            }
        }
    }
    // Children come after their parent and so are painted over it, with the parent's fading passed
    // down.
    for (const Transform* child : object.transform().children()) {
        CollectUiObject(child->gameObject(), window, canvas, alpha, out);
    }
}

// World-space canvases first, farthest first, without their quads that fall
// outside the window; then the screen-space ones over them.
void CollectUi(const Scene& scene, Vec2 window, RenderList& list) {
    if (list.hasCamera) {
        // Views are kept beside their canvases, since the depth is needed for sorting and the
        // placement again when collecting.
        std::vector<std::pair<const Canvas*, WorldCanvasView>> world;
        for (const Canvas* canvas : CanvasesInDrawOrder(scene, CanvasRenderMode::WorldSpace)) {
            const WorldCanvasView seen = ViewWorldCanvas(*canvas, list.view, list.projection, window);
            if (seen.placement.placed) world.emplace_back(canvas, seen);
        }
        // A stable sort leaves canvases at equal depth in their draw order.
        std::stable_sort(world.begin(), world.end(),
                         [](const auto& a, const auto& b) { return a.second.depth > b.second.depth; });
        const auto outside = [window](const RenderList::UiQuad& q) {
            // A quad that just touches the window's edge is kept; only one wholly past an edge is
            // dropped.
            return q.max.x < 0.0f || q.max.y < 0.0f || q.min.x > window.x || q.min.y > window.y;
        };
        for (const auto& [canvas, seen] : world) {
            // Marks where this canvas begins, so the removal below looks at its quads alone and
            // leaves earlier canvases as they are.
            const std::size_t first = list.ui.size();
            CollectUiObject(canvas->gameObject(), window, &seen.placement, 1.0f, list.ui);
            list.ui.erase(std::remove_if(list.ui.begin() + std::ptrdiff_t(first), list.ui.end(), outside),
                          list.ui.end());
        }
    }
    // These need no camera, so they are gathered even in a scene without one.
    for (const Canvas* canvas : CanvasesInDrawOrder(scene)) {
        CollectUiObject(canvas->gameObject(), window, nullptr, 1.0f, list.ui);
    }
}

}  // namespace

std::size_t RenderList::transparentCount() const {
    std::size_t count = 0;
    // Counts instances, not batches; the plain quad batch is present even when nothing uses it and
    // then adds 0.
    for (const Batch& batch : transparent) count += batch.instances.size();
    return count;
}

std::size_t RenderList::instanceCount() const {
    std::size_t count = transparentCount();
    for (const Batch& batch : batches) count += batch.instances.size();
    return count;
}

std::size_t RenderList::drawCalls() const {
    const auto calls = [](const Batch& batch) {
        // Rounds up: with a limit of 100, 250 instances give 349 / 100 = 3 calls. An empty batch
        // gives 0.
        return (batch.instances.size() + kMaxInstancesPerCall - 1) / kMaxInstancesPerCall;
    };
    std::size_t total = 0;
    for (const Batch& batch : batches) total += calls(batch);
    for (const Batch& batch : transparent) total += calls(batch);
    return total;
}

RenderList RenderList::Collect(const Scene& scene, float aspect, Vec2 window) {
    RenderList list;
    const Camera* camera = scene.FindFirst<Camera>();
    if (camera) {
        list.hasCamera = true;
        list.view = camera->ViewMatrix();
        list.projection = camera->ProjectionMatrix(aspect);
        list.eye = camera->transform().position();
        list.skyTop = camera->SkyTop();
        list.skyHorizon = camera->SkyHorizon();
        list.fog = camera->fog;
        list.fogColor = camera->fogColor;
        list.fogStart = camera->fogStart;
        list.fogEnd = camera->fogEnd;
    }
    if (const Light* light = scene.FindFirst<Light>()) {
        list.lightDirection = light->transform().forward();
        const float i = light->intensity;
        // Intensity is folded into the colour, so nothing further on has to multiply by it.
        list.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1.0f};
        list.ambient = light->ambient;
    }
    if (const PostProcessVolume* post = scene.FindFirst<PostProcessVolume>()) {
        list.vignette = post->vignette;
        list.chromaticAberration = post->chromaticAberration;
        list.lensDistortion = post->lensDistortion;
    }
    // Must come after the camera block, because CollectUi reads the view and projection from the
    // list. A window without area has no UI.
    if (window.x > 0.0f && window.y > 0.0f) CollectUi(scene, window, list);
    // The rest needs a camera, but the light, post-processing and screen-space UI gathered so far
    // are still returned.
    if (!camera) return list;

    // Holds positions in list.batches, not pointers, because the vector moves its batches as it
    // grows.
    std::map<std::pair<const MeshData*, const Image*>, std::size_t> batchOf;
    QuadCollector quads(*camera, list.transparent);
    // One pass over every component: drawing them is most of what a frame gathers.
    for (const auto& object : scene.objects()) {
        // Checked once per object, which covers its renderer and its quad components alike.
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (component->destroyPending()) continue;
            auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
            if (!renderer) {
                CollectQuads(*component, quads);
                continue;
            }
            if (!renderer->enabled()) continue;
            const MeshData* mesh = renderer->ResolvedMesh();
            // A name that matches no built-in shape draws nothing.
            if (!mesh) continue;
            // Without a material the instance keeps the default base colour and black emission.
            Instance instance{object->transform().localToWorldMatrix(), Color{}, Color{0.0f, 0.0f, 0.0f, 1.0f}};
            const Image* texture = nullptr;
            // The first call makes the renderer's own material copies, so gathering a frame can
            // change the renderer even though the scene is const. Only the first material is used
            // below.
            const auto& materials = renderer->materials();
            if (!materials.empty() && materials.front().shader() == kTransparentShader) {
                AddTransparentMesh(list.transparent, *mesh, instance.model, materials.front());
                // Leaves before the opaque batching, so a see-through mesh is not drawn twice.
                continue;
            }
            if (!materials.empty()) {
                const MaterialInstance& material = materials.front();
                texture = material.BaseMap();
                if (material.HasProperty(kBaseColor)) instance.base = material.GetColor(kBaseColor);
                // Both are needed: a colour alone does not glow while the keyword is off, and the
                // keyword alone has no colour to show.
                if (material.IsKeywordEnabled(kEmissionKeyword) && material.HasProperty(kEmissionColor)) {
                    instance.emission = material.GetColor(kEmissionColor);
                }
            }
            // The value offered is the position a new batch would take. With two batches present,
            // a new pair gets 2 and the batch is pushed there; for a known pair emplace keeps the
            // old position and nothing is added.
            auto [at, added] = batchOf.emplace(std::pair{mesh, texture}, list.batches.size());
            if (added) list.batches.push_back({mesh, texture, {}});
            list.batches[at->second].instances.push_back(instance);
        }
    }
    return list;
}

}  // namespace engine
