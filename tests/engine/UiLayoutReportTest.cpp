/*
 * Builds small UI scenes and checks both what the layout report says of them and which problems
 * are found in that report. UiLayoutScene owns an engine with one canvas, hangs rects, images,
 * buttons and texts under it, and its Problems() passes a fresh report on to CheckUiLayout. Two
 * tests read report items directly, one of them against the quads the renderer collects. The table
 * of LayoutCase entries drives a parameterised test that matches the problems found by count,
 * order and wording. A last test covers world-space canvases, which give no items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/UiLayoutReport.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"

namespace {

const engine::Vec2 kPortrait{720.0f, 1280.0f};

// The texts built here set no font of their own, so they are measured with what an engine on this
// assets root provides.
engine::EngineOptions LayoutFonts() {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/render";
    return options;
}

// Builds small screens on a 720x1280 canvas, a canvas unit a pixel on a portrait window.
class UiLayoutScene {
public:
    // The canvas is made in the body because it lives in the scene of engine_, which has to be
    // constructed first. The mode is a parameter so that the same building methods can fill a
    // world-space canvas.
    explicit UiLayoutScene(engine::CanvasRenderMode mode = engine::CanvasRenderMode::ScreenSpace)
        : engine_(LayoutFonts()) {
        // The scene keeps the object; canvas_ only points at it, and is the parent for whatever is
        // created without one.
        canvas_ = &engine_.scene().CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>().renderMode = mode;
    }

    engine::GameObject& canvas() { return *canvas_; }
    engine::Scene& scene() { return engine_.scene(); }

    // A rect from its top left corner, in canvas units.
    engine::GameObject& Rect(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                             engine::GameObject* parent = nullptr) {
        // Without a parent the object goes straight under the canvas, so its path in the report is
        // "Canvas/" and its name.
        auto& object = engine_.scene().CreateObject(name, &(parent ? parent : canvas_)->transform());
        auto& rect = object.AddComponent<engine::UiRect>();
        // With both anchors and the pivot at the parent's top left, offset is the corner itself
        // and size the whole size. A child at (150, 400) in a panel at (100, 200) therefore starts
        // at (250, 600) on the canvas.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.offset = at;
        rect.size = size;
        return object;
    }
    engine::GameObject& Image(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        auto& object = Rect(name, at, size, parent);
        object.AddComponent<engine::UiImage>();
        return object;
    }
    engine::GameObject& Button(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        // A button is an image with a Button added, so it has a picture of its own and can be the
        // panel that its label is measured against.
        auto& object = Image(name, at, size, parent);
        object.AddComponent<engine::Button>();
        return object;
    }
    engine::UiText& Text(const std::string& name, const std::string& words, engine::Vec2 at, engine::Vec2 size,
                         engine::GameObject* parent = nullptr) {
        auto& text = Rect(name, at, size, parent).AddComponent<engine::UiText>();
        text.text = words;
        // The cases below choose their boxes for words at this size. Changing it can turn a text
        // that fits into one that spills, or the other way round.
        text.fontSize = 30.0f;
        return text;
    }

    // Makes a new report on every call, so it sees the scene as it is at that moment. The strings
    // come back in the order the checker gives them, which the table of cases relies on.
    std::vector<std::string> Problems(engine::Vec2 window = kPortrait) {
        return engine::CheckUiLayout(engine::ReportUiLayout(engine_.scene(), window));
    }

private:
    engine::Engine engine_;
    engine::GameObject* canvas_ = nullptr;
};

// Finds the first item with this path, or null when there is none. The pointer leads into
// report.items, so it is good only while that report lives and its items stay unchanged.
const engine::UiLayoutItem* ItemAt(const engine::UiLayoutReport& report, const std::string& path) {
    const auto found = std::find_if(report.items.begin(), report.items.end(),
                                    [&](const engine::UiLayoutItem& item) { return item.path == path; });
    return found != report.items.end() ? &*found : nullptr;
}

// Puts each problem on its own line for a failure message; no problems give an empty string.
std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n";
    return all;
}

TEST(UiLayoutReport, ListsWhatShowsWithItsKindPanelAndTheRectItsLinesCover) {
    UiLayoutScene ui;
    auto& panel = ui.Image("Panel", {100, 200}, {400, 300});
    // Play covers [250, 600, 550, 680], wholly below Panel, which ends at y 500. The test still
    // wants no problems at its end, so a button may lie outside the image it is a child of.
    auto& play = ui.Button("Play", {150, 400}, {300, 80}, &panel);
    ui.Text("Label", "PLAY", {0, 0}, {300, 80}, &play);
    ui.Text("Title", "Railguard", {0, 0}, {400, 100}, &panel);
    ui.Rect("Empty", {0, 0}, {10, 10}, &panel);

    const engine::UiLayoutReport report = engine::ReportUiLayout(ui.scene(), kPortrait);
    // The Canvas object is not an item itself, while the bare rect Empty is, as a Group.
    ASSERT_EQ(report.items.size(), 5u);
    // The panel of an image or button is the item itself; a text or bare rect takes the nearest
    // image or button above it. So Label belongs to Play and not to Panel. Items are looked up by
    // path, which leaves their order in the report open.
    const struct {
        const char* path;
        engine::UiItemKind kind;
        const char* panel;
    } expected[] = {
        {"Canvas/Panel", engine::UiItemKind::Image, "Canvas/Panel"},
        {"Canvas/Panel/Play", engine::UiItemKind::Button, "Canvas/Panel/Play"},
        {"Canvas/Panel/Play/Label", engine::UiItemKind::Text, "Canvas/Panel/Play"},
        {"Canvas/Panel/Title", engine::UiItemKind::Text, "Canvas/Panel"},
        {"Canvas/Panel/Empty", engine::UiItemKind::Group, "Canvas/Panel"},
    };
    for (const auto& want : expected) {
        SCOPED_TRACE(want.path);
        const engine::UiLayoutItem* item = ItemAt(report, want.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, want.kind);
        // The panel is an index into report.items. It has to be checked first, since the cast
        // below would turn a negative index into a huge one.
        ASSERT_GE(item->panel, 0);
        EXPECT_EQ(report.items[std::size_t(item->panel)].path, want.panel);
    }
    // This can be dereferenced without a check because the loop above has already ended the test
    // if the path was not found.
    const engine::UiLayoutItem& label = *ItemAt(report, "Canvas/Panel/Play/Label");
    // The offsets add up along the parents: 100 + 150 + 0 across and 200 + 400 + 0 down.
    EXPECT_FLOAT_EQ(label.rect.min.x, 250.0f);
    EXPECT_FLOAT_EQ(label.rect.min.y, 600.0f);
    ASSERT_TRUE(label.hasText);
    EXPECT_TRUE(label.textFits);
    // The set word is narrower and lower than its box, and centred in it.
    EXPECT_GT(label.textRect.min.x, label.rect.min.x + 50.0f);
    // The box runs from x 250 to 550, so the word has to lie between 300 and 500.
    EXPECT_LT(label.textRect.max.x, label.rect.max.x - 50.0f);
    // The two edges add up to twice the centre, 800 for this box, so a tolerance of 1 on the sum
    // lets the centre be half a pixel out.
    EXPECT_NEAR(label.textRect.min.x + label.textRect.max.x, label.rect.min.x + label.rect.max.x, 1.0f);
    EXPECT_GT(label.textRect.min.y, label.rect.min.y);
    EXPECT_LT(label.textRect.max.y, label.rect.max.y);
    EXPECT_TRUE(ui.Problems().empty()) << Joined(ui.Problems());
}

// The lines reported are the ones drawn: every glyph of a shrunk, wrapped text lies within them.
TEST(UiLayoutReport, TheLinesRectHoldsEveryGlyphTheRendererDrawsAtEachWindowSize) {
    UiLayoutScene ui;
    engine::UiText& text = ui.Text("Description",
                                   "Every third shot splits into two smaller bolts that seek the nearest zombie",
                                   {200, 300}, {260, 120});
    // The sentence is far too long for one line of a 260 unit box, so it has to wrap, and
    // shrinking then makes the lines fit the height.
    text.wrap = true;
    text.shrinkToFit = true;
    // Left alignment leaves the spare room on the right, the side where the last check of the loop
    // measures it.
    text.alignment = engine::TextAlignment::Left;
    // The last window is smaller than the portrait one both ways, so a canvas unit is no longer a
    // pixel there and a mix-up of the two would show.
    for (const engine::Vec2 window : {kPortrait, engine::Vec2{1280, 720}, engine::Vec2{480, 1040}}) {
        SCOPED_TRACE(window.x);
        const engine::UiLayoutReport report = engine::ReportUiLayout(ui.scene(), window);
        ASSERT_EQ(report.items.size(), 1u);
        const engine::UiLayoutItem& item = report.items.front();
        ASSERT_TRUE(item.hasText);
        EXPECT_TRUE(item.textFits) << "shrunk until it fits";
        const engine::RenderList list = engine::RenderList::Collect(ui.scene(), window.x / window.y, window);
        // With no quads the loop below would pass without having compared anything.
        ASSERT_FALSE(list.ui.empty());
        float right = 0.0f, bottom = 0.0f;
        for (const engine::RenderList::UiQuad& q : list.ui) {
            // One pixel of slack is allowed on every side.
            EXPECT_GE(q.min.x, item.textRect.min.x - 1.0f);
            EXPECT_GE(q.min.y, item.textRect.min.y - 1.0f);
            EXPECT_LE(q.max.x, item.textRect.max.x + 1.0f);
            EXPECT_LE(q.max.y, item.textRect.max.y + 1.0f);
            right = std::max(right, q.max.x);
            bottom = std::max(bottom, q.max.y);
        }
        // The checks above would also pass for a rect that is far too large, so this one bounds it
        // from the other side. On the portrait window the box is 260 pixels wide, and the lines
        // may reach at most 39 pixels past the rightmost glyph.
        EXPECT_LT(item.textRect.max.x - right, 0.15f * (item.rect.max.x - item.rect.min.x)) << "and no wider";
    }
}

struct LayoutCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only, as GoogleTest demands.
    const char* name;
    std::function<void(UiLayoutScene&)> build;
    // An empty list means that the scene must give no problem at all.
    std::vector<std::string> problems;  // each names these paths, in this order, in one problem
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a case would be printed as raw bytes.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out) { *out << layoutCase.name; }

class UiLayoutCheck : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutCheck, FindsExactlyTheFaults) {
    UiLayoutScene ui;
    GetParam().build(ui);
    const std::vector<std::string> found = ui.Problems();
    // Equal counts make the index below valid for both lists, and also catch a problem that the
    // case does not name.
    ASSERT_EQ(found.size(), GetParam().problems.size()) << Joined(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NE(found[i].find(GetParam().problems[i]), std::string::npos) << found[i];
    }
}

// Rects in the expected texts read left, top, right, bottom.
const LayoutCase kLayoutCases[] = {
    {"ATextSpillingOutOfItsPanel",
     [](UiLayoutScene& ui) {
         // The panel spans x 100 to 300 and the text's box -100 to 500, both centred on 200. The
         // words fit their own box but are wider than the panel, so the fault is found against the
         // panel alone.
         auto& panel = ui.Image("Panel", {100, 100}, {200, 60});
         ui.Text("Name", "A name too long here", {-200, 0}, {600, 60}, &panel);
     },
     {"'Canvas/Panel/Name': its text"}},
    {"ATextJustInsideItsPanel",
     [](UiLayoutScene& ui) {
         // The same boxes with a short word: the box sticks out 200 units on both sides of the
         // panel, but only the lines count.
         auto& panel = ui.Image("Panel", {100, 100}, {200, 60});
         ui.Text("Name", "Go", {-200, 0}, {600, 60}, &panel);
     },
     {}},
    {"ATextTooBigForItsOwnRect",
     [](UiLayoutScene& ui) {
         ui.Text("Caption", "Much too long a caption", {300, 100}, {120, 40});
     },
     {"'Canvas/Caption': its text does not fit"}},
    {"ATextShrunkToFitItsRect",
     [](UiLayoutScene& ui) {
         engine::UiText& text = ui.Text("Caption", "Much too long a caption", {100, 100}, {120, 40});
         text.shrinkToFit = true;
         // Shrinking stops at this size, so it is set low enough for the caption to get small
         // enough for its box.
         text.minFontSize = 4.0f;
     },
     {}},
    {"OverlappingButtons",
     [](UiLayoutScene& ui) {
         // The two share x 250 to 300 and y 120 to 180. The pair is reported once, with the button
         // created first named first.
         ui.Button("Left", {100, 100}, {200, 80});
         ui.Button("Right", {250, 120}, {200, 80});
     },
     {"buttons 'Canvas/Left' [100, 100, 300, 180] and 'Canvas/Right' [250, 120, 450, 200] overlap"}},
    {"ButtonsSideBySide",
     [](UiLayoutScene& ui) {
         // Left ends at x 300, exactly where Right begins, and touching edges are no overlap.
         // Below starts half a unit under Left.
         ui.Button("Left", {100, 100}, {200, 80});
         ui.Button("Right", {300, 100}, {200, 80});
         ui.Button("Below", {100, 180.5f}, {200, 80});
     },
     {}},
    {"AButtonInsideAButton",
     [](UiLayoutScene& ui) {
         // Info covers [350, 80, 430, 160] and sticks out of Card at the top and right, but is its
         // child. Badge is no child of Card, yet lies wholly inside it. Neither counts as an
         // overlap.
         auto& card = ui.Button("Card", {100, 100}, {300, 400});
         ui.Button("Info", {250, -20}, {80, 80}, &card);
         ui.Button("Badge", {120, 120}, {60, 60});
     },
     {}},
    {"AnImagePartlyOffTheWindow",
     [](UiLayoutScene& ui) { ui.Image("Badge", {680, 10}, {80, 80}); },
     {"'Canvas/Badge' [680, 10, 760, 90] lies partly off the window [0, 0, 720, 1280]"}},
    {"ATextWhoseLinesRunOffTheWindow",
     [](UiLayoutScene& ui) { ui.Text("Score", "Score 123456", {-150, 10}, {300, 60}); },
     {"'Canvas/Score': its text"}},
    {"ABoxOffTheWindowWhoseLinesAreOn",
     [](UiLayoutScene& ui) { ui.Text("Hint", "Tap", {-100, 10}, {300, 60}); },
     {}},
    {"ABackdropCoveringTheWindow",
     [](UiLayoutScene& ui) {
         // Stretched anchors and no extra size make Backdrop exactly the window, and lying on the
         // edge is not being off it. Holder reaches far outside but is a bare rect with nothing to
         // draw, so it is not reported.
         auto& backdrop = ui.Rect("Backdrop", {0, 0}, {0, 0});
         auto& rect = *backdrop.GetComponent<engine::UiRect>();
         rect.anchorMax = {1.0f, 1.0f};
         backdrop.AddComponent<engine::UiImage>();
         ui.Rect("Holder", {-100, -100}, {2000, 2000});
     },
     {}},
    {"FadedOutAndInactiveObjects",
     [](UiLayoutScene& ui) {
         // Faded would run off the window to x 1000 if it counted, and Off to 950. Off would also
         // share x and y 650 to 660 with Pressed, the only one of the four that shows.
         auto& faded = ui.Image("Faded", {600, 600}, {400, 400});
         faded.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
         ui.Button("Under", {0, 0}, {100, 100}, &faded);
         ui.Button("Off", {650, 650}, {300, 300}).SetActive(false);
         ui.Button("Pressed", {600, 600}, {60, 60});
     },
     {}},
    {"AFadedGroupSwitchedOffHidesNothing",
     [](UiLayoutScene& ui) {
         auto& shown = ui.Image("Shown", {600, 600}, {400, 400});
         auto& group = shown.AddComponent<engine::CanvasGroup>();
         group.alpha = 0.0f;
         // A disabled group no longer fades, so its alpha of 0 is ignored and the image counts as
         // shown.
         group.SetEnabled(false);
     },
     {"'Canvas/Shown' [600, 600, 1000, 1000] lies partly off"}},
};

// Names each test after its case, so that one can be picked by name, as
// Cases/UiLayoutCheck.FindsExactlyTheFaults/OverlappingButtons.
INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutCheck, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(UiLayoutReport, AWorldSpaceCanvasIsLeftOut) {
    UiLayoutScene world(engine::CanvasRenderMode::WorldSpace);
    // On a screen-space canvas these would give faults: the buttons share x 150 to 300, and Far
    // lies outside the window.
    world.Button("Left", {100, 100}, {200, 80});
    world.Button("Right", {150, 100}, {200, 80});
    world.Image("Far", {5000, 5000}, {80, 80});
    EXPECT_TRUE(engine::ReportUiLayout(world.scene(), kPortrait).items.empty());
    EXPECT_TRUE(world.Problems().empty());

    // Nor does a world-space canvas inside a screen-space one count.
    UiLayoutScene screen;
    auto& label = screen.Rect("Nameplate", {0, 0}, {100, 100});
    // The inner canvas takes itself and what is under it out of the report, so neither Nameplate
    // nor Far is listed although the outer canvas is a screen-space one.
    label.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    screen.Image("Far", {5000, 5000}, {80, 80}, &label);
    const engine::UiLayoutReport report = engine::ReportUiLayout(screen.scene(), kPortrait);
    EXPECT_TRUE(report.items.empty());
}

}  // namespace
