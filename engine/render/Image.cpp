/*
 * Turns a content path into a decoded picture and keeps the result for the life of the process. A
 * failed load is stored as null, so later calls return null without reading or logging again.
 * Returned pointers stay valid, because entries are not removed and each picture sits in its own
 * allocation.
 */
#include "engine/render/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <map>
#include <memory>
#include <stb/stb_image.h>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

const Image* FindImage(std::string_view path) {
    // Keyed by the whole file path, so engines on different content folders never share a picture.
    static std::map<std::string, std::unique_ptr<Image>, std::less<>> images;
    const Content* content = CurrentContent();
    // Neither case is stored, so a path asked for before there is content can still load later.
    if (!content || path.empty()) return nullptr;
    const std::string file = (content->root() / std::string(path)).string();
    if (const auto found = images.find(file); found != images.end()) return found->second.get();
    int width = 0, height = 0, channels = 0;
    std::string why;
    const auto bytes = ReadRegularFile(file, why);
    // Pictures are far below the reader's size limit, which fits an int.
    unsigned char* pixels = bytes ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                          static_cast<int>(bytes->size()), &width, &height, &channels, 4)
                                  : nullptr;
    std::unique_ptr<Image> image;
    if (!bytes) {
        Log::Error("image: cannot read ", path, ": ", why);
    } else if (pixels) {
        // The decoder was asked for four channels, so a 2 by 2 picture copies 16 bytes. Widening
        // the width first keeps the product out of int.
        image = std::make_unique<Image>(Image{width, height, {pixels, pixels + std::size_t(width) * height * 4}});
        stbi_image_free(pixels);
    } else {
        Log::Error("image: cannot read ", path, ": ", stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    }
    return images.emplace(file, std::move(image)).first->second.get();
}

}  // namespace engine
