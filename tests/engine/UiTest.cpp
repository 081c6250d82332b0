/*
 * Checks the path from UI components to pixels: where a UiRect lands for a given window, how a
 * canvas scales, how a font lays out a line, and which quads RenderList::Collect makes of images
 * and texts. Every test builds its own engine and scene, sets component fields directly and then
 * asks for the result. Rects are worked out from the window size passed in, so no window is opened
 * and no frame is stepped. Quads are compared by their place in list.ui, which is the order of
 * drawing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "tests/support/FontsContent.h"

namespace {

using engine::Vec2;

// Compares corner by corner with a small tolerance for float rounding. It serves pixel rects and,
// in the fill test, texture coordinates too.
void ExpectRect(const engine::ScreenRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(UiRect, AnchorsPivotOffsetAndSizePlaceTheRectInItsParent) {
    engine::Engine engine;
    auto& canvasObject = engine.scene().CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The same size as the window used below, so one canvas unit is one pixel and the expected
    // values can be read as either.
    canvas.referenceResolution = {720, 1280};
    auto& panelObject = engine.scene().CreateObject("Panel", &canvasObject.transform());
    auto& panel = panelObject.AddComponent<engine::UiRect>();
    auto& child = engine.scene().CreateObject("Child", &panelObject.transform()).AddComponent<engine::UiRect>();

    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, offset, size, min, max;
    };
    // The size is added to the span between the anchors, and the pivot says which point of the
    // rect sits at the anchor plus offset. For the bottom right corner that point is (720 - 20,
    // 1280 - 20) = (700, 1260), and 100 x 50 back from it gives (600, 1210). For the stretched
    // panel the width is 720 - 40 = 680, centred on 360, so it runs from 20 to 700.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {260, 590}, {460, 690}},
        {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0}, {720, 120}},
        {"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {600, 1210}, {700, 1260}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {700, 1260}},
    };
    // The same panel is used throughout, and all five of its fields are set for every case so that
    // nothing carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.anchorMin = c.anchorMin;
        panel.anchorMax = c.anchorMax;
        panel.pivot = c.pivot;
        panel.offset = c.offset;
        panel.size = c.size;
        ExpectRect(panel.Rect({720, 1280}), c.min, c.max);
    }
    // A child fills the panel's rect when stretched over it.
    child.anchorMin = {0, 0};
    // The panel still has the values of the last case, the stretched one, so a new case added at
    // the end changes what is expected here.
    child.anchorMax = {1, 1};
    child.size = {0, 0};
    ExpectRect(child.Rect({720, 1280}), {20, 20}, {700, 1260});
    // On a window twice the size everything doubles.
    ExpectRect(child.Rect({1440, 2560}), {40, 40}, {1400, 2520});
}

TEST(UiRect, ItsScaleGrowsItAboutItsPivotAndEverythingInsideIt) {
    engine::Engine engine;
    auto& canvasObject = engine.scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& panelObject = engine.scene().CreateObject("Panel", &canvasObject.transform());
    auto& panel = panelObject.AddComponent<engine::UiRect>();
    // Only the size is set. The expected rects rely on a new UiRect being centred in its parent,
    // which puts the left edge at (720 - 200) / 2 = 260.
    panel.size = {200, 100};
    // Stretched over the panel, 10 units in from each edge, and a 20-unit box at its top-left.
    auto& inset = engine.scene().CreateObject("Inset", &panelObject.transform()).AddComponent<engine::UiRect>();
    inset.anchorMin = {0, 0};
    inset.anchorMax = {1, 1};
    inset.size = {-20, -20};
    auto& box = engine.scene().CreateObject("Box", &panelObject.transform()).AddComponent<engine::UiRect>();
    box.anchorMin = box.anchorMax = box.pivot = {0, 0};
    box.size = {20, 20};

    struct Case {
        const char* what;
        Vec2 pivot;
        engine::Vec3 scale;
        // The box has no minimum of its own here: it is pinned to the panel's top left corner, so
        // its minimum is panelMin.
        Vec2 panelMin, panelMax, insetMin, insetMax, boxMax;
    };
    // Unscaled, the panel is centred: (260, 590) to (460, 690).
    const Case cases[] = {
        {"unscaled", {0.5f, 0.5f}, {1, 1, 1}, {260, 590}, {460, 690}, {270, 600}, {450, 680}, {280, 610}},
        {"twice about its centre", {0.5f, 0.5f}, {2, 2, 1}, {160, 540}, {560, 740}, {180, 560}, {540, 720}, {200, 580}},
        {"twice about its top-left", {0, 0}, {2, 2, 1}, {360, 640}, {760, 840}, {380, 660}, {740, 820}, {400, 680}},
        {"only across", {0.5f, 0.5f}, {2, 1, 1}, {160, 590}, {560, 690}, {180, 600}, {540, 680}, {200, 610}},
    };
    // Doubling about the centre (360, 640) turns the half size 100 x 50 into 200 x 100, hence
    // (160, 540) to (560, 740). A top left pivot puts that corner at (360, 640) instead, because
    // the anchors stay in the middle, and the panel grows right and down from there. The inset's
    // 10 unit margin becomes 20 pixels wherever the scale is 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.pivot = c.pivot;
        panelObject.transform().SetLocalScale(c.scale);
        ExpectRect(panel.Rect({720, 1280}), c.panelMin, c.panelMax);
        ExpectRect(inset.Rect({720, 1280}), c.insetMin, c.insetMax);
        ExpectRect(box.Rect({720, 1280}), c.panelMin, c.boxMax);
        // The canvas scale is 1 on this window, so what is left is the panel's own scale, passed
        // down to its child.
        EXPECT_EQ(box.PixelScale({720, 1280}), Vec2(c.scale.x, c.scale.y));
        // Units are counted before scaling: 200 - 20 by 100 - 20 in every case.
        EXPECT_EQ(inset.SizeInUnits({720, 1280}), Vec2(180, 80)) << "the room inside stays the same in units";
    }
}

TEST(Canvas, ScalesByWidthHeightOrBetween) {
    engine::Engine engine;
    auto& canvas = engine.scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.referenceResolution = {720, 1280};
    canvas.matchWidthOrHeight = 0.0f;
    // The window is twice the reference width and exactly the reference height, so the two ratios
    // are 2 and 1. A match of 0 takes the width's ratio and 1 the height's.
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1440, 1280}), 2.0f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1440, 1280}), 1.0f);
    canvas.matchWidthOrHeight = 0.5f;
    // Halfway is the geometric mean, the square root of 2 * 1, about 1.414, and not the average
    // 1.5.
    EXPECT_NEAR(canvas.ScaleFor({1440, 1280}), std::sqrt(2.0f), 1e-5f);
}

using testsupport::WithFonts;

TEST(Font, LaysOutALineAndSkipsWhatItCannotShow) {
    engine::Engine engine(WithFonts());
    const engine::Font* font = engine::FindFont("fonts/DejaVuSans-Bold.ttf");
    // The test has to stop here on null, as the font is used straight away below.
    ASSERT_NE(font, nullptr);
    // Layout writes the width of the line into its last argument and returns the glyphs.
    float one = 0.0f, two = 0.0f, big = 0.0f;
    EXPECT_EQ(font->Layout("A", 32.0f, one).size(), 1u);
    // The tab and the é, two bytes in UTF-8, give no glyph.
    EXPECT_EQ(font->Layout("AA\t\xC3\xA9", 32.0f, two).size(), 2u);
    // The skipped characters take up no width either, so the line is as wide as two letters.
    EXPECT_NEAR(two, 2.0f * one, 1e-3f);
    font->Layout("A", 64.0f, big);
    // Width grows in step with font size, so 64 gives twice the width of 32.
    EXPECT_NEAR(big, 2.0f * one, 1e-3f);
    EXPECT_GT(font->Ascent(32.0f), font->Descent(32.0f));
    EXPECT_EQ(engine::FindFont("fonts/Broken.ttf"), nullptr);
    EXPECT_EQ(engine::FindFont("fonts/Missing.ttf"), nullptr);
}

TEST(Canvas, ItsImagesAndTextsAreDrawnInOrderFadedByTheirGroups) {
    engine::Engine engine(WithFonts());
    auto& canvasObject = engine.scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& panel = engine.scene().CreateObject("Panel", &canvasObject.transform());
    panel.AddComponent<engine::UiRect>();
    // The colour is opaque, so the alpha found in the quads below comes from the group alone.
    panel.AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& label = engine.scene().CreateObject("Label", &panel.transform());
    label.AddComponent<engine::UiRect>();
    auto& text = label.AddComponent<engine::UiText>();
    text.text = "Go";
    text.font = "fonts/DejaVuSans-Bold.ttf";
    // The aspect 0.5625 is 720 / 1280 and has to agree with the window size beside it.
    const engine::RenderList list = engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280});
    ASSERT_EQ(list.ui.size(), 3u) << "the panel, then two glyphs";
    // A picture has no font while a glyph has one, which is how the quads are told apart here. The
    // panel comes first because a parent is drawn under its children.
    EXPECT_EQ(list.ui[0].font, nullptr);
    EXPECT_FLOAT_EQ(list.ui[0].color.a, 0.5f);
    EXPECT_NE(list.ui[1].font, nullptr);
    EXPECT_FLOAT_EQ(list.ui[2].color.a, 0.5f) << "the group fades its children too";
    // At alpha 0 the quads are left out altogether, not listed as invisible ones.
    panel.GetComponent<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280}).ui.empty());
}

TEST(Canvas, AScaledRectDrawsItsTextScaledToo) {
    engine::Engine engine(WithFonts());
    auto& canvasObject = engine.scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& label = engine.scene().CreateObject("Label", &canvasObject.transform());
    label.AddComponent<engine::UiRect>();
    // A single letter gives a single quad, so the height of that quad is the height of the glyph.
    label.AddComponent<engine::UiText>().text = "I";
    // Collects again on each call, so it sees the scale set in between.
    const auto glyphHeight = [&engine] {
        const engine::RenderList list = engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280});
        // The -1 stands for any other number of quads, and makes the check on the plain height
        // below fail.
        return list.ui.size() == 1 ? list.ui[0].max.y - list.ui[0].min.y : -1.0f;
    };
    const float plain = glyphHeight();
    ASSERT_GT(plain, 0.0f);
    label.transform().SetLocalScale({2, 2, 1});
    // Half a pixel of slack is left for the glyph's edges.
    EXPECT_NEAR(glyphHeight(), 2.0f * plain, 0.5f);
}

TEST(Canvas, AFilledImageDrawsOnlyItsFilledPart) {
    engine::Engine engine;
    auto& canvasObject = engine.scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& bar = engine.scene().CreateObject("Bar", &canvasObject.transform());
    auto& rect = bar.AddComponent<engine::UiRect>();
    // The full bar covers (100, 200) to (500, 240), from which the filled parts below are cut.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.offset = {100, 200};
    rect.size = {400, 40};
    auto& image = bar.AddComponent<engine::UiImage>();

    struct Case {
        engine::FillMethod method;
        int origin;
        float amount;
        Vec2 min, max, uvMin, uvMax;
    };
    // Origin 0 fills from the left or top and 1 from the right or bottom. A quarter of 400 is 100
    // pixels, so from the right the bar spans 400 to 500. The texture is cut in the same place, u
    // 0.75 to 1, and so is not squeezed. With None the amount is ignored, and an amount of 3
    // counts as 1.
    const Case cases[] = {
        {engine::FillMethod::None, 0, 0.25f, {100, 200}, {500, 240}, {0, 0}, {1, 1}},
        {engine::FillMethod::Horizontal, 0, 0.25f, {100, 200}, {200, 240}, {0, 0}, {0.25f, 1}},
        {engine::FillMethod::Horizontal, 1, 0.25f, {400, 200}, {500, 240}, {0.75f, 0}, {1, 1}},
        {engine::FillMethod::Vertical, 0, 0.5f, {100, 200}, {500, 220}, {0, 0}, {1, 0.5f}},
        {engine::FillMethod::Vertical, 1, 0.25f, {100, 230}, {500, 240}, {0, 0.75f}, {1, 1}},
        {engine::FillMethod::Horizontal, 0, 3.0f, {100, 200}, {500, 240}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Method and origin in one number for the trace; the first and last horizontal cases share
        // theirs.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        const engine::RenderList list = engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280});
        ASSERT_EQ(list.ui.size(), 1u);
        ExpectRect({list.ui[0].min, list.ui[0].max}, c.min, c.max);
        // The texture coordinates are put in a rect only to reuse the same comparison.
        ExpectRect({list.ui[0].uvMin, list.ui[0].uvMax}, c.uvMin, c.uvMax);
    }
    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    EXPECT_TRUE(engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280}).ui.empty()) << "empty: nothing drawn";
}

}  // namespace
