#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/FlagsCodec.h"

// Which effects an enemy's death plays on screen; flags, combined with |.
enum class DeathEffectOptions {
    None = 0,
    Vignette = 1,
    ChromaticAberration = 2,
    LensDistortion = 4,
    TimeSlowing = 8,
    CameraShake = 16,
    All = -1
};
ENGINE_ENUM(DeathEffectOptions, None, Vignette, ChromaticAberration, LensDistortion, TimeSlowing, CameraShake, All)

constexpr DeathEffectOptions operator|(DeathEffectOptions a, DeathEffectOptions b) {
    return static_cast<DeathEffectOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasEffect(DeathEffectOptions flags, DeathEffectOptions effect) {
    return (static_cast<int>(flags) & static_cast<int>(effect)) != 0;
}

// Content writes one name ("All") or a list of names.
template <>
struct engine::Codec<DeathEffectOptions> : FlagsCodec<DeathEffectOptions> {};
