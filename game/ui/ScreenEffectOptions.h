#pragma once

#include "engine/scene/Reflect.h"
#include "game/core/FlagsCodec.h"

// What accompanies a screen opening or closing; flags, combined with |.
enum class ScreenEffectOptions { None = 0, Sound = 1, Haptic = 2, Animation = 4, All = 7 };
ENGINE_ENUM(ScreenEffectOptions, None, Sound, Haptic, Animation, All)

constexpr ScreenEffectOptions operator|(ScreenEffectOptions a, ScreenEffectOptions b) {
    return static_cast<ScreenEffectOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasEffect(ScreenEffectOptions flags, ScreenEffectOptions effect) {
    return (static_cast<int>(flags) & static_cast<int>(effect)) != 0;
}

// Content writes one name ("All") or a list of names.
template <>
struct engine::Codec<ScreenEffectOptions> : FlagsCodec<ScreenEffectOptions> {};
