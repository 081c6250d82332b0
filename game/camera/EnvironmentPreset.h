#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/camera/Position_Preset.h"

// One look of a level: its fog, the ground-hugging fog layer, the sky, what
// stands in the background and the road's materials.
class EnvironmentPreset : public engine::DataAsset {
public:
    bool horizontalFog = false;
    engine::Color horizontalFogColor{1.0f, 1.0f, 1.0f, 0.5f};
    int fogStartDistance = 60;
    int fogEndDistance = 220;
    bool mainFog = false;
    engine::Color mainFogColor{0.78f, 0.86f, 0.93f, 1.0f};
    engine::AssetRef<engine::MaterialAsset> skybox;
    engine::AssetRef<engine::MaterialAsset> elementMaterial;  // the camera background's
    engine::TemplateRef background;
    bool isCameraBackground = false;
    bool isCustomBG = false;
    bool isBackgroundFollowCamera = false;
    std::string CameraMeshBackgroundCustom;  // mesh names, as a mesh renderer takes them
    std::string CameraMeshBackgroundPlane;
    bool hasRoad = false;
    engine::AssetRef<engine::MaterialAsset> RoadMat1;
    engine::AssetRef<engine::MaterialAsset> RoadMat2;
    engine::AssetRef<Position_Preset> PlanePreset;
    engine::AssetRef<Position_Preset> CustomPreset;
};
ENGINE_ASSET(EnvironmentPreset, horizontalFog, horizontalFogColor, fogStartDistance, fogEndDistance, mainFog,
             mainFogColor, skybox, elementMaterial, background, isCameraBackground, isCustomBG,
             isBackgroundFollowCamera, CameraMeshBackgroundCustom, CameraMeshBackgroundPlane, hasRoad, RoadMat1,
             RoadMat2, PlanePreset, CustomPreset)
