#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/camera/EnvironmentPreset.h"

// Dresses the scene in a preset: the camera's fog and sky, the fog layer,
// the background and the road.
class EnvironmentSetter : public engine::Component {
public:
    static constexpr const char* kHolderName = "Background_Holder";
    static constexpr const char* kRoadTag = "Ground";

    engine::AssetRef<EnvironmentPreset> environment;
    engine::Ref<engine::GameObject> HorizontalFog;
    engine::Ref<engine::MeshRenderer> HorizontalFogMat;  // the fog layer's renderer: its first material is coloured
    engine::Ref<engine::GameObject> BackG;              // carries the camera background's mesh renderer

    // Applies `environment`; without one, does nothing.
    void SetEnvironment();
    // Every object tagged "Ground" takes the road materials.
    void SetRoadMaterials();

    // The holder of the background made by the last SetEnvironment, or null.
    engine::GameObject* BackgroundHolder() const { return holder_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Roads() const { return roads; }

protected:
    void Awake() override;

private:
    void ApplyFog(const EnvironmentPreset& preset) const;
    void RebuildBackground(const EnvironmentPreset& preset);
    void PlaceCameraBackground(const EnvironmentPreset& preset) const;

    std::vector<engine::Ref<engine::GameObject>> roads;
    engine::Ref<engine::GameObject> holder_;
};
ENGINE_COMPONENT(EnvironmentSetter, environment, HorizontalFog, HorizontalFogMat, BackG)
