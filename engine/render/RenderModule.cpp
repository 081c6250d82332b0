/*
 * Bundles the rendering types into one module record that pairs a name with the function
 * registering them.
 */
#include "engine/render/RenderModule.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/CameraFraming.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/CloseFollow.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<Camera, Light, PostProcessVolume, MaterialAsset, MeshRenderer, ParticleSystem, Billboard, LineRenderer, TrailRenderer, VirtualCamera, CameraBrain,
                  CameraNoise, CameraFraming, CloseFollow, CameraOffset>();
}

}  // namespace

// The static is built on the first call and lives until the program ends, so each caller gets the
// same object and may keep the reference.
const EngineModule& RenderModule() {
    static const EngineModule module{"render", &RegisterOnce, nullptr};
    return module;
}

}  // namespace engine
