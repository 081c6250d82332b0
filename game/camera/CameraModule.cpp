/*
 * Registers the component and data asset types with the engine, then calls the functions that add
 * state-dump sections and content checks. Nothing here is looked up or created, so a new camera
 * type needs its place in one of these lists.
 */
#include "game/camera/CameraModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EnvironmentManager.h"
#include "game/camera/EnvironmentPreset.h"
#include "game/camera/EnvironmentSetter.h"
#include "game/camera/FXController.h"
#include "game/camera/LookAtCamera.h"
#include "game/camera/Position_Preset.h"
#include "game/camera/VisualsEffectsManager.h"

void RegisterCameraModule() {
    engine::RegisterTypes<CameraManager, VisualsEffectsManager, LookAtCamera>();
    engine::RegisterTypes<FXController>();
    engine::RegisterTypes<Position_Preset, EnvironmentPreset, EnvironmentSetter, EnvironmentManager>();
    RegisterCameraAutomation();
    RegisterEffectsAutomation();
    RegisterEnvironmentAutomation();
    RegisterEnvironmentContentRules();
}
