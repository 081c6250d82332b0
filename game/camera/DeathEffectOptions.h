#pragma once

#include <string>

#include "engine/scene/Reflect.h"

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

// Content writes one name ("All") or a list of names (["Vignette", "CameraShake"]).
template <>
struct engine::Codec<DeathEffectOptions> {
    template <class J, class Context>
    static void Read(const J& j, DeathEffectOptions& v, Context& c) {
        if (!j.is_array()) {
            ReadOne(j, v, c);
            return;
        }
        DeathEffectOptions combined = DeathEffectOptions::None;
        for (const J& entry : j) {
            DeathEffectOptions one = DeathEffectOptions::None;
            if (!ReadOne(entry, one, c)) return;
            combined = combined | one;
        }
        v = combined;
    }
    template <class J = Json>
    static J Write(const DeathEffectOptions& v, WriteContext&) {
        if (const std::string* name = EnumInfoOf<DeathEffectOptions>().NameOf(static_cast<long long>(v))) {
            return *name;
        }
        J names = J::array();
        for (DeathEffectOptions flag : {DeathEffectOptions::Vignette, DeathEffectOptions::ChromaticAberration,
                                        DeathEffectOptions::LensDistortion, DeathEffectOptions::TimeSlowing,
                                        DeathEffectOptions::CameraShake}) {
            if (HasEffect(v, flag)) names.push_back(EnumName(flag));
        }
        return names;
    }

private:
    template <class J, class Context>
    static bool ReadOne(const J& j, DeathEffectOptions& v, Context& c) {
        const EnumInfo& info = EnumInfoOf<DeathEffectOptions>();
        const auto value = j.is_string() ? info.ValueOf(j.template get<std::string>()) : std::nullopt;
        if (!value) {
            c.Error("expected a DeathEffectOptions name (" + info.ListNames() + ") or a list of them, got " +
                    DescribeJson(j));
            return false;
        }
        v = static_cast<DeathEffectOptions>(*value);
        return true;
    }
};
