/*
 * Searches the entries in declaration order, so the first name wins where two share a value.
 */
#include "engine/core/Enum.h"

namespace engine {

const std::string* EnumInfo::NameOf(long long value) const {
    for (const auto& [n, v] : values) {
        // The pointer refers into the table itself and lasts only while the entries stay
        // unchanged.
        if (v == value) return &n;
    }
    return nullptr;
}

std::optional<long long> EnumInfo::ValueOf(std::string_view valueName) const {
    for (const auto& [n, v] : values) {
        if (n == valueName) return v;
    }
    return std::nullopt;
}

std::string EnumInfo::ListNames() const {
    std::string out;
    for (const auto& entry : values) {
        if (!out.empty()) out += ", ";
        out += entry.first;
    }
    return out;
}

}  // namespace engine
