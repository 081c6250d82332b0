#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Index of a slot to fill: the most recently freed one, or a new one at the end.
// Handles pair the index with a generation, so a reused slot never answers an
// old handle.
template <class Slots>
std::uint32_t TakeSlot(Slots& slots, std::vector<std::uint32_t>& freed) {
    if (!freed.empty()) {
        const std::uint32_t index = freed.back();
        freed.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace engine
