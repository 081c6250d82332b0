#pragma once

namespace engine {

// The bits a tile index needs to tell `count` tiles apart.
inline int TileBitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace engine
