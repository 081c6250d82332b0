#pragma once

#include "engine/scene/Reflect.h"

// The always-present display elements that can be shown and hidden.
enum class eHud {
    Settings = 0,
    Resources = 1,
    PlayerHealth = 2,
    PlayerShield = 3,
    TrainHealth = 4,
    TrainShield = 5,
    PlayerProfile = 6
};
ENGINE_ENUM(eHud, Settings, Resources, PlayerHealth, PlayerShield, TrainHealth, TrainShield, PlayerProfile)
