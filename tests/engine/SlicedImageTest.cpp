/*
 * Checks how a UI image cut into nine parts turns into quads, and that the settings for the cut
 * can be read from JSON. The fixture puts one panel on a canvas; the drawing tests change its rect
 * or image, call Collect and compare the quads with window pixels worked out by hand. Quads are
 * expected row by row from the top left, and the checks by index, front and back rest on that
 * order. Where the cut can't apply, one stretched quad is expected instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ReflectFields.h"
#include "engine/ui/Ui.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using Quads = std::vector<engine::RenderList::UiQuad>;

// Each extent is clamped at zero so that corners in the wrong order give no area. Without that,
// two rects apart on both axes, say by 2 and by 3, would have a "common" area of -2 * -3 = 6.
float AreaOf(Vec2 min, Vec2 max) { return std::max(max.x - min.x, 0.0f) * std::max(max.y - min.y, 0.0f); }

// The quads cover exactly `min`..`max`: each inside it, none overlapping another, their areas adding up.
void ExpectTiles(const Quads& quads, Vec2 min, Vec2 max) {
    float total = 0.0f;
    // Three checks work together here: a quad outside the bounds, a pair that overlaps or a total
    // that falls short would each pass the other two.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto& q = quads[i];
        EXPECT_GT(AreaOf(q.min, q.max), 0.0f) << "quad " << i << " is empty";
        EXPECT_GE(q.min.x, min.x - 1e-3f);
        EXPECT_GE(q.min.y, min.y - 1e-3f);
        EXPECT_LE(q.max.x, max.x + 1e-3f);
        EXPECT_LE(q.max.y, max.y + 1e-3f);
        total += AreaOf(q.min, q.max);
        for (std::size_t j = i + 1; j < quads.size(); ++j) {
            // The common part of two quads runs from the larger min to the smaller max. Neighbours
            // that share an edge get an area of about zero, which the tolerance lets through.
            const Vec2 lo = glm::max(q.min, quads[j].min), hi = glm::min(q.max, quads[j].max);
            EXPECT_LT(AreaOf(lo, hi), 1e-2f) << "quads " << i << " and " << j << " overlap";
        }
    }
    EXPECT_NEAR(total, AreaOf(min, max), 1e-2f * AreaOf(min, max)) << "gaps between the quads";
}

// A 40x20 sprite cut 8, 4, 12, 6 pixels in (left, top, right, bottom), two
// sprite pixels a canvas unit, on a canvas of two window pixels a unit: each
// corner is as many window pixels as the sprite has.
class SlicedImageTest : public ::testing::Test {
protected:
    SlicedImageTest() : engine(Options()) {
        auto& canvasObject = engine.scene().CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        auto& panelObject = engine.scene().CreateObject("Panel", &canvasObject.transform());
        rect = &panelObject.AddComponent<engine::UiRect>();
        // With anchors and pivot at zero the offset is the panel's min corner, which Min and Max
        // rely on.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->offset = {50, 100};
        image = &panelObject.AddComponent<engine::UiImage>();
        Slice();
    }
    // Puts back the sprite, type, border and scale, so a test can call it again to undo a change
    // to them. Rect size and fill settings are left alone.
    void Slice() {
        image->sprite = engine::Sprite("textures/slice_40x20.png");
        image->imageType = engine::ImageType::Sliced;
        image->border = {8, 4, 12, 6};
        image->pixelsPerUnit = 2.0f;
    }
    // Static because the constructor calls it in its initialiser list, before the members exist.
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/render";
        return options;
    }
    // Window pixels of the panel for a size in canvas units.
    Vec2 Min() const { return rect->offset * 2.0f; }
    // For a size of 100x50 this is (50 + 100, 100 + 50) * 2 = (300, 300), with Min at (100, 200).
    Vec2 Max() const { return (rect->offset + rect->size) * 2.0f; }
    // Nothing is cached between calls: the quads are gathered anew from the scene, so a change to
    // rect or image shows in the next call. The first number is the aspect, 1440 / 2560, and the
    // factor 2 in Min and Max has to agree with this window size.
    Quads Collect() { return engine::RenderList::Collect(engine.scene(), 0.5625f, {1440, 2560}).ui; }

    engine::Engine engine;
    engine::UiRect* rect = nullptr;
    engine::UiImage* image = nullptr;
};

TEST_F(SlicedImageTest, CornersKeepTheirPixelSizeAsTheRectGrowsAndTheNineTileIt) {
    // The last size is a tight one: 11x6 units are 22x12 window pixels, which leaves 2 for the
    // middle column and 2 for the middle row.
    for (const Vec2 size : {Vec2{100, 50}, Vec2{300, 400}, Vec2{11, 6}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        rect->size = size;
        const Quads quads = Collect();
        // An assertion that stops the test, since the loop below indexes nine quads.
        ASSERT_EQ(quads.size(), 9u);
        ExpectTiles(quads, Min(), Max());
        // Rows from the top, columns from the left.
        const float columns[] = {8, size.x * 2 - 20, 12};
        const float rows[] = {4, size.y * 2 - 10, 6};
        // The cuts as shares of the sprite: 8 / 40 = 0.2 and (40 - 12) / 40 = 0.7. Down the sprite
        // 4 / 20 and (20 - 6) / 20 give the same two numbers.
        const float us[] = {0.0f, 0.2f, 0.7f, 1.0f};
        const float vs[] = {0.0f, 0.2f, 0.7f, 1.0f};
        for (int i = 0; i < 9; ++i) {
            const auto& q = quads[std::size_t(i)];
            const int row = i / 3, column = i % 3;
            SCOPED_TRACE(i);
            EXPECT_NEAR(q.max.x - q.min.x, columns[column], 1e-3f);
            EXPECT_NEAR(q.max.y - q.min.y, rows[row], 1e-3f);
            EXPECT_NEAR(q.uvMin.x, us[column], 1e-5f);
            EXPECT_NEAR(q.uvMax.x, us[column + 1], 1e-5f);
            EXPECT_NEAR(q.uvMin.y, vs[row], 1e-5f);
            EXPECT_NEAR(q.uvMax.y, vs[row + 1], 1e-5f);
            EXPECT_NE(q.image, nullptr);
        }
    }
}

// One factor, from the tighter axis, shrinks the corners both ways. A 5x20 rect is 10x40 window
// pixels; the corners want 20 across, so the factor is 0.5, their heights drop from 4 and 6 to 2
// and 3, and a middle row of 35 is left. Rows or columns without room yield no quad.
TEST_F(SlicedImageTest, ARectSmallerThanItsCornersShrinksThemAlikeWithoutOverlap) {
    struct Case {
        Vec2 size;           // canvas units; the corners want 20x10 window pixels together
        float share;         // what the corners keep of their size
        std::size_t quads;   // the centre and edges that still have room
    };
    const Case cases[] = {
        {{5, 2.5f}, 0.5f, 4},    // both ways at once: corners only
        {{5, 20}, 0.5f, 6},      // too narrow; the height gains room for a middle row
        {{40, 2.5f}, 0.5f, 6},   // too low; the width gains room for a middle column
        {{10, 5}, 1.0f, 4},      // exactly the corners
        {{0, 0}, 0.0f, 0},       // nothing to draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        rect->size = c.size;
        const Quads quads = Collect();
        ASSERT_EQ(quads.size(), c.quads);
        // The zero rect has no quads, and front and back need at least one.
        if (quads.empty()) continue;
        ExpectTiles(quads, Min(), Max());
        // Whichever middle parts drop out, the top left corner comes first and the bottom right
        // one last.
        const auto& topLeft = quads.front();
        const auto& bottomRight = quads.back();
        EXPECT_NEAR(topLeft.max.x - topLeft.min.x, 8 * c.share, 1e-3f);
        EXPECT_NEAR(topLeft.max.y - topLeft.min.y, 4 * c.share, 1e-3f) << "the corner keeps its shape";
        EXPECT_NEAR(bottomRight.max.x - bottomRight.min.x, 12 * c.share, 1e-3f);
        EXPECT_NEAR(bottomRight.max.y - bottomRight.min.y, 6 * c.share, 1e-3f);
        // Shrinking changes the size on screen, not the part of the sprite that is shown.
        EXPECT_NEAR(topLeft.uvMax.x, 0.2f, 1e-5f) << "still the whole corner of the sprite";
        EXPECT_NEAR(bottomRight.uvMin.y, 0.7f, 1e-5f);
    }
}

TEST_F(SlicedImageTest, WithoutASpriteABorderOrAScaleItDrawsAsOneStretchedQuad) {
    rect->size = {100, 50};
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*change)(engine::UiImage&);
        bool sprite;
    };
    const Case cases[] = {
        {"simple", [](engine::UiImage& i) { i.imageType = engine::ImageType::Simple; }, true},
        {"no sprite", [](engine::UiImage& i) { i.sprite = engine::Sprite(); }, false},
        {"zero border", [](engine::UiImage& i) { i.border = Vec4{0.0f}; }, true},
        {"negative border", [](engine::UiImage& i) { i.border = Vec4{-3.0f}; }, true},
        {"no pixels per unit", [](engine::UiImage& i) { i.pixelsPerUnit = 0.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the full cut again; otherwise the change of the case before would still be
        // in force and could hide a failure in this one.
        Slice();
        c.change(*image);
        const Quads quads = Collect();
        ASSERT_EQ(quads.size(), 1u);
        // Compared exactly, unlike the cut quads: the corners (100, 200) and (300, 300) are whole
        // numbers, and the sprite is shown from 0 to 1.
        EXPECT_EQ(quads[0].min, Min());
        EXPECT_EQ(quads[0].max, Max());
        EXPECT_EQ(quads[0].uvMin, Vec2(0.0f));
        EXPECT_EQ(quads[0].uvMax, Vec2(1.0f));
        EXPECT_EQ(quads[0].image != nullptr, c.sprite);
    }
}

// Borders that ask for more than the sprite has are scaled to fit: 30 + 30 = 60 over 40 pixels
// leaves 20 each, so both cuts fall at u = 0.5. The middle column still fills the rect, but takes
// no width from the sprite.
TEST_F(SlicedImageTest, BordersDeeperThanTheSpriteMeetInsideIt) {
    rect->size = {100, 50};
    image->border = {30, 4, 30, 6};  // 60 of 40 pixels across
    const Quads quads = Collect();
    ASSERT_EQ(quads.size(), 9u);
    ExpectTiles(quads, Min(), Max());
    EXPECT_NEAR(quads[0].uvMax.x, 0.5f, 1e-5f);
    EXPECT_NEAR(quads[2].uvMin.x, 0.5f, 1e-5f);
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 20.0f, 1e-3f) << "a corner of the 20 pixels it has";
}

TEST_F(SlicedImageTest, AFillCutsTheNineWhereTheAmountEnds) {
    rect->size = {100, 50};  // 200 x 100 window pixels: columns 8, 180, 12
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Quads quads = Collect();
    // The fill ends 0.5 * 200 = 100 pixels in, while the right column starts at 188. Two columns
    // in three rows remain, so index 1 is the top middle quad.
    ASSERT_EQ(quads.size(), 6u) << "the right column lies past the fill";
    ExpectTiles(quads, Min(), Min() + Vec2{100, 100});
    // The middle column stops 92 of its 180 pixels in.
    EXPECT_NEAR(quads[1].uvMin.x, 0.2f, 1e-5f);
    EXPECT_NEAR(quads[1].uvMax.x, 0.2f + 0.5f * 92.0f / 180.0f, 1e-5f);

    // Now the fill starts from the right edge: 0.03 * 200 = 6 pixels, half of the right column, so
    // u runs from 1 - 0.3 * 6 / 12 = 0.85 to 1.
    image->fillOrigin = 1;
    image->fillAmount = 0.03f;  // 6 of the right corner's 12 pixels
    quads = Collect();
    ASSERT_EQ(quads.size(), 3u);
    ExpectTiles(quads, Vec2{Max().x - 6, Min().y}, Max());
    EXPECT_NEAR(quads[0].uvMin.x, 0.85f, 1e-5f);
    EXPECT_NEAR(quads[0].uvMax.x, 1.0f, 1e-5f);

    image->fillAmount = 0.0f;
    EXPECT_TRUE(Collect().empty());
}

// All three reads share one report, so their order matters: it has to be clean after the two good
// reads for the single error at the end to belong to the bad one.
TEST_F(SlicedImageTest, TheSliceIsReadFromContentAndLeftOutFieldsDrawAsBefore) {
    engine::ContentReport report;
    engine::ReadContext context("inline.json", report);
    const engine::TypeInfo& type = *engine::TypeRegistry::Of(typeid(engine::UiImage));
    engine::UiImage& plain = engine.scene().CreateObject("Plain").AddComponent<engine::UiImage>();
    engine::ReadFields(type, &plain, engine::Json::parse(R"({"color": "#FF0000"})"), context);
    // The JSON names just a colour, so these are the defaults, and they mean an uncut image.
    EXPECT_EQ(plain.imageType, engine::ImageType::Simple);
    EXPECT_EQ(plain.border, Vec4{0.0f});
    EXPECT_EQ(plain.pixelsPerUnit, 1.0f);

    engine::UiImage& sliced = engine.scene().CreateObject("Sliced").AddComponent<engine::UiImage>();
    engine::ReadFields(type, &sliced,
                       engine::Json::parse(R"({"imageType": "Sliced", "border": [8, 4, 12, 6], "pixelsPerUnit": 2})"),
                       context);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(sliced.imageType, engine::ImageType::Sliced);
    EXPECT_EQ(sliced.border, (Vec4{8, 4, 12, 6}));
    EXPECT_EQ(sliced.pixelsPerUnit, 2.0f);

    // A type name that isn't known is reported as an error, with a path that leads to the field.
    engine::ReadFields(type, &sliced, engine::Json::parse(R"({"imageType": "Tiled"})"), context);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].path.find("imageType"), std::string::npos) << report.errors[0].ToString();
}

}  // namespace
