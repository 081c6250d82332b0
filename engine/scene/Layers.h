#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of the project. Layer 0 is "Default"; the game names the
// others from its content.
class Layers {
public:
    static constexpr int kCount = 32;

    // Gives `layer` a name; false when the index is out of range or the name is
    // empty or taken by another layer.
    static bool Define(int layer, std::string name);
    static void Reset();  // back to "Default" alone
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
};

// A set of layers, as used by physics queries.
struct LayerMask {
    std::uint32_t bits = 0;

    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Of(int layer);
    // Mask of the named layers; unknown names are left out.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    bool Contains(int layer) const { return layer >= 0 && layer < Layers::kCount && (bits >> layer) & 1u; }
    friend LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace engine
