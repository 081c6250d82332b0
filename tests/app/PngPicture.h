#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>
#include <stb/stb_image.h>

// A PNG file read back as RGBA rows from the top.
struct PngPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    bool Load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
        if (!data) return false;
        rgba.assign(data, data + std::size_t(width) * std::size_t(height) * 4);
        stbi_image_free(data);
        return true;
    }
};
