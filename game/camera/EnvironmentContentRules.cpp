// What environment presets must mean, checked with the rest of the content:
// meshes that exist, and the parts each switched-on feature needs.

#include "game/camera/CameraModule.h"

#include <string>

#include "engine/render/Mesh.h"
#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "game/camera/EnvironmentPreset.h"

namespace {

using engine::ContentReport;

// An empty name passes, since a preset may go without that mesh; CheckCameraBackground reports the
// ones that are needed. `field` comes without its slash, which is added here.
void CheckMeshName(const EnvironmentPreset& preset, const std::string& mesh, const char* field,
                   ContentReport& report) {
    if (!mesh.empty() && !engine::BuiltInMesh(mesh)) {
        report.Add(preset.path(), std::string("/") + field, "no mesh '" + mesh + "'");
    }
}

bool HasColor(const engine::MaterialAsset& material, const char* name) {
    for (const engine::MaterialColor& color : material.colors) {
        if (color.name == name) return true;
    }
    return false;
}

// Demands only the parts of the chosen variant: isCustomBG picks the custom mesh and placement,
// otherwise the plane ones. EnvironmentSetter::PlaceCameraBackground makes the same choice, so the
// two must change together.
void CheckCameraBackground(const EnvironmentPreset& preset, ContentReport& report) {
    if (!preset.isCameraBackground) return;
    const bool custom = preset.isCustomBG;
    const char* meshField = custom ? "/CameraMeshBackgroundCustom" : "/CameraMeshBackgroundPlane";
    const std::string& mesh = custom ? preset.CameraMeshBackgroundCustom : preset.CameraMeshBackgroundPlane;
    if (mesh.empty()) report.Add(preset.path(), meshField, "a camera background needs its mesh");
    if (!(custom ? preset.CustomPreset : preset.PlanePreset)) {
        report.Add(preset.path(), custom ? "/CustomPreset" : "/PlanePreset",
                   "a camera background needs its placement");
    }
    if (!preset.elementMaterial) {
        report.Add(preset.path(), "/elementMaterial", "a camera background needs its material");
    }
}

void CheckPreset(const EnvironmentPreset& preset, ContentReport& report) {
    // Both names are checked whichever variant is chosen, so a wrong name in the unused one is
    // reported too.
    CheckMeshName(preset, preset.CameraMeshBackgroundCustom, "CameraMeshBackgroundCustom", report);
    CheckMeshName(preset, preset.CameraMeshBackgroundPlane, "CameraMeshBackgroundPlane", report);
    CheckCameraBackground(preset, report);
    // Equal distances are reported as well: 60 to 60 fails, 60 to 61 passes. With the fog off the
    // distances are not compared.
    if (preset.mainFog && preset.fogEndDistance <= preset.fogStartDistance) {
        report.Add(preset.path(), "/fogEndDistance",
                   "the fog ends at " + std::to_string(preset.fogEndDistance) + ", not after its start at " +
                       std::to_string(preset.fogStartDistance));
    }
    // RoadMat2 may be missing: SetRoadMaterials then keeps what the road has in that slot.
    if (preset.hasRoad && !preset.RoadMat1) report.Add(preset.path(), "/RoadMat1", "a road needs its first material");
    // One of the two colours is enough, and a preset without a skybox passes.
    if (const engine::MaterialAsset* sky = preset.skybox.get();
        sky && !HasColor(*sky, "_SkyTop") && !HasColor(*sky, "_SkyHorizon")) {
        report.Add(preset.path(), "/skybox", "'" + sky->path() + "' has neither a _SkyTop nor a _SkyHorizon colour");
    }
}

// Covers each preset LoadAll returns, whether or not a level offers it.
void CheckEnvironmentPresets(engine::Content& content, ContentReport& report) {
    for (const EnvironmentPreset* preset : content.LoadAll<EnvironmentPreset>()) CheckPreset(*preset, report);
}

}  // namespace

void RegisterEnvironmentContentRules() {
    engine::ContentRules::Register("environment presets", CheckEnvironmentPresets);
}
