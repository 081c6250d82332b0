#pragma once

#include <string>

#include "engine/scene/Reflect.h"

// What accompanies a screen opening or closing; flags, combined with |.
enum class ScreenEffectOptions { None = 0, Sound = 1, Haptic = 2, Animation = 4, All = 7 };
ENGINE_ENUM(ScreenEffectOptions, None, Sound, Haptic, Animation, All)

constexpr ScreenEffectOptions operator|(ScreenEffectOptions a, ScreenEffectOptions b) {
    return static_cast<ScreenEffectOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasEffect(ScreenEffectOptions flags, ScreenEffectOptions effect) {
    return (static_cast<int>(flags) & static_cast<int>(effect)) != 0;
}

// Content writes one name ("All") or a list of names (["Sound", "Haptic"]).
// Templates, so that only the files that read and write fields need the whole JSON library.
template <>
struct engine::Codec<ScreenEffectOptions> {
    template <class J, class Context>
    static void Read(const J& j, ScreenEffectOptions& v, Context& c) {
        if (!j.is_array()) {
            ReadOne(j, v, c);
            return;
        }
        ScreenEffectOptions combined = ScreenEffectOptions::None;
        for (const J& entry : j) {
            ScreenEffectOptions one = ScreenEffectOptions::None;
            if (!ReadOne(entry, one, c)) return;
            combined = combined | one;
        }
        v = combined;
    }
    template <class J = Json>
    static J Write(const ScreenEffectOptions& v, WriteContext&) {
        if (const std::string* name = EnumInfoOf<ScreenEffectOptions>().NameOf(static_cast<long long>(v))) {
            return *name;
        }
        J names = J::array();
        for (ScreenEffectOptions flag :
             {ScreenEffectOptions::Sound, ScreenEffectOptions::Haptic, ScreenEffectOptions::Animation}) {
            if (HasEffect(v, flag)) names.push_back(EnumName(flag));
        }
        return names;
    }

private:
    template <class J, class Context>
    static bool ReadOne(const J& j, ScreenEffectOptions& v, Context& c) {
        const EnumInfo& info = EnumInfoOf<ScreenEffectOptions>();
        const auto value = j.is_string() ? info.ValueOf(j.template get<std::string>()) : std::nullopt;
        if (!value) {
            c.Error("expected a ScreenEffectOptions name (" + info.ListNames() + ") or a list of them, got " +
                    DescribeJson(j));
            return false;
        }
        v = static_cast<ScreenEffectOptions>(*value);
        return true;
    }
};
