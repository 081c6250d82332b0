#pragma once

// Enumerations read and written by value name:
//   ENGINE_ENUM(RoomType, Combat, Elite, Boss)
// Put it in the namespace of the enumeration, after it.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ForEachMacro.h"

namespace engine {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;

    const std::string* NameOf(long long value) const;
    std::optional<long long> ValueOf(std::string_view valueName) const;
    std::string ListNames() const;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* e) {
    { EngineEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
const EnumInfo& EnumInfoOf() {
    return EngineEnumInfo(static_cast<E*>(nullptr));
}

// Name of an enumeration value as written in content and stored keys; empty
// for a value with no name.
template <ReflectedEnum E>
std::string EnumName(E value) {
    const std::string* n = EnumInfoOf<E>().NameOf(static_cast<long long>(value));
    return n ? *n : std::string();
}

template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto v = EnumInfoOf<E>().ValueOf(name);
    return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

template <ReflectedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& entry : EnumInfoOf<E>().values) out.push_back(static_cast<E>(entry.second));
    return out;
}

}  // namespace engine

#define ENGINE_ENUM_ENTRY_(E, value) {#value, static_cast<long long>(E::value)},
#define ENGINE_ENUM(E, ...)                                                                              \
    inline const ::engine::EnumInfo& EngineEnumInfo(E*) {                                                \
        static const ::engine::EnumInfo info{#E, {ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY_, E, __VA_ARGS__)}}; \
        return info;                                                                                     \
    }
