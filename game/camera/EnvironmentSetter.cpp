/*
 * Applies a preset in a fixed order: fog, sky, background, camera background, road. SetEnvironment
 * hands the preset to the helpers; RebuildBackground makes a new holder and switches BackG on, and
 * the steps after it move, hide or dress BackG by the preset's flags. Awake covers only the road,
 * for a scene that already names a preset. holder_ and roads keep the latest results for readers
 * such as the state dump.
 */
#include "game/camera/EnvironmentSetter.h"

#include <string_view>

#include "engine/render/Camera.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

constexpr std::string_view kFogLayerColor = "_BaseColor";

engine::MeshRenderer* RendererOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Values are local to the parent; without a placement the transform stays as it is.
void PlaceFromPreset(engine::Transform& place, const Position_Preset* preset) {
    if (!preset) return;
    place.SetLocalPosition(preset->Position);
    place.SetLocalEulerAngles(preset->Rotation);
    place.SetLocalScale(preset->Scale);
}

}  // namespace

void EnvironmentSetter::Awake() {
    if (environment && environment->hasRoad) SetRoadMaterials();
}

void EnvironmentSetter::SetEnvironment() {
    const EnvironmentPreset* preset = environment.get();
    if (!preset) return;
    ApplyFog(*preset);
    // Assigned even when the preset has no skybox, so the sky of an earlier preset does not
    // linger.
    if (engine::Camera* camera = engine::Camera::Main()) camera->skyMaterial = preset->skybox;
    // Must run before the BackG steps below: it sets the holder_ they move and switches BackG on,
    // which would undo the SetActive(false).
    RebuildBackground(*preset);
    engine::MeshRenderer* back = RendererOf(BackG);
    if (preset->isBackgroundFollowCamera && BackG) {
        engine::Transform& place = BackG->transform();
        place.SetLocalPosition(engine::Vec3{0.0f});
        place.SetLocalRotation(engine::IdentityQuat());
        place.SetLocalScale(engine::Vec3{1.0f});
        if (holder_) holder_->transform().SetParent(&place, true);
        // Only the renderer is switched off. Deactivating BackG would hide the holder that now
        // hangs under it.
        if (back) back->SetEnabled(false);
    }
    // With both flags set, the renderer comes back on and the preset's placement moves BackG
    // together with the holder under it.
    if (preset->isCameraBackground && BackG) {
        PlaceCameraBackground(*preset);
    } else if (BackG && !preset->isBackgroundFollowCamera) {
        BackG->SetActive(false);
    }
    if (preset->hasRoad) SetRoadMaterials();
}

void EnvironmentSetter::ApplyFog(const EnvironmentPreset& preset) const {
    if (engine::Camera* camera = engine::Camera::Main()) {
        // The switch is always written, the colour and distances only when the fog is on.
        camera->fog = preset.mainFog;
        if (preset.mainFog) {
            camera->fogColor = preset.mainFogColor;
            camera->fogStart = float(preset.fogStartDistance);
            camera->fogEnd = float(preset.fogEndDistance);
        }
    }
    if (!HorizontalFog) return;
    HorizontalFog->SetActive(preset.horizontalFog);
    if (!preset.horizontalFog) return;
    // The renderer is a reference of its own, so the layer can be shown without being coloured.
    // front() needs at least one material.
    if (engine::MeshRenderer* layer = HorizontalFogMat.get(); layer && !layer->materials().empty()) {
        layer->materials().front().SetColor(kFogLayerColor, preset.horizontalFogColor);
    }
}

// The old holder goes at once: it is hidden, renamed and destroyed, so no
// search finds it while its destruction waits for the end of the frame.
void EnvironmentSetter::RebuildBackground(const EnvironmentPreset& preset) {
    engine::Scene& scene = engine::Engine::Current().scene();
    // Searches by name instead of using holder_, so a holder that was saved with the scene goes
    // too.
    for (const auto& object : scene.objects()) {
        if (object->destroyPending() || object->name() != kHolderName) continue;
        object->SetActive(false);
        object->SetName(std::string(kHolderName) + " (destroyed)");
        scene.Destroy(*object);
    }
    // Made even for a preset without a background, so the holder exists after each rebuild.
    engine::GameObject& holder = scene.CreateObject(kHolderName, &transform());
    holder_ = &holder;
    if (preset.background) engine::Instantiate(preset.background, &holder.transform());
    // An earlier preset may have switched it off.
    if (BackG) BackG->SetActive(true);
}

void EnvironmentSetter::PlaceCameraBackground(const EnvironmentPreset& preset) const {
    engine::MeshRenderer* back = RendererOf(BackG);
    if (!back) return;
    // The follow-camera step may have switched the renderer off, for this preset or an earlier
    // one.
    back->SetEnabled(true);
    back->mesh = preset.isCustomBG ? preset.CameraMeshBackgroundCustom : preset.CameraMeshBackgroundPlane;
    PlaceFromPreset(BackG->transform(), preset.isCustomBG ? preset.CustomPreset.get() : preset.PlanePreset.get());
    back->SetSharedMaterial(0, preset.elementMaterial.get());
}

void EnvironmentSetter::SetRoadMaterials() {
    const EnvironmentPreset* preset = environment.get();
    if (!preset) return;
    // Emptied first, because Awake and SetEnvironment may both run this and would list each road
    // twice.
    roads.clear();
    for (engine::GameObject* road : engine::Engine::Current().scene().FindWithTag(kRoadTag)) {
        // Added before the renderer test, so Roads() also holds tagged objects that have nothing
        // to paint.
        roads.emplace_back(road);
        engine::MeshRenderer* renderer = road->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        // A material the preset lacks leaves the road's own in its slot.
        if (preset->RoadMat1) renderer->SetSharedMaterial(0, preset->RoadMat1.get());
        if (preset->RoadMat2) renderer->SetSharedMaterial(1, preset->RoadMat2.get());
    }
}
