/*
 * Checks which UI object a screen point reaches and how button clicks and pointer edges follow
 * from it. The fixture runs an engine on a headless platform with a fixed screen size and has
 * helpers that build canvases and images in pixels. Some tests cast a point directly with
 * UiRaycast, while others inject pointer states and step the engine so that the button sees them
 * as real input. Injected input needs a step before its edges can be read, which is why a tap
 * takes two frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Used both for the platform's screen and for the direct raycasts, so that the two agree on where
// a pixel is.
constexpr Vec2 kScreen{720.0f, 1280.0f};

engine::EngineOptions Screen(Vec2 size) {
    engine::EngineOptions options;
    options.platform = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, false, size);
    return options;
}

class UiEventsTest : public ::testing::Test {
protected:
    UiEventsTest() : engine(Screen(kScreen)) {}

    GameObject& Canvas(const std::string& name, int sortingOrder) {
        GameObject& object = engine.scene().CreateObject(name);
        object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    // An image from `min` to `max` in pixels (the canvas is one unit a pixel at this screen size).
    GameObject& Image(const std::string& name, GameObject& parent, Vec2 min, Vec2 max) {
        GameObject& object = engine.scene().CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<engine::UiRect>();
        // With anchors and pivot at zero the offset is the rect's own minimum corner, so `min` and
        // `max` can be given as plain pixels.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.0f};
        rect.offset = min;
        rect.size = max - min;
        object.AddComponent<engine::UiImage>();
        return object;
    }
    std::string HitAt(Vec2 point) {
        // The raycast gives null when nothing is hit, which becomes a name here so that the cases
        // can list it like any other.
        const GameObject* hit = engine::UiRaycast(engine.scene(), point, kScreen);
        return hit ? hit->name() : "nothing";
    }
    void Tap(Vec2 point) {
        // Press and release each get a frame of their own. With both injected before one step,
        // there would be no frame with the pointer down.
        engine::Input::InjectPointer(point, true);
        engine.Step();
        engine::Input::InjectPointer(point, false);
        engine.Step();
    }

    engine::Engine engine;
};

TEST_F(UiEventsTest, TheTopmostTargetIsOnTheHighestCanvasThenTheLastDrawn) {
    // Made first but sorted above the other canvas.
    GameObject& top = Canvas("Top", 1);
    // Made after the other canvas but with a lower order, so creation order alone would give the
    // wrong winner.
    GameObject& bottom = Canvas("Bottom", 0);
    Image("Popup", top, {100, 100}, {300, 300});
    GameObject& back = Image("Back", bottom, {0, 0}, {720, 1280});
    Image("Front", bottom, {200, 500}, {400, 700});
    Image("Inner", back, {500, 500}, {600, 600});
    Image("LaterSibling", bottom, {550, 550}, {650, 650});

    struct Case {
        Vec2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{150, 150}, "Popup"},         // the higher canvas wins over anything below
        {{10, 10}, "Back"},            // only the background here
        {{250, 550}, "Front"},         // a later sibling covers an earlier one
        {{520, 520}, "Inner"},         // a child draws over its parent
        {{575, 575}, "LaterSibling"},  // a later sibling of the parent covers the child
        {{-5, 10}, "nothing"},         // off the screen
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.point), c.hit) << c.point.x << "," << c.point.y;

    // Changing the order takes effect at the next raycast, with no frame in between.
    top.GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitAt({150, 150}), "Back") << "sorted under the other canvas now";
}

TEST_F(UiEventsTest, OnlyActiveEnabledRaycastTargetsWithARectCount) {
    GameObject& canvas = Canvas("Canvas", 0);
    Image("Below", canvas, {0, 0}, {720, 1280});
    GameObject& above = Image("Above", canvas, {0, 0}, {720, 1280});
    auto& image = *above.GetComponent<engine::UiImage>();
    EXPECT_EQ(HitAt({50, 50}), "Above");

    image.color.a = 0.0f;
    EXPECT_EQ(HitAt({50, 50}), "Above") << "see-through still takes the pointer";
    image.raycastTarget = false;
    EXPECT_EQ(HitAt({50, 50}), "Below");
    image.raycastTarget = true;
    // The three ways out are tried one at a time: the target flag, the component and, below, the
    // whole object. Each is undone before the next, so that every result has one cause.
    image.SetEnabled(false);
    EXPECT_EQ(HitAt({50, 50}), "Below");
    image.SetEnabled(true);
    above.SetActive(false);
    EXPECT_EQ(HitAt({50, 50}), "Below");
    above.SetActive(true);

    // Text takes the pointer only when asked to.
    auto& label = engine.scene().CreateObject("Label", &canvas.transform());
    label.AddComponent<engine::UiRect>().size = {720, 1280};
    auto& text = label.AddComponent<engine::UiText>();
    text.text = "Hello";
    EXPECT_EQ(HitAt({50, 50}), "Above");
    text.raycastTarget = true;
    // The label was made last and so lies on top once its text counts as a target.
    EXPECT_EQ(HitAt({50, 50}), "Label");
}

TEST_F(UiEventsTest, AGroupThatBlocksNoRaycastsHidesItsWholeSubtree) {
    GameObject& canvas = Canvas("Canvas", 0);
    Image("Below", canvas, {0, 0}, {720, 1280});
    GameObject& overlay = engine.scene().CreateObject("Overlay", &canvas.transform());
    auto& rect = overlay.AddComponent<engine::UiRect>();
    // Anchors from 0 to 1 with no extra size make the overlay fill the canvas, so its children
    // keep the same pixel positions as those placed on the canvas directly.
    rect.anchorMin = Vec2{0.0f};
    rect.anchorMax = Vec2{1.0f};
    rect.size = Vec2{0.0f};
    auto& group = overlay.AddComponent<engine::CanvasGroup>();
    GameObject& panel = Image("Panel", overlay, {0, 0}, {720, 1280});
    Image("Deep", panel, {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({50, 50}), "Deep");
    group.blocksRaycasts = false;
    // Both the panel and its child two levels down are passed over, though their own images are
    // still targets.
    EXPECT_EQ(HitAt({50, 50}), "Below");
    group.SetEnabled(false);
    EXPECT_EQ(HitAt({50, 50}), "Deep") << "a disabled group has no say";
}

TEST_F(UiEventsTest, PressesGoThroughAGroupThatBlocksNoRaycastsButNotThroughAnInvisibleBlocker) {
    GameObject& canvas = Canvas("Canvas", 0);
    GameObject& buttonObject = Image("Button", canvas, {100, 100}, {300, 200});
    auto& button = buttonObject.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick += [&clicks] { ++clicks; };

    // A later sibling that covers the whole screen, and so lies above the button.
    GameObject& blocker = Image("Blocker", canvas, {0, 0}, {720, 1280});
    blocker.GetComponent<engine::UiImage>()->color = {0, 0, 0, 0};
    Tap({200, 150});
    // Press refuses as well: it reports false for a covered button instead of clicking it from
    // code.
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(clicks, 0) << "a fully transparent full-screen image still blocks";

    auto& group = blocker.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    // The same tap as before; the flag on the group is the one thing that has changed.
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.Press());
    // The tap gave the first click and the call to Press the second.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, AnInjectedEdgeIsSeenInTheNextFrameOnly) {
    engine::Input::InjectPointer({10, 20}, true);
    // The held state is visible right after the injection, whereas the pressed edge is checked
    // after a step.
    EXPECT_TRUE(engine::Input::Pointer().down);
    engine.Step();
    // A copy of the state, so it has to be fetched anew after each step.
    engine::PointerState pointer = engine::Input::Pointer();
    EXPECT_TRUE(pointer.pressed);
    EXPECT_FALSE(pointer.released);
    EXPECT_EQ(pointer.position, Vec2(10, 20));
    engine::Input::InjectPointer({30, 40}, true);  // a drag: no new edge
    engine.Step();
    pointer = engine::Input::Pointer();
    EXPECT_FALSE(pointer.pressed);
    EXPECT_EQ(pointer.position, Vec2(30, 40));
    engine::Input::InjectPointer({30, 40}, false);
    engine.Step();
    EXPECT_TRUE(engine::Input::Pointer().released);
    EXPECT_FALSE(engine::Input::Pointer().down);
    engine.Step();
    // The release edge lasts for one frame and is gone in the next without any new input.
    EXPECT_FALSE(engine::Input::Pointer().released);
}

}  // namespace
