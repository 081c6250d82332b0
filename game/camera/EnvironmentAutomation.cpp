// The level's applied environment in the state dump.

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "game/camera/CameraModule.h"
#include "game/camera/EnvironmentManager.h"

namespace {

using engine::Json;

Json EnvironmentColorJson(const engine::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Searched for again at each dump, so no pointer to a setter outlives its scene.
const EnvironmentSetter* EnvironmentSceneSetter() {
    return engine::FindFirst<EnvironmentSetter>();
}

// "environment": the applied preset, the camera's fog and sky, the fog layer and the background.
Json EnvironmentSection() {
    // Each source may be missing on its own. Without a setter the preset and background are null
    // and the roads 0, while the fog and sky still come from the camera.
    const EnvironmentSetter* setter = EnvironmentSceneSetter();
    const EnvironmentPreset* preset = setter ? setter->environment.get() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    // Stays null without a main camera. With the fog off, the colour and distances can be those of
    // an earlier preset, as ApplyFog leaves them alone then.
    Json fog;
    if (camera) {
        fog = {{"on", camera->fog},
               {"color", EnvironmentColorJson(camera->fogColor)},
               {"start", camera->fogStart},
               {"end", camera->fogEnd}};
    }
    const engine::GameObject* layer = setter ? setter->HorizontalFog.get() : nullptr;
    // The dump counts the holder's direct children, so null means no holder and 0 an empty one.
    const engine::GameObject* holder = setter ? setter->BackgroundHolder() : nullptr;
    return {{"preset", preset ? Json(preset->path()) : Json()},
            {"fog", fog},
            {"horizontalFog", layer && layer->activeSelf()},
            {"skyMaterial", camera && camera->skyMaterial ? Json(camera->skyMaterial->path()) : Json()},
            {"background", holder ? Json(holder->transform().children().size()) : Json()},
            {"roads", setter ? setter->Roads().size() : 0}};
}

}  // namespace

void RegisterEnvironmentAutomation() { engine::Automation::RegisterSection("environment", EnvironmentSection); }
