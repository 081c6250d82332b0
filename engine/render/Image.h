#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// A picture loaded from a PNG file under the content root, as RGBA rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Images by path, loaded on first use; one that fails is logged once and read as missing.
const Image* FindImage(std::string_view path);

}  // namespace engine
