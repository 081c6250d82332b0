#pragma once

#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Reflect.h"
#include "game/camera/eCameraFocus.h"

// A camera the focus operations can point at a target.
struct CameraFocus {
    eCameraFocus focusType = eCameraFocus::Normal;
    engine::Ref<engine::VirtualCamera> focusCamera;
};
ENGINE_RECORD(CameraFocus, focusType, focusCamera)
