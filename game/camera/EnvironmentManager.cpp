/*
 * Finds the played level, gathers its usable presets, draws one and passes it to the setter. When
 * the manager is inactive, has no setter or finds no preset, Start leaves the scene's look as it
 * is.
 */
#include "game/camera/EnvironmentManager.h"

#include "engine/runtime/Random.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

namespace {

// Empty references are dropped, so a level that lists nothing else falls back to `env`. Repeats
// are kept: a preset listed twice is twice as likely to be drawn.
std::vector<EnvironmentPreset*> LivePresets(const std::vector<engine::AssetRef<EnvironmentPreset>>& list) {
    std::vector<EnvironmentPreset*> presets;
    for (const auto& preset : list) {
        if (preset) presets.push_back(preset.get());
    }
    return presets;
}

const LevelData* PlayedLevel() {
    if (const LevelManager* manager = LevelManager::Existing()) return manager->GetCurrentLevel();
    return LevelManager::LevelForSavedProgress();
}

}  // namespace

std::vector<EnvironmentPreset*> EnvironmentManager::PresetsFor(const LevelData* level) const {
    std::vector<EnvironmentPreset*> presets;
    if (level) presets = LivePresets(level->environmentPresets);
    return presets.empty() ? LivePresets(env) : presets;
}

EnvironmentPreset* EnvironmentManager::DrawPreset(const LevelData* level) const {
    const std::vector<EnvironmentPreset*> presets = PresetsFor(level);
    if (presets.empty()) return nullptr;
    if (presets.size() == 1) return presets.front();
    return presets[std::size_t(engine::Random::Range(0, int(presets.size())))];
}

void EnvironmentManager::Start() {
    if (!isActive || !envSet) return;
    EnvironmentPreset* preset = DrawPreset(PlayedLevel());
    if (!preset) return;
    // SetEnvironment reads this field, so it has to be set first.
    envSet->environment = preset;
    envSet->SetEnvironment();
}
