#pragma once

#include <string>

#include "engine/scene/Reflect.h"

// Content codec for an enumeration of flags: one name ("All") or a list of
// names (["Sound", "Haptic"]) combined with |. Written back as the one name
// that matches, else as the single-bit names that are set.
// Templates, so that only the files that read and write fields need the whole JSON library.
template <class E>
struct FlagsCodec {
    template <class J, class Context>
    static void Read(const J& j, E& v, Context& c) {
        if (!j.is_array()) {
            ReadOne(j, v, c);
            return;
        }
        long long combined = 0;
        for (const J& entry : j) {
            E one{};
            if (!ReadOne(entry, one, c)) return;
            combined |= static_cast<long long>(one);
        }
        v = static_cast<E>(combined);
    }
    template <class J = engine::Json>
    static J Write(const E& v, engine::WriteContext&) {
        const engine::EnumInfo& info = engine::EnumInfoOf<E>();
        if (const std::string* name = info.NameOf(static_cast<long long>(v))) return *name;
        J names = J::array();
        for (const auto& [name, bit] : info.values) {
            const bool singleBit = bit > 0 && (bit & (bit - 1)) == 0;
            if (singleBit && (static_cast<long long>(v) & bit) != 0) names.push_back(name);
        }
        return names;
    }

private:
    template <class J, class Context>
    static bool ReadOne(const J& j, E& v, Context& c) {
        const engine::EnumInfo& info = engine::EnumInfoOf<E>();
        const auto value = j.is_string() ? info.ValueOf(j.template get<std::string>()) : std::nullopt;
        if (!value) {
            c.Error("expected a " + info.name + " name (" + info.ListNames() + ") or a list of them, got " +
                    engine::DescribeJson(j));
            return false;
        }
        v = static_cast<E>(*value);
        return true;
    }
};
