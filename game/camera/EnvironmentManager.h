#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "game/camera/EnvironmentPreset.h"
#include "game/camera/EnvironmentSetter.h"
#include "game/core/BasicSingleton.h"

class LevelData;

// Gives the level its look at the first frame: one preset drawn among those
// the played level offers (among `env` when it offers none), applied by the
// scene's setter.
class EnvironmentManager : public TolvarLibrary::Core::BasicSingleton<EnvironmentManager> {
public:
    std::vector<engine::AssetRef<EnvironmentPreset>> env;
    engine::Ref<EnvironmentSetter> envSet;
    bool isActive = true;

    // The presets offered to `level`: its own, or `env` when it has none or is null.
    std::vector<EnvironmentPreset*> PresetsFor(const LevelData* level) const;
    // One of PresetsFor(level), drawn uniformly (the only one without a draw); null when none.
    EnvironmentPreset* DrawPreset(const LevelData* level) const;

protected:
    void Start() override;
};
ENGINE_COMPONENT(EnvironmentManager, env, envSet, isActive)
