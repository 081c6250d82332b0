/*
 * Keeps one process-wide table of layer names, in which an empty string marks an unnamed layer,
 * and builds bit masks from layer indices or names.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        return t;
    }();
    return table;
}

}  // namespace

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    const int existing = NameToLayer(name);
    // A layer may be given its current name again, and a new name replaces its old one.
    if (existing >= 0 && existing != layer) return false;
    names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void Layers::Reset() {
    for (auto& n : names()) n.clear();
    names()[0] = "Default";
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this the first of them would match.
    if (name.empty()) return -1;
    const auto& table = names();
    for (int i = 0; i < kCount; ++i) {
        if (table[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::Of(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return {};
    // Layer 3 gives 1u << 3 = 8; the range check also keeps the shift below the mask's 32 bits.
    return {1u << layer};
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (std::string_view n : layerNames) mask = mask | Of(Layers::NameToLayer(n));
    return mask;
}

}  // namespace engine
