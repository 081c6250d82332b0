/*
 * Checks how world-space canvases become quads on the window: their place, size, order, fading and
 * text, when they are left out, and that they take no pointer presses. The fixture holds an engine
 * with one camera, and its Bar() makes a canvas whose single red fill gives one quad. Tests move
 * the bar or the camera, call Collect(), and compare the quad with ExpectedBar(), which works out
 * the perspective by hand. Moves show in the next Collect() without a step of the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kWindow{720.0f, 1280.0f};
// Has to stay the ratio of kWindow, since Collect() passes both.
constexpr float kAspect = 720.0f / 1280.0f;

// A metre-wide, 20 cm tall bar at depth `depth`, `right` and `up` metres off
// the view's axis, as a 60 degree camera shows it.
struct SeenBar {
    Vec2 centre, size;
};
SeenBar ExpectedBar(float right, float up, float depth, float metresWide = 1.0f, float metresTall = 0.2f) {
    // Half of the 60 degree view lies above the axis. At depth 10 that is about 5.77 m, so 640
    // pixels give about 111 pixels a metre, and the bar is about 111 x 22 pixels. At twice the
    // depth all of this halves.
    const float halfHeight = depth * std::tan(glm::radians(30.0f));  // metres seen above the axis
    const float pixelsPerMetre = kWindow.y * 0.5f / halfHeight;
    // Window y grows downwards, so going up in the world is subtracted.
    const Vec2 centre{kWindow.x * 0.5f + right * pixelsPerMetre, kWindow.y * 0.5f - up * pixelsPerMetre};
    return {centre, Vec2{metresWide, metresTall} * pixelsPerMetre};
}

class WorldCanvasTest : public ::testing::Test {
protected:
    WorldCanvasTest() : engine(Options()) {
        camera = &engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
    }
    // Static because it runs while the engine member is being built and needs nothing of the
    // fixture.
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/render";
        return options;
    }
    // A world-space canvas 100 x 20 units (1 m x 0.2 m) with a stretched fill over it.
    GameObject& Bar(const std::string& name, Vec3 at) {
        GameObject& object = engine.scene().CreateObject(name);
        object.transform().SetPosition(at);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        // The rect on the canvas object gives the canvas its size in units and, through its pivot,
        // the point that sits on the object.
        object.AddComponent<engine::UiRect>().size = {100, 20};
        // The canvas object has no image of its own, so the fill is the bar's only quad and covers
        // exactly the canvas rect.
        GameObject& fill = engine.scene().CreateObject(name + "Fill", &object.transform());
        auto& rect = fill.AddComponent<engine::UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        fill.AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
        // Returns the canvas object and not the fill, so that callers can move it and reach its
        // Canvas.
        return object;
    }
    GameObject& ScreenPanel() {
        GameObject& object = engine.scene().CreateObject("Screen");
        object.AddComponent<engine::Canvas>();
        GameObject& panel = engine.scene().CreateObject("Panel", &object.transform());
        panel.AddComponent<engine::UiRect>().size = {200, 100};
        // Blue, to tell it from the red bars.
        panel.AddComponent<engine::UiImage>().color = {0, 0, 1, 1};
        return object;
    }
    engine::RenderList Collect() { return engine::RenderList::Collect(engine.scene(), kAspect, kWindow); }

    engine::Engine engine;
    // Belongs to the scene; it must not be used once its object has been destroyed.
    engine::Camera* camera = nullptr;
};

// Compares centre and size, the two things ExpectedBar() gives, to a hundredth of a pixel.
void ExpectQuad(const engine::RenderList::UiQuad& q, const SeenBar& bar) {
    EXPECT_NEAR((q.min.x + q.max.x) * 0.5f, bar.centre.x, 0.01f);
    EXPECT_NEAR((q.min.y + q.max.y) * 0.5f, bar.centre.y, 0.01f);
    EXPECT_NEAR(q.max.x - q.min.x, bar.size.x, 0.01f);
    EXPECT_NEAR(q.max.y - q.min.y, bar.size.y, 0.01f);
}

TEST_F(WorldCanvasTest, ItDrawsAroundWhereTheCameraSeesItsObjectSmallerWithDistance) {
    GameObject& bar = Bar("Bar", {0, 0, 10});
    struct Case {
        const char* what;
        Vec3 cameraAt, cameraEuler, barAt;
        float right, up, depth;  // where the bar is in the camera's view
    };
    // Right, up and depth are written out by hand, so the camera's own maths is not used to check
    // itself. For the moved camera the depth is 6 - (-4) = 10. The bar to the lower left has its
    // centre at about x -83 but is about 222 pixels wide, so a strip of it is still on the window
    // and it is drawn.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 0, 0, 10},
        {"twice as far", {0, 0, 0}, {0, 0, 0}, {0, 0, 20}, 0, 0, 20},
        {"up and to the right", {0, 0, 0}, {0, 0, 0}, {1, 0.5f, 10}, 1, 0.5f, 10},
        {"down and to the left, near", {0, 0, 0}, {0, 0, 0}, {-2, -1, 5}, -2, -1, 5},
        {"from a moved camera", {3, 2, -4}, {0, 0, 0}, {3, 2, 6}, 0, 0, 10},
        // Turned to look along +X, the camera's right is -Z.
        {"from a turned camera", {0, 0, 0}, {0, 90, 0}, {8, 0, -1}, 1, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->transform().SetPosition(c.cameraAt);
        camera->transform().SetEulerAngles(c.cameraEuler);
        bar.transform().SetPosition(c.barAt);
        const engine::RenderList list = Collect();
        ASSERT_EQ(list.ui.size(), 1u);
        ExpectQuad(list.ui[0], ExpectedBar(c.right, c.up, c.depth));
    }
}

TEST_F(WorldCanvasTest, ItsObjectsScaleAndItsUnitSizeGrowItButItStaysTurnedToTheCamera) {
    GameObject& bar = Bar("Bar", {0, 0, 10});
    // The bar of 1 m x 0.2 m becomes 2 m x 0.6 m.
    bar.transform().SetLocalScale({2, 3, 1});
    bar.transform().SetEulerAngles({0, 70, 30});  // the object's own turn does not show
    // Using at() makes an empty list fail the test with an exception instead of reading past its
    // end.
    ExpectQuad(Collect().ui.at(0), ExpectedBar(0, 0, 10, 2.0f, 0.6f));
    bar.transform().SetLocalScale({1, 1, 1});
    // 100 x 20 units of 0.05 m are 5 m x 1 m. The object's turn is still set from above, and still
    // does not show.
    bar.GetComponent<engine::Canvas>()->worldUnitSize = 0.05f;
    ExpectQuad(Collect().ui.at(0), ExpectedBar(0, 0, 10, 5.0f, 1.0f));
    // Its rect's pivot is the point on the object: here the bar's bottom middle.
    bar.GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    // Pivot y 1 is the bottom edge, since y runs downwards in a rect. The bar is 1 m tall, so its
    // middle is 0.5 m above the object.
    ExpectQuad(Collect().ui.at(0), ExpectedBar(0, 0.5f, 10, 5.0f, 1.0f));
}

TEST_F(WorldCanvasTest, NothingDrawsOfACanvasTheCameraCannotShow) {
    GameObject& bar = Bar("Bar", {0, 0, 10});
    struct Case {
        const char* what;
        Vec3 at;
        float unitSize;
    };
    // Beside the camera the depth is 0, where dividing by it has no answer. At 100 m to the side
    // and depth 10 the bar lies about 11000 pixels right of the middle.
    const Case cases[] = {
        {"behind the camera", {0, 0, -10}, 0.01f},
        {"beside the camera", {5, 0, 0}, 0.01f},
        {"nearer than the near plane", {0, 0, 0.1f}, 0.01f},
        {"far off to the side, out of the window", {100, 0, 10}, 0.01f},
        {"of no size", {0, 0, 10}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.transform().SetPosition(c.at);
        bar.GetComponent<engine::Canvas>()->worldUnitSize = c.unitSize;
        EXPECT_TRUE(Collect().ui.empty());
    }
    // Back to where the bar would be drawn, so that only the missing camera can explain the empty
    // list below.
    bar.transform().SetPosition({0, 0, 10});
    bar.GetComponent<engine::Canvas>()->worldUnitSize = 0.01f;
    // The camera member must not be used after this.
    engine.scene().Destroy(camera->gameObject());
    engine.Step();
    EXPECT_TRUE(Collect().ui.empty()) << "no camera, no world";
}

TEST_F(WorldCanvasTest, WorldCanvasesDrawFarthestFirstUnderTheScreenOnes) {
    ScreenPanel();
    // Taken before there are any bars, to show later that they leave the screen panel as it was.
    const engine::RenderList alone = Collect();
    ASSERT_EQ(alone.ui.size(), 1u);
    // The panel of 200 x 100 is centred, so its left edge is (720 - 200) / 2 = 260 and its bottom
    // 640 + 50 = 690.
    EXPECT_NEAR(alone.ui[0].min.x, 260.0f, 1e-3f) << "a screen canvas lays out over the window as before";
    EXPECT_NEAR(alone.ui[0].max.y, 690.0f, 1e-3f);

    // The sorting orders run against the distances. Lowest order first would give Near, Middle,
    // Far, and order of creation Near, Far, Middle, so neither can pass for farthest first.
    Bar("Near", {0, 0, 5}).GetComponent<engine::Canvas>()->sortingOrder = -5;
    Bar("Far", {0, 0, 20}).GetComponent<engine::Canvas>()->sortingOrder = 5;
    Bar("Middle", {0, 0, 10});
    const engine::RenderList list = Collect();
    ASSERT_EQ(list.ui.size(), 4u);
    ExpectQuad(list.ui[0], ExpectedBar(0, 0, 20));
    ExpectQuad(list.ui[1], ExpectedBar(0, 0, 10));
    ExpectQuad(list.ui[2], ExpectedBar(0, 0, 5));
    // The screen panel was created first but comes last, over all the bars, with exactly the same
    // corners as before.
    EXPECT_EQ(list.ui[3].min, alone.ui[0].min);
    EXPECT_EQ(list.ui[3].max, alone.ui[0].max);
    EXPECT_EQ(list.ui[3].color.b, 1.0f);
}

TEST_F(WorldCanvasTest, CanvasGroupsFadeItAndItsTextShrinksWithDistance) {
    GameObject& bar = Bar("Bar", {0, 0, 10});
    // The group sits on the canvas object and so fades both the fill and the label.
    bar.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    GameObject& label = engine.scene().CreateObject("Label", &bar.transform());
    label.AddComponent<engine::UiRect>().size = {100, 20};
    auto& text = label.AddComponent<engine::UiText>();
    text.text = "I";
    text.fontSize = 20.0f;
    text.color = {1, 1, 1, 0.8f};
    const engine::RenderList near = Collect();
    // The fill was created before the label, so it is quad 0 and the letter quad 1.
    ASSERT_EQ(near.ui.size(), 2u);
    EXPECT_FLOAT_EQ(near.ui[0].color.a, 0.5f);
    ASSERT_NE(near.ui[1].font, nullptr);
    // The text's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(near.ui[1].color.a, 0.4f);

    bar.transform().SetPosition({0, 0, 20});
    const engine::RenderList far = Collect();
    ASSERT_EQ(far.ui.size(), 2u);
    const float nearHeight = near.ui[1].max.y - near.ui[1].min.y;
    // Twice the distance halves the height, give or take half a pixel.
    EXPECT_NEAR(far.ui[1].max.y - far.ui[1].min.y, nearHeight * 0.5f, 0.5f);

    bar.GetComponent<engine::CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(Collect().ui.empty());
}

TEST_F(WorldCanvasTest, ItsRectsTakeNoPointerPresses) {
    GameObject& bar = Bar("Bar", {0, 0, 10});
    // Where it draws, and where it would lie if laid out over the window.
    const engine::RenderList list = Collect();
    ASSERT_EQ(list.ui.size(), 1u);
    // The middle of the drawn bar, which is the middle of the window.
    const Vec2 drawn = (list.ui[0].min + list.ui[0].max) * 0.5f;
    // The two fixed points lie within 100 x 20 pixels from the window's top left, where the canvas
    // would be if its units were taken as pixels.
    for (const Vec2 point : {drawn, Vec2{10, 10}, Vec2{50, 10}}) {
        EXPECT_EQ(engine::UiRaycast(engine.scene(), point, kWindow), nullptr);
    }
    // The same canvas in screen space takes them.
    bar.GetComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::ScreenSpace;
    // The fill stretches over the canvas and covers the middle of the window. The hit here shows
    // that the misses above come from the render mode and not from a lack of anything to hit.
    EXPECT_NE(engine::UiRaycast(engine.scene(), drawn, kWindow), nullptr);
}

}  // namespace
