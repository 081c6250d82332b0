// The live camera, its blend, shake and zoom in the state dump.

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraModule.h"

namespace {

using engine::Json;

// A missing camera becomes a JSON null, so the key stays in the dump.
Json CameraName(const engine::VirtualCamera* camera) {
    return camera ? Json(camera->gameObject().name()) : Json();
}

Json BlendOf(const engine::CameraBrain* brain) {
    // Null means no blend is running; the blend's ends are read only while there is one.
    if (!brain || !brain->IsBlending()) return Json();
    return {{"from", CameraName(brain->BlendFrom())},
            {"to", CameraName(brain->BlendTo())},
            {"style", engine::EnumName(brain->BlendingStyle())},
            {"progress", brain->BlendProgress()}};
}

// "camera": the live virtual camera, the running blend, the shake and the zoom.
Json CameraSection() {
    const CameraManager* manager = CameraManager::Existing();
    // Without a manager the scene's first brain still lets the dump report a camera.
    const engine::CameraBrain* brain = manager ? manager->Brain() : engine::FindFirst<engine::CameraBrain>();
    // The brain's own choice comes first; the global live camera fills in when there is no brain
    // or it has none yet.
    const engine::VirtualCamera* live = brain && brain->LiveCamera() ? brain->LiveCamera() : engine::VirtualCamera::Live();
    // Stays null until the manager has built a shake companion. Once there is one, a lost noise
    // component reads as zero gains.
    Json shake;
    if (manager && manager->ShakeCompanion()) {
        const CameraShake& companion = *manager->ShakeCompanion();
        const engine::CameraNoise* noise = companion.noise.get();
        shake = {{"amplitudeGain", noise ? noise->amplitudeGain : 0.0f},
                 {"frequencyGain", noise ? noise->frequencyGain : 0.0f},
                 {"timer", companion.shakeTimer}};
    }
    return {{"live", CameraName(live)},
            {"blend", BlendOf(brain)},
            {"shake", shake},
            {"zoom", manager ? manager->ZoomOutValue() : 0.0f},
            {"focusMode", manager && manager->IsInFocusMode()}};
}

}  // namespace

// Registers the function, not its result, so the section is built from the current state when it
// is asked for.
void RegisterCameraAutomation() { engine::Automation::RegisterSection("camera", CameraSection); }
