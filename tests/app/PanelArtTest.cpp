/*
 * Loads nine-slice panel pictures through an engine set up on the source assets and checks by
 * their pixels that the parts to be stretched are uniform. A table gives the size and borders of
 * each panel, and the single test walks it, reading pixels through two small helpers. The engine
 * is built before the first lookup and lives until the loop ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "engine/render/Image.h"
#include "engine/runtime/Engine.h"

namespace {

// The nine-slice panels and the borders their tool gives for them.
struct PanelArt {
    // The file name without folder and ending: "panel" is looked up as textures/ui/panel.png.
    const char* name;
    int size;
    // Pixels in from each side. Two opposite borders may fill the whole size, as in "pill" with 32
    // + 32 = 64, which leaves no band to stretch.
    int left, top, right, bottom;
    bool filledMiddle;  // an outline is clear inside
};
const PanelArt kPanels[] = {
    {"panel_shadow", 96, 28, 32, 28, 32, true},
    {"panel", 64, 20, 20, 20, 20, true},
    {"panel_outline", 64, 20, 20, 20, 20, false},
    {"pill", 64, 32, 32, 32, 32, true},
};

// Rows follow each other without padding, four bytes a pixel. In a picture 64 wide, (1, 2) starts
// at byte (2 * 64 + 1) * 4 = 516. The coordinates are not checked, so callers must stay inside the
// picture.
const std::uint8_t* PixelAt(const engine::Image& image, int x, int y) {
    return image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
}
// Alpha counts too: two fully clear pixels with different colour bytes are not the same.
bool SamePixel(const engine::Image& image, int x1, int y1, int x2, int y2) {
    return std::memcmp(PixelAt(image, x1, y1), PixelAt(image, x2, y2), 4) == 0;
}

TEST(PanelArt, EveryPanelLoadsAtItsSizeAndStretchesUnseenBetweenItsBorders) {
    engine::EngineOptions options;
    options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
    engine::Engine engine(std::move(options));
    for (const PanelArt& p : kPanels) {
        SCOPED_TRACE(p.name);
        const engine::Image* image = engine::FindImage(std::string("textures/ui/") + p.name + ".png");
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, p.size);
        ASSERT_EQ(image->height, p.size);
        ASSERT_LE(p.left + p.right, p.size);
        ASSERT_LE(p.top + p.bottom, p.size);
        // Edges and centre stretch: every row is the same between the side
        // borders, every column the same between the top and bottom ones.
        int differing = 0;
        for (int y = 0; y < p.size; ++y) {
            // The first column after the left border is the reference. For "panel_shadow" columns
            // 29 to 67 are compared with column 28; for "pill" the loop has nothing to do.
            for (int x = p.left + 1; x < p.size - p.right; ++x) differing += !SamePixel(*image, p.left, y, x, y);
        }
        for (int x = 0; x < p.size; ++x) {
            for (int y = p.top + 1; y < p.size - p.bottom; ++y) differing += !SamePixel(*image, x, p.top, x, y);
        }
        EXPECT_EQ(differing, 0) << "pixels that would smear when stretched";
        EXPECT_EQ(PixelAt(*image, 0, 0)[3], 0) << "a rounded corner is clear";
        const std::uint8_t* middle = PixelAt(*image, p.size / 2, p.size / 2);
        if (p.filledMiddle) {
            EXPECT_EQ(std::memcmp(middle, "\xff\xff\xff\xff", 4), 0) << "opaque white, to be tinted";
        } else {
            EXPECT_EQ(middle[3], 0);
            // One pixel in from the left edge at half height, which is (1, 32) for the outline.
            EXPECT_EQ(std::memcmp(PixelAt(*image, 1, p.size / 2), "\xff\xff\xff\xff", 4), 0) << "its rim";
        }
    }
}

}  // namespace
