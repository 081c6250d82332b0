/*
 * Bakes a TrueType file's characters into one atlas at a fixed pixel height, and lays out text by
 * scaling from that height. FindFont loads a font on first use and keeps it for the rest of the
 * run; Layout then reads the character table that Load filled along with the atlas.
 */
#include "engine/render/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <map>
#include <stb/stb_truetype.h>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;

// Holding the table as bytes keeps stb types out of the header; Load fills it through the same
// type.
const stbtt_bakedchar* Table(const std::vector<std::uint8_t>& baked) {
    return reinterpret_cast<const stbtt_bakedchar*>(baked.data());
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const auto bytes = ReadRegularFile(file, why);
    if (!bytes) {
        error = "cannot read the font " + file.string() + ": " + why;
        return nullptr;
    }
    const std::string& data = *bytes;
    const auto* ttf = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    // The size test comes first, so shorter data never reaches the header parsing.
    if (data.size() < 12 || !stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) {
        error = file.string() + " is not a TrueType font";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->atlas_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
    font->baked_.resize(sizeof(stbtt_bakedchar) * kCharCount);
    auto* table = reinterpret_cast<stbtt_bakedchar*>(font->baked_.data());
    if (stbtt_BakeFontBitmap(ttf, 0, kBakedPixels, font->atlas_.data(), kAtlasSize, kAtlasSize, kFirstChar, kCharCount,
                             table) == 0) {
        error = file.string() + " does not fit its atlas";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    font->ascent_ = float(ascent) * scale;
    // stb gives the descent as negative below the baseline; the sign is flipped to store a
    // distance.
    font->descent_ = float(-descent) * scale;
    return font;
}

std::vector<Font::Glyph> Font::Layout(std::string_view text, float size, float& width) const {
    std::vector<Glyph> glyphs;
    const float scale = size / kBakedPixels;
    float x = 0.0f, y = 0.0f;
    for (const char ch : text) {
        // Through unsigned char, bytes above 127 stay positive whether or not char is signed, and
        // the range test skips each byte of a multi-byte character.
        const int code = static_cast<unsigned char>(ch);
        if (code < kFirstChar || code >= kFirstChar + kCharCount) continue;
        stbtt_aligned_quad q;
        // Moves x on by the glyph's advance in baked pixels, so scaling waits until afterwards: at
        // size 24 the scale is 0.5, and a pen at 100 gives a width of 50.
        stbtt_GetBakedQuad(Table(baked_), kAtlasSize, kAtlasSize, code - kFirstChar, &x, &y, &q, 1);
        glyphs.push_back({Vec2{q.x0, q.y0} * scale, Vec2{q.x1, q.y1} * scale, {q.s0, q.t0}, {q.s1, q.t1}});
    }
    width = x * scale;
    return glyphs;
}

// Keyed by the whole file path, so engines on different content folders never share a font.
const Font* FindFont(std::string_view path) {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    const Content* content = CurrentContent();
    if (!content || path.empty()) return nullptr;
    const std::string file = (content->root() / std::string(path)).string();
    if (const auto found = fonts.find(file); found != fonts.end()) return found->second.get();
    std::string error;
    std::unique_ptr<Font> font = Font::Load(file, error);
    if (!font) Log::Error("font: ", error);
    // A failed load is stored as null, so later calls find it above and don't read the file again.
    return fonts.emplace(file, std::move(font)).first->second.get();
}

}  // namespace engine
