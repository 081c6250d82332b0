/*
 * Lays out text with a real font through LayOutText and checks the resulting TextBlock: its lines,
 * where they start, its height, the size used and whether it fits. Expected widths are measured
 * separately with Width, while Words and WordsOf cut text and block into words, to show that
 * wrapping loses and reorders none. The last two tests start an Engine, one to read UiText fields
 * from JSON, the other to follow a wrapped text through RenderList down to its quads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextLayout.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ReflectFields.h"
#include "engine/ui/Ui.h"
#include "tests/support/FontsContent.h"

namespace {

using engine::Vec2;

constexpr std::string_view kSentence =
    "Every third shot splits into two smaller bolts that seek the nearest zombie and burn through armour";

// The font is loaded on the first call and kept until the program ends, so the returned reference
// stays good across tests.
const engine::Font& Bold() {
    static const std::unique_ptr<engine::Font> font = [] {
        std::string error;
        auto loaded = engine::Font::Load(std::string(RAILGUARD_TEST_FIXTURES) + "/render/fonts/DejaVuSans-Bold.ttf",
                                         error);
        EXPECT_NE(loaded, nullptr) << error;
        return loaded;
    }();
    return *font;
}

float Width(std::string_view text, float size) {
    float width = 0.0f;
    Bold().Layout(text, size, width);
    return width;
}

// Reading with >> skips runs of whitespace, so the comparison doesn't notice the spaces dropped
// where lines break.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> WordsOf(const engine::TextBlock& block) {
    std::vector<std::string> words;
    for (const engine::TextLine& line : block.lines) {
        for (std::string& word : Words(line.text)) words.push_back(std::move(word));
    }
    return words;
}

engine::TextOptions Wrapping() {
    engine::TextOptions options;
    options.wrap = true;
    return options;
}

TEST(TextLayout, WrappedLinesFitTheWidthAndKeepEveryWordInOrder) {
    for (const float width : {160.0f, 240.0f, 400.0f, 700.0f}) {
        SCOPED_TRACE(width);
        const engine::TextBlock block = engine::LayOutText(Bold(), kSentence, 28.0f, {width, 600.0f}, Wrapping());
        ASSERT_GT(block.lines.size(), 1u);
        EXPECT_EQ(WordsOf(block), Words(kSentence));
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            const engine::TextLine& line = block.lines[i];
            EXPECT_LE(line.width, width) << line.text;
            EXPECT_NEAR(line.width, Width(line.text, 28.0f), 1e-3f);
            EXPECT_NE(line.text.front(), ' ');
            EXPECT_NE(line.text.back(), ' ');
            if (i + 1 < block.lines.size()) {
                // Wrapping must be greedy: if this line, a space and the next line's first word
                // still fit the width, the break came too early.
                const std::string longer = line.text + " " + Words(block.lines[i + 1].text).front();
                EXPECT_GT(Width(longer, 28.0f), width) << "the next line's first word would have fit on " << line.text;
            }
        }
    }
}

TEST(TextLayout, LinesStackOneLineHeightApartAndCentreAsABlock) {
    const engine::Font& font = Bold();
    const float lineHeight = font.Ascent(30.0f) + font.Descent(30.0f);
    for (const float spacing : {1.0f, 1.5f}) {
        SCOPED_TRACE(spacing);
        engine::TextOptions options = Wrapping();
        options.lineSpacing = spacing;
        const engine::TextBlock block = engine::LayOutText(font, kSentence, 30.0f, {300.0f, 800.0f}, options);
        ASSERT_GE(block.lines.size(), 3u);
        for (std::size_t i = 1; i < block.lines.size(); ++i) {
            EXPECT_NEAR(block.lines[i].baseline - block.lines[i - 1].baseline, lineHeight * spacing, 1e-3f);
        }
        // Spacing stretches only the steps between baselines, with nothing added after the last
        // line. Three lines at 1.5 make 1 + 2 * 1.5 = 4 line heights.
        EXPECT_NEAR(block.height, lineHeight + lineHeight * spacing * float(block.lines.size() - 1), 1e-3f);
        // Baselines count downwards from the rect's top, so the ascent is taken off to get the
        // block's top and the descent added to get its bottom.
        const float top = block.lines.front().baseline - font.Ascent(30.0f);
        const float bottom = block.lines.back().baseline + font.Descent(30.0f);
        EXPECT_NEAR(top, 800.0f - bottom, 1e-3f) << "as much room above the block as below it";
    }
}

TEST(TextLayout, EachLineIsPlacedByTheAlignment) {
    struct Case {
        engine::TextAlignment alignment;
        float share;  // of the room the line leaves, to its left
    };
    for (const Case c : {Case{engine::TextAlignment::Left, 0.0f}, Case{engine::TextAlignment::Center, 0.5f},
                         Case{engine::TextAlignment::Right, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        engine::TextOptions options = Wrapping();
        options.alignment = c.alignment;
        const engine::TextBlock block = engine::LayOutText(Bold(), kSentence, 24.0f, {320.0f, 600.0f}, options);
        ASSERT_GT(block.lines.size(), 1u);
        for (const engine::TextLine& line : block.lines) {
            EXPECT_NEAR(line.x, (320.0f - line.width) * c.share, 1e-3f) << line.text;
        }
    }
}

TEST(TextLayout, ANewlineAlwaysBreaks) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        engine::TextOptions options;
        options.wrap = wrap;
        // The rect is far wider than these lines, so only the newlines can break them, with or
        // without wrap. Two in a row leave an empty line, which is kept with a width of zero.
        const engine::TextBlock block =
            engine::LayOutText(Bold(), "Railgun\nDamage up\n\nfor 3 rooms", 24.0f, {2000.0f, 400.0f}, options);
        ASSERT_EQ(block.lines.size(), 4u);
        EXPECT_EQ(block.lines[0].text, "Railgun");
        EXPECT_EQ(block.lines[1].text, "Damage up");
        EXPECT_EQ(block.lines[2].text, "");
        EXPECT_FLOAT_EQ(block.lines[2].width, 0.0f);
        EXPECT_EQ(block.lines[3].text, "for 3 rooms");
    }
}

// A word isn't split: one that is too wide gets a line of its own and sticks out, and the block
// reports that it doesn't fit.
TEST(TextLayout, AWordWiderThanTheRectStaysWholeOnItsOwnLine) {
    const engine::TextBlock block =
        engine::LayOutText(Bold(), "a Superconductingrailgun b", 32.0f, {120.0f, 400.0f}, Wrapping());
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[0].text, "a");
    EXPECT_EQ(block.lines[1].text, "Superconductingrailgun");
    EXPECT_GT(block.lines[1].width, 120.0f);
    EXPECT_EQ(block.lines[2].text, "b");
    EXPECT_FALSE(block.fits);
}

TEST(TextLayout, WithoutWrapOrShrinkALineIsSetAsTheFontLaysItOut) {
    const engine::Font& font = Bold();
    const std::string title = "Chain Lightning, far too long for this box";
    const engine::TextBlock block = engine::LayOutText(font, title, 40.0f, {200.0f, 50.0f}, engine::TextOptions{});
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.lines[0].text, title);
    EXPECT_FLOAT_EQ(block.size, 40.0f);
    EXPECT_FLOAT_EQ(block.lines[0].width, Width(title, 40.0f));
    // Centred is the default alignment, and the formula holds for a line wider than the rect too:
    // x turns negative and the line sticks out equally on both sides.
    EXPECT_NEAR(block.lines[0].x, (200.0f - Width(title, 40.0f)) * 0.5f, 1e-3f);
    const float height = font.Ascent(40.0f) + font.Descent(40.0f);
    EXPECT_NEAR(block.lines[0].baseline, (50.0f - height) * 0.5f + font.Ascent(40.0f), 1e-3f);
    EXPECT_FALSE(block.fits) << "it overflows, and is left so";
}

TEST(TextLayout, ShrinkingMakesAnOverflowingTitleFitItsWidthAndHeight) {
    struct Case {
        const char* what;
        Vec2 box;
        bool wrap;
    };
    const Case cases[] = {
        {"too wide", {260.0f, 200.0f}, false},
        {"too tall", {4000.0f, 40.0f}, false},
        {"wrapped and too tall", {300.0f, 120.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TextOptions options;
        options.wrap = c.wrap;
        options.shrinkToFit = true;
        // Low enough that the box sets the final size and not this floor.
        options.minSize = 4.0f;
        const std::string_view text = c.wrap ? kSentence : "Overcharged Capacitor";
        const engine::TextBlock block = engine::LayOutText(Bold(), text, 72.0f, c.box, options);
        ASSERT_TRUE(block.fits);
        EXPECT_LT(block.size, 72.0f);
        EXPECT_LE(block.height, c.box.y);
        for (const engine::TextLine& line : block.lines) EXPECT_LE(line.width, c.box.x) << line.text;
        EXPECT_EQ(WordsOf(block), Words(text));
        options.shrinkToFit = false;
        // Dividing by 0.9 gives a size about 11 percent larger, 50 for a result of 45, say. That
        // must overflow when shrinking is off, or else the text was made smaller than needed.
        EXPECT_FALSE(engine::LayOutText(Bold(), text, block.size / 0.9f, c.box, options).fits)
            << "it shrinks in small steps, not far past the size that fits";
    }
}

TEST(TextLayout, ShrinkingLeavesAFittingTextAloneAndStopsAtTheSmallestSize) {
    engine::TextOptions options;
    options.shrinkToFit = true;
    options.minSize = 20.0f;
    // Shrinking begins only when the text overflows; here it fits at once, so 36 comes back
    // unchanged.
    EXPECT_FLOAT_EQ(engine::LayOutText(Bold(), "Fits", 36.0f, {400.0f, 100.0f}, options).size, 36.0f);
    // No allowed size fits a rect of 30 by 10, so shrinking stops at the minimum of 20 and the
    // block says that it doesn't fit, rather than going lower or dropping text.
    const engine::TextBlock block = engine::LayOutText(Bold(), "Never fits here", 36.0f, {30.0f, 10.0f}, options);
    EXPECT_FLOAT_EQ(block.size, 20.0f);
    EXPECT_FALSE(block.fits);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_FLOAT_EQ(block.lines[0].width, Width("Never fits here", 20.0f));
    options.minSize = 0.0f;
    // With no minimum and no room nothing could ever fit, so the search has to end by itself at
    // some size above zero.
    EXPECT_GT(engine::LayOutText(Bold(), "Never fits", 36.0f, {0.0f, 0.0f}, options).size, 0.0f);
}

TEST(TextLayout, NothingIsSetAtASizeOfNothing) {
    EXPECT_TRUE(engine::LayOutText(Bold(), "Go", 0.0f, {100.0f, 100.0f}, Wrapping()).lines.empty());
    EXPECT_TRUE(engine::LayOutText(Bold(), "Go", -5.0f, {100.0f, 100.0f}, Wrapping()).lines.empty());
}

using testsupport::WithFonts;

TEST(TextLayout, TheNewTextFieldsAreReadFromContent) {
    engine::Engine engine(WithFonts());
    const engine::TypeInfo* type = engine::TypeRegistry::Find("UiText", engine::TypeKind::Component);
    // The type is dereferenced below, so the test has to stop here if the lookup by name found
    // nothing.
    ASSERT_NE(type, nullptr);
    engine::UiText& text = engine.scene().CreateObject("Label").AddComponent<engine::UiText>();
    engine::ContentReport report;
    engine::ReadContext context("inline.json", report);
    engine::ReadFields(*type, &text,
                       engine::Json::parse(R"({"wrap": true, "lineSpacing": 1.25, "shrinkToFit": true,
                                               "minFontSize": 18})"),
                       context);
    EXPECT_TRUE(report.errors.empty());
    EXPECT_TRUE(text.wrap);
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.25f);
    EXPECT_TRUE(text.shrinkToFit);
    EXPECT_FLOAT_EQ(text.minFontSize, 18.0f);
}

// A card's description under a canvas, in both orientations of the screen.
TEST(TextLayout, GlyphsOfAWrappedTextStayInsideItsRect) {
    engine::Engine engine(WithFonts());
    auto& canvasObject = engine.scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& card = engine.scene().CreateObject("Description", &canvasObject.transform());
    auto& rect = card.AddComponent<engine::UiRect>();
    rect.size = {260, 300};
    auto& text = card.AddComponent<engine::UiText>();
    text.text = std::string(kSentence);
    text.fontSize = 30.0f;
    text.alignment = engine::TextAlignment::Left;
    text.wrap = true;
    text.shrinkToFit = true;
    // Both windows use the same scene objects. The rect and the quads are worked out anew for
    // each, so turning the screen must not push the text out.
    for (const Vec2 window : {Vec2{720, 1280}, Vec2{1280, 720}}) {
        SCOPED_TRACE(window.x);
        const engine::ScreenRect area = rect.Rect(window);
        const engine::RenderList list = engine::RenderList::Collect(engine.scene(), window.x / window.y, window);
        ASSERT_FALSE(list.ui.empty());
        float firstTop = list.ui.front().min.y, lastTop = firstTop;
        for (const engine::RenderList::UiQuad& q : list.ui) {
            ASSERT_NE(q.font, nullptr);
            // Sideways one unit of slack is allowed, since a glyph's outline can reach a little
            // past its advance; up and down there is none.
            EXPECT_GE(q.min.x, area.min.x - 1.0f);
            EXPECT_LE(q.max.x, area.max.x + 1.0f);
            EXPECT_GE(q.min.y, area.min.y);
            EXPECT_LE(q.max.y, area.max.y);
            // Keeps the highest and the lowest quad top. Text on a single line would give only a
            // small spread, so the check after the loop shows that it really wrapped.
            firstTop = std::min(firstTop, q.min.y);
            lastTop = std::max(lastTop, q.min.y);
        }
        EXPECT_GT(lastTop - firstTop, 0.5f * (area.max.y - area.min.y)) << "the sentence runs down the card";
    }
}

}  // namespace
