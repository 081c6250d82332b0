#include "game/camera/CameraModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FXController.h"

void RegisterCameraModule() {
    engine::RegisterTypes<CameraManager>();
    engine::RegisterTypes<FXController>();
    RegisterCameraAutomation();
}
