#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/Transform.h"
#include "engine/Ui.h"

namespace {

using engine::Vec2;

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
    canvas.referenceResolution = {720, 1280};
    auto& panelObject = engine.scene().CreateObject("Panel", &canvasObject.transform());
    auto& panel = panelObject.AddComponent<engine::UiRect>();
    auto& child = engine.scene().CreateObject("Child", &panelObject.transform()).AddComponent<engine::UiRect>();

    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, offset, size, min, max;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {260, 590}, {460, 690}},
        {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0}, {720, 120}},
        {"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {600, 1210}, {700, 1260}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {700, 1260}},
    };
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
    child.anchorMax = {1, 1};
    child.size = {0, 0};
    ExpectRect(child.Rect({720, 1280}), {20, 20}, {700, 1260});
    // On a window twice the size everything doubles.
    ExpectRect(child.Rect({1440, 2560}), {40, 40}, {1400, 2520});
}

TEST(Canvas, ScalesByWidthHeightOrBetween) {
    engine::Engine engine;
    auto& canvas = engine.scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.referenceResolution = {720, 1280};
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1440, 1280}), 2.0f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1440, 1280}), 1.0f);
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas.ScaleFor({1440, 1280}), std::sqrt(2.0f), 1e-5f);
}

engine::EngineOptions WithFonts() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/render";
    return options;
}

TEST(Font, LaysOutALineAndSkipsWhatItCannotShow) {
    engine::Engine engine(WithFonts());
    const engine::Font* font = engine::FindFont("fonts/DejaVuSans-Bold.ttf");
    ASSERT_NE(font, nullptr);
    float one = 0.0f, two = 0.0f, big = 0.0f;
    EXPECT_EQ(font->Layout("A", 32.0f, one).size(), 1u);
    EXPECT_EQ(font->Layout("AA\t\xC3\xA9", 32.0f, two).size(), 2u);
    EXPECT_NEAR(two, 2.0f * one, 1e-3f);
    font->Layout("A", 64.0f, big);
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
    panel.AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& label = engine.scene().CreateObject("Label", &panel.transform());
    label.AddComponent<engine::UiRect>();
    auto& text = label.AddComponent<engine::UiText>();
    text.text = "Go";
    text.font = "fonts/DejaVuSans-Bold.ttf";
    const engine::RenderList list = engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280});
    ASSERT_EQ(list.ui.size(), 3u) << "the panel, then two glyphs";
    EXPECT_EQ(list.ui[0].font, nullptr);
    EXPECT_FLOAT_EQ(list.ui[0].color.a, 0.5f);
    EXPECT_NE(list.ui[1].font, nullptr);
    EXPECT_FLOAT_EQ(list.ui[2].color.a, 0.5f) << "the group fades its children too";
    panel.GetComponent<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(engine::RenderList::Collect(engine.scene(), 0.5625f, {720, 1280}).ui.empty());
}

}  // namespace
