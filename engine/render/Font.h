#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A TrueType font baked once into a grey-scale atlas (the printable ASCII
// characters), and the layout of lines of text in it.
class Font {
public:
    static constexpr int kAtlasSize = 512;
    static constexpr float kBakedPixels = 48.0f;

    // Null when the file cannot be read or holds no font; `error` says why.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);

    struct Glyph {
        Vec2 min, max;      // on screen, from the pen position, at `size` pixels
        Vec2 uvMin, uvMax;  // in the atlas
    };
    // The glyphs of one line set at `size` pixels, from the pen at (0, baseline);
    // characters outside the atlas are skipped. `width` gets the line's advance.
    std::vector<Glyph> Layout(std::string_view text, float size, float& width) const;
    float Ascent(float size) const { return ascent_ * size / kBakedPixels; }
    float Descent(float size) const { return descent_ * size / kBakedPixels; }

    const std::vector<std::uint8_t>& atlas() const { return atlas_; }

private:
    Font() = default;

    std::vector<std::uint8_t> atlas_;
    std::vector<std::uint8_t> baked_;  // the baked character table
    float ascent_ = 0.0f, descent_ = 0.0f;
};

// Fonts by path under the content root, loaded on first use; a font that
// fails is logged once and read as missing afterwards.
const Font* FindFont(std::string_view path);

}  // namespace engine
