#include "game/camera/CameraModule.h"

#include "engine/scene/ReflectFields.h"
#include "game/camera/CameraManager.h"

void RegisterCameraModule() {
    engine::RegisterTypes<CameraManager>();
    RegisterCameraAutomation();
}
