/*
 * Lays out rows, columns and grids in a headless engine and compares the children's screen
 * rectangles with numbers worked out by hand. Tests build plain boxes with `Box`, add a layout
 * group to one of them, and let a frame or a forced rebuild place the children before reading them
 * back through `TopLeft` and `SizeOf`. Those helpers ask the platform object for the screen size
 * at the time of the call, so a test can resize the window between frames. Table-driven tests
 * switch each case's group off before the next one is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/runtime/Platform.h"
#include "engine/ui/Ui.h"

namespace {

using engine::GameObject;
using engine::LayoutAlignment;
using engine::Vec2;

// A headless screen whose size a test can change between frames.
class ResizableScreen final : public engine::Platform {
public:
    explicit ResizableScreen(Vec2 size) : size(size) {}
    double NextFrameDelta(const engine::Engine&) override { return 1.0 / 60.0; }
    bool IsHeadless() const override { return true; }
    Vec2 ScreenSize() const override { return size; }
    // Public and changeable: the fixture keeps a pointer to this object and writes the size here,
    // and `ScreenSize` reports it from then on.
    Vec2 size;
};

// At 720x1280 the canvas is one unit a pixel.
class LayoutGroupTest : public ::testing::Test {
protected:
    LayoutGroupTest() : engine(Options(screen)) { canvas.AddComponent<engine::Canvas>(); }
    // Hands the platform to the engine but also stores its address in `screen`, so tests can reach
    // it afterwards. The pointer is valid for as long as the engine keeps its platform.
    static engine::EngineOptions Options(ResizableScreen*& screen) {
        engine::EngineOptions options;
        auto platform = std::make_unique<ResizableScreen>(Vec2{720, 1280});
        // The address has to be taken before the move below, which leaves `platform` null.
        screen = platform.get();
        options.platform = std::move(platform);
        return options;
    }

    // A rect pinned to its parent's top-left corner.
    engine::UiRect& Box(const std::string& name, GameObject& parent, Vec2 size, Vec2 offset = Vec2{0.0f}) {
        GameObject& object = engine.scene().CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<engine::UiRect>();
        // With anchors and pivot all at zero, `offset` is the distance from the parent's top-left
        // corner to the box's own, and `size` is its full size.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.0f};
        rect.offset = offset;
        rect.size = size;
        return rect;
    }
    engine::ScreenRect RectOf(const engine::UiRect& rect) const { return rect.Rect(screen->size); }
    Vec2 TopLeft(const engine::UiRect& rect) const { return RectOf(rect).min; }
    Vec2 SizeOf(const engine::UiRect& rect) const { return RectOf(rect).size(); }

    // Must be declared before `engine`. Its null initialiser runs first and `Options` then fills
    // it in while the engine is built; the other way round, the initialiser would wipe the pointer
    // again.
    ResizableScreen* screen = nullptr;
    engine::Engine engine;
    GameObject& canvas = engine.scene().CreateObject("Canvas");
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Runs each case in a group of its own with child sizing and expansion off, so only the positions
// are at stake.
TEST_F(LayoutGroupTest, RowsAndColumnsKeepPaddingSpacingAndAlignment) {
    struct Case {
        bool vertical;
        LayoutAlignment alignment;
        bool reverse;
        Vec2 a, b;  // top-left corners of the two children
    };
    // The group is 400x200 with padding 10 left, 20 right, 5 top, 15 bottom and
    // spacing 10; the children are 100x50 and 60x80 and keep their sizes.
    const Case cases[] = {
        {false, LayoutAlignment::UpperLeft, false, {10, 5}, {120, 5}},
        {false, LayoutAlignment::MiddleCenter, false, {110, 70}, {220, 55}},
        {false, LayoutAlignment::LowerRight, false, {210, 135}, {320, 105}},
        {false, LayoutAlignment::UpperLeft, true, {80, 5}, {10, 5}},
        {true, LayoutAlignment::UpperLeft, false, {10, 5}, {10, 65}},
        {true, LayoutAlignment::LowerRight, false, {280, 45}, {320, 105}},
        {true, LayoutAlignment::UpperCenter, true, {145, 95}, {165, 5}},
    };
    int index = 0;
    // For the centred row, the inside is 400 - 30 = 370 wide and the children with their gap take
    // 170. Half of the 200 left over puts a at 10 + 100 = 110 and b at 110 + 100 + 10 = 220.
    // Across the row each child is centred by itself in the 180 high inside: a at 5 + 65 = 70, b
    // at 5 + 50 = 55.
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        engine::UiRect& groupRect = Box("Group" + std::to_string(index), canvas, {400, 200});
        GameObject& group = groupRect.gameObject();
        // Padding, spacing and the other settings belong to the shared base class, so one block
        // can set them for both directions.
        engine::LinearLayoutGroup* layout = nullptr;
        if (c.vertical) {
            layout = &group.AddComponent<engine::VerticalLayoutGroup>();
        } else {
            layout = &group.AddComponent<engine::HorizontalLayoutGroup>();
        }
        // The order is left, right, top, bottom.
        layout->padding = {10, 20, 5, 15};
        layout->spacing = 10;
        layout->childAlignment = c.alignment;
        // Reversing swaps the order, not the alignment: in the reversed row b comes first at 10,
        // and a follows at 10 + 60 + 10 = 80.
        layout->reverseArrangement = c.reverse;
        // Both pairs have to be off for the children to keep 100x50 and 60x80. The group would
        // otherwise set their sizes or stretch them.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        // Starts far from its expected place, so the test can pass only if the group really moves
        // it.
        engine::UiRect& a = Box("A", group, {100, 50}, {300, 300});
        a.pivot = {0.5f, 0.5f};  // a pivot of its own changes nothing
        engine::UiRect& b = Box("B", group, {60, 80});
        engine.Step();
        ExpectNear(TopLeft(a), c.a, "a");
        ExpectNear(TopLeft(b), c.b, "b");
        ExpectNear(SizeOf(a), {100, 50}, "a keeps its size");
        EXPECT_EQ(a.pivot, Vec2(0.5f, 0.5f));
        // Groups from earlier cases stay in the scene, and switching them off keeps them out of
        // later frames.
        group.SetActive(false);
    }
}

TEST_F(LayoutGroupTest, ControlledChildrenGrowFromMinToPreferredThenShareTheRestByFlexibility) {
    struct Case {
        // Widths are handed out in two stages. At 120, the minimums take 50 of the 150 preferred
        // in total, so 70 of the missing 100 can be given and a gets 70%. At 400, all get their
        // preferred width and 250 is left in shares of 62.5: a has 100 + 62.5, b 62.5 and c 50 +
        // 125.
        float width;
        float a, b, c;  // the children's widths
    };
    // a prefers 100; b asks nothing; c needs 50 and is twice as flexible. All are force-expanded.
    const Case cases[] = {
        {400, 162.5f, 62.5f, 175},  // 250 left over, shared 1:1:2
        {120, 70, 0, 50},           // 70 of a's 100 between min and preferred fit
        {30, 0, 0, 50},             // not even the min sizes fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::UiRect& groupRect = Box("Row", canvas, {c.width, 100});
        auto& row = groupRect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        row.childForceExpandHeight = false;
        // The boxes start at 1x1, a size that no case expects, so each result below has to come
        // from the layout.
        engine::UiRect& a = Box("A", groupRect.gameObject(), {1, 1});
        auto& aElement = a.gameObject().AddComponent<engine::LayoutElement>();
        aElement.preferredWidth = 100;
        aElement.preferredHeight = 40;
        engine::UiRect& b = Box("B", groupRect.gameObject(), {1, 1});
        b.gameObject().AddComponent<engine::LayoutElement>().preferredHeight = 500;
        engine::UiRect& cc = Box("C", groupRect.gameObject(), {1, 1});
        auto& cElement = cc.gameObject().AddComponent<engine::LayoutElement>();
        // The minimum also serves as c's preferred width, as it asks for no other. It is kept even
        // at a row width of 30, where c sticks out of the row.
        cElement.minWidth = 50;
        cElement.flexibleWidth = 2;
        engine.Step();
        EXPECT_NEAR(SizeOf(a).x, c.a, 1e-3f);
        EXPECT_NEAR(SizeOf(b).x, c.b, 1e-3f);
        EXPECT_NEAR(SizeOf(cc).x, c.c, 1e-3f);
        // There is no padding or spacing, so b starts where a ends.
        EXPECT_NEAR(TopLeft(b).x, c.a, 1e-3f) << "side by side";
        EXPECT_NEAR(SizeOf(a).y, 40, 1e-3f) << "its preferred height";
        EXPECT_NEAR(SizeOf(b).y, 100, 1e-3f) << "no taller than the row";
        row.childForceExpandHeight = true;
        // Rebuilds on the spot, so the new height can be read without another frame.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(groupRect);
        EXPECT_NEAR(SizeOf(a).y, 100, 1e-3f) << "expanded across";
        groupRect.gameObject().SetActive(false);
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsStartCorner) {
    struct Case {
        // With three columns, the fifth child is in column 1 of row 1: x = 10 + 110 = 120, y = 20
        // + 55 = 75. The last starts row 2 at y = 20 + 110 = 130. A lower-right start fills the
        // same block backwards, so the first child gets (230, 130).
        engine::GridConstraint constraint;
        int count;
        float width;
        engine::GridCorner corner;
        // Alignment moves the whole block. Three by three cells measure 320x160 in an inside of
        // 390x280, so centring adds 35 and 60 to the first corner and gives (45, 80).
        LayoutAlignment alignment;
        std::vector<Vec2> cells;  // top-left corners of the first, fifth and last child
    };
    // Seven 100x50 cells, spacing 10x5, padding 10 left and 20 top.
    const Case cases[] = {
        {engine::GridConstraint::FixedColumnCount,
         3,
         400,
         engine::GridCorner::UpperLeft,
         LayoutAlignment::UpperLeft,
         {{10, 20}, {120, 75}, {10, 130}}},
        {engine::GridConstraint::FixedColumnCount,
         3,
         400,
         engine::GridCorner::LowerRight,
         LayoutAlignment::UpperLeft,
         {{230, 130}, {120, 75}, {230, 20}}},
        {engine::GridConstraint::FixedColumnCount,
         3,
         400,
         engine::GridCorner::UpperLeft,
         LayoutAlignment::MiddleCenter,
         {{45, 80}, {155, 135}, {45, 190}}},
        {engine::GridConstraint::FixedRowCount,
         2,
         400,
         engine::GridCorner::UpperLeft,
         LayoutAlignment::UpperLeft,
         {{10, 20}, {10, 75}, {230, 75}}},
        {engine::GridConstraint::Flexible,
         0,
         450,
         engine::GridCorner::UpperLeft,
         LayoutAlignment::UpperLeft,
         {{10, 20}, {10, 75}, {230, 75}}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        engine::UiRect& groupRect = Box("Grid", canvas, {c.width, 300});
        auto& grid = groupRect.gameObject().AddComponent<engine::GridLayoutGroup>();
        grid.padding = {10, 0, 20, 0};
        grid.cellSize = {100, 50};
        grid.spacing = {10, 5};
        grid.constraint = c.constraint;
        // Two fixed rows for seven children make four columns, so the fifth child starts the
        // second row. The flexible grid gets the same shape from its width: four columns need 430
        // of the 440 inside, and five would need 540.
        grid.constraintCount = c.count;
        grid.startCorner = c.corner;
        grid.childAlignment = c.alignment;
        std::vector<engine::UiRect*> children;
        // All cells share one name, so the test keeps pointers in creation order and picks the
        // first, fifth and last by index.
        for (int i = 0; i < 7; ++i) children.push_back(&Box("Cell", groupRect.gameObject(), {1, 1}));
        engine.Step();
        ExpectNear(TopLeft(*children[0]), c.cells[0], "first");
        ExpectNear(TopLeft(*children[4]), c.cells[1], "fifth");
        ExpectNear(TopLeft(*children[6]), c.cells[2], "last");
        ExpectNear(SizeOf(*children[3]), {100, 50}, "every cell");
        groupRect.gameObject().SetActive(false);
    }
}

TEST_F(LayoutGroupTest, AGroupLaysOutAgainWhenItsChildrenChange) {
    engine::UiRect& groupRect = Box("Column", canvas, {200, 600});
    auto& column = groupRect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Only the height is left to the children. The width stays under the group's control, which is
    // why a 50 wide child ends up 200 wide.
    column.childControlHeight = column.childForceExpandHeight = false;
    column.spacing = 10;
    engine::UiRect& first = Box("First", groupRect.gameObject(), {50, 40});
    engine.Step();
    ExpectNear(TopLeft(first), {0, 0}, "alone");
    EXPECT_NEAR(SizeOf(first).x, 200, 1e-3f) << "controlled and expanded across";

    // Created away from the column at (500, 500). The next frame has to bring it to 40 + 10 = 50
    // below the top.
    engine::UiRect& second = Box("Second", groupRect.gameObject(), {50, 40}, {500, 500});
    engine.Step();
    ExpectNear(TopLeft(second), {0, 50}, "a new child is placed without anyone asking");

    // Puts the first child behind the second. Order among siblings decides the places, not order
    // of creation.
    first.transform().SetSiblingIndex(1);
    engine.Step();
    ExpectNear(TopLeft(second), {0, 0}, "moved to the front");

    second.gameObject().SetActive(false);
    engine.Step();
    ExpectNear(TopLeft(first), {0, 0}, "an inactive child leaves its room");

    second.gameObject().SetActive(true);
    engine::UiRect& loose = Box("Loose", groupRect.gameObject(), {30, 30}, {77, 88});
    // The element keeps the box out of the layout, so it neither moves nor takes room. The other
    // two are laid out as if it were not there.
    loose.gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    engine.Step();
    ExpectNear(TopLeft(loose), {77, 88}, "a child that ignores layout stays put");
    ExpectNear(TopLeft(first), {0, 50}, "");

    // `second` refers to a destroyed object after the next frame, so it must not be used from here
    // on.
    engine.scene().Destroy(second.gameObject());
    engine.Step();
    ExpectNear(TopLeft(first), {0, 0}, "a destroyed child leaves its room before the frame is drawn");
}

TEST_F(LayoutGroupTest, AGroupLaysOutAgainWhenTheWindowChanges) {
    engine::UiRect& barRect = Box("Bar", canvas, {0, 100});
    // The anchors now span the parent's width and the size of 0 adds nothing to it, so the bar is
    // as wide as the canvas in every window.
    barRect.anchorMax = {1, 0};  // across the whole width
    auto& bar = barRect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    bar.padding = {10, 10, 0, 0};
    engine::UiRect& left = Box("Left", barRect.gameObject(), {1, 1});
    engine::UiRect& right = Box("Right", barRect.gameObject(), {1, 1});
    for (const Vec2 size : {Vec2{720, 1280}, Vec2{1280, 720}, Vec2{1080, 1920}}) {
        SCOPED_TRACE(size.x);
        // Changes only what the platform reports. Nothing marks the layout, so the group has to
        // notice the new width during the frame.
        screen->size = size;
        engine.Step();
        // Padding is in canvas units while the rectangles are in pixels, so the expected edges
        // have to be multiplied by the canvas scale for this window size.
        const float scale = canvas.GetComponent<engine::Canvas>()->ScaleFor(size);
        EXPECT_NEAR(TopLeft(left).x, 10 * scale, 1e-2f);
        EXPECT_NEAR(RectOf(right).max.x, size.x - 10 * scale, 1e-2f) << "the row fills the new width";
        EXPECT_NEAR(SizeOf(left).x, SizeOf(right).x, 1e-2f);
    }
}

// Sizes travel both ways here. The row's preferred height comes up from its children, max(60, 0) =
// 60, and its width comes down from the column, 300. Each child of the row then gets (300 - 10) /
// 2 = 145.
TEST_F(LayoutGroupTest, NestedGroupsGetTheirSizeFromTheGroupAroundThem) {
    engine::UiRect& columnRect = Box("Column", canvas, {300, 800});
    auto& column = columnRect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.spacing = 20;
    engine::UiRect& rowRect = Box("Row", columnRect.gameObject(), {10, 10});
    rowRect.gameObject().AddComponent<engine::HorizontalLayoutGroup>().spacing = 10;
    engine::UiRect& a = Box("A", rowRect.gameObject(), {1, 1});
    a.gameObject().AddComponent<engine::LayoutElement>().preferredHeight = 60;
    engine::UiRect& b = Box("B", rowRect.gameObject(), {1, 1});
    engine::UiRect& below = Box("Below", columnRect.gameObject(), {1, 1});
    below.gameObject().AddComponent<engine::LayoutElement>().preferredHeight = 30;
    // A single call on the outer group has to settle the inner row too. The frame that follows
    // must leave the same result.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    ExpectNear(SizeOf(a), {145, 60}, "right after one forced rebuild");
    engine.Step();
    ExpectNear(SizeOf(rowRect), {300, 60}, "the row is as wide as the column and as tall as its tallest child");
    // The row's 60 plus the spacing of 20. The column itself is at the origin, so screen positions
    // equal positions inside it.
    ExpectNear(TopLeft(below), {0, 80}, "");
    ExpectNear(SizeOf(a), {145, 60}, "the row's children share its final width");
    ExpectNear(TopLeft(b), {155, 0}, "");
}

TEST_F(LayoutGroupTest, MarkedLayoutsRebuildBeforeTheFrameIsDrawnAndForcedOnesAtOnce) {
    engine::UiRect& groupRect = Box("Column", canvas, {200, 600});
    auto& column = groupRect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.childControlHeight = column.childForceExpandHeight = false;
    Box("First", groupRect.gameObject(), {50, 40});
    engine::UiRect& second = Box("Second", groupRect.gameObject(), {50, 40});
    engine.Step();
    ExpectNear(TopLeft(second), {0, 40}, "");

    column.spacing = 10;
    // The mark only queues the work, so the position stays at 40 until the next frame moves it to
    // 40 + 10 = 50.
    engine::LayoutRebuilder::MarkForRebuild(second);  // a child's mark reaches its group
    EXPECT_NEAR(TopLeft(second).y, 40, 1e-3f) << "not yet";
    engine.Step();
    EXPECT_NEAR(TopLeft(second).y, 50, 1e-3f);

    column.spacing = 30;
    // Works at once and without a mark: 40 + 30 = 70 is readable before any further frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(groupRect);
    EXPECT_NEAR(TopLeft(second).y, 70, 1e-3f);
}

}  // namespace
