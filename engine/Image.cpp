/*
 * Loads PNG pictures from the current content root and keeps them for the rest of the process, so
 * callers borrow the returned pointer and must not free it.
 */
#include "engine/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <map>
#include <memory>
#include <stb/stb_image.h>
#include <string>

#include "engine/Content.h"
#include "engine/Log.h"

namespace engine {

const Image* FindImage(std::string_view path) {
    // Keyed by the whole file path, so engines on different content folders never share a picture.
    static std::map<std::string, std::unique_ptr<Image>, std::less<>> images;
    const Content* content = CurrentContent();
    if (!content || path.empty()) return nullptr;
    const std::string file = (content->root() / std::string(path)).string();
    // A failed load is stored as null too, so asking again returns null without another read or
    // log line.
    if (const auto found = images.find(file); found != images.end()) return found->second.get();
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    std::unique_ptr<Image> image;
    if (pixels) {
        // The 4 passed to stbi_load forces four bytes per pixel whatever the file holds: 2 by 3
        // pixels copy 24 bytes.
        image = std::make_unique<Image>(Image{width, height, {pixels, pixels + std::size_t(width) * height * 4}});
        stbi_image_free(pixels);
    } else {
        Log::Error("image: cannot read ", path, ": ", stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    }
    return images.emplace(file, std::move(image)).first->second.get();
}

}  // namespace engine
