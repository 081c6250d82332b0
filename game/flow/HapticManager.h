#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/Singleton.h"

// The vibration patterns the game asks for.
enum class HapticPattern {
    Selection = 0,
    Success = 1,
    Warning = 2,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};
ENGINE_ENUM(HapticPattern, Selection, Success, Warning, LightImpact, MediumImpact, HeavyImpact)

// Plays vibration patterns while haptics are on; never falls back to a plain
// vibration or to a gamepad's rumble.
class HapticManager : public Singleton<HapticManager> {
public:
    static void Haptic(HapticPattern pattern);
};
ENGINE_COMPONENT(HapticManager)
