/*
 * Encodes a picture as PNG in memory and then writes it to disk in one go. The file is opened only
 * after encoding has succeeded, so bad input or a failed encode leaves an existing file as it was.
 */
#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <fstream>
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// The encoder may call this several times, so each piece is added at the end.
void Append(void* context, void* data, int size) {
    auto& out = *static_cast<std::string*>(context);
    out.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        return "there is no picture to write";
    }
    std::string bytes;
    if (!stbi_write_png_to_func(Append, &bytes, width, height, 4, rgba.data(), width * 4)) {
        return "the picture could not be encoded";
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the check below also sees errors that appear only then.
    out.close();
    if (!out) return "cannot write " + file.string();
    return {};
}

}  // namespace engine
