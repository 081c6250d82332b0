// The screen effects and the clock in the state dump.

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Time.h"
#include "game/camera/CameraModule.h"
#include "game/camera/VisualsEffectsManager.h"

namespace {

using engine::Json;

Json VignetteAlpha(const engine::UiImage* image) { return image ? Json(image->color.a) : Json(); }

// "effects": the vignettes' alpha, the volume's colour split and lens
// distortion, whether a slow motion runs, the time scale and the physics step.
Json EffectsSection() {
    const VisualsEffectsManager* manager = VisualsEffectsManager::Existing();
    const engine::PostProcessVolume* volume = manager ? manager->postProcessVolume.get() : nullptr;
    return {{"damageVignette", VignetteAlpha(manager ? manager->damageVignette.get() : nullptr)},
            {"normalVignette", VignetteAlpha(manager ? manager->normalVignette.get() : nullptr)},
            {"chromaticAberration", volume ? Json(volume->chromaticAberration) : Json()},
            {"lensDistortion", volume ? Json(volume->lensDistortion) : Json()},
            {"slowMotion", manager && manager->IsSlowMotionRunning()},
            {"timeScale", engine::Time::Scale()},
            {"fixedDeltaTime", engine::Time::FixedDelta()}};
}

}  // namespace

void RegisterEffectsAutomation() {
    engine::Automation::RegisterSection("effects", EffectsSection);
    // The burst the last kill of a room plays, without a fight.
    engine::Automation::RegisterCall("VisualsEffectsManager.ApplyEnemyDeathEffects", std::function<void()>([] {
        if (VisualsEffectsManager* manager = VisualsEffectsManager::Existing()) {
            manager->ApplyEnemyDeathEffects(DeathEffectOptions::All);
        }
    }));
}
