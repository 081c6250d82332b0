#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A small number for each component class, given the first time a component
// of that exact class is added. Lookups by class compare these numbers
// instead of walking the class hierarchy each time.
using ComponentTypeId = std::uint32_t;

ComponentTypeId NewComponentTypeId();

template <class T>
ComponentTypeId ComponentTypeIdOf() {
    static const ComponentTypeId id = NewComponentTypeId();
    return id;
}

// Whether components of the class numbered `id` (of which `sample` is one)
// are a T. The answer is found once per class and kept.
template <class T>
bool IsKindOf(ComponentTypeId id, const Component& sample) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        static std::vector<std::int8_t> known;  // -1: not asked yet
        if (id >= known.size()) known.resize(id + 1, -1);
        std::int8_t& answer = known[id];
        if (answer < 0) answer = dynamic_cast<const T*>(&sample) ? 1 : 0;
        return answer == 1;
    }
}

}  // namespace engine
