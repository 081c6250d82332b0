/*
 * Checks when a button clicks, what blocks it, how it shows its state and what its handlers may do
 * to it. Input comes in two ways: pointer events are injected and picked up by the next engine
 * step, while Press() clicks straight from code and returns whether it did. Both are held to the
 * same rules about being interactable and not being covered. Most tests share ButtonScene, which
 * counts clicks through a handler of its own, and the layout test builds a separate screen for
 * several window sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The window size decides the pixel space in which pointer positions and rectangles are compared,
// so each test fixes it here.
engine::EngineOptions Screen(Vec2 size) {
    engine::EngineOptions options;
    options.platform = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, false, size);
    return options;
}

engine::UiRect& AddRect(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    auto& rect = object.AddComponent<engine::UiRect>();
    // With both anchors on one point the rectangle does not stretch with its parent, and size is
    // its whole extent. A caller that wants stretching moves anchorMax afterwards, as the layout
    // test does.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.offset = offset;
    rect.size = size;
    return rect;
}

// A canvas one unit a pixel, with a button from (100, 100) to (300, 200).
struct ButtonScene {
    // The body runs after all the member initialisers, so the image and button set here are not
    // overwritten by their nullptr defaults.
    ButtonScene() : engine(Screen({720, 1280})) {
        canvas.AddComponent<engine::Canvas>();
        AddRect(buttonObject, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        image = &buttonObject.AddComponent<engine::UiImage>();
        button = &buttonObject.AddComponent<engine::Button>();
        button->onClick += [this] { ++clicks; };
    }

    // Goes down at the first point, moves through the others, and up at the last.
    void Gesture(const std::vector<Vec2>& path) {
        // Every change gets a frame of its own. The loop begins with the first point again, so
        // even a path of one point is held for a frame before it is let go.
        engine::Input::InjectPointer(path.front(), true);
        engine.Step();
        for (const Vec2& point : path) {
            engine::Input::InjectPointer(point, true);
            engine.Step();
        }
        engine::Input::InjectPointer(path.back(), false);
        engine.Step();
    }
    void Tap(Vec2 point) { Gesture({point}); }

    // Declared ahead of the objects below, which are created in its scene and must not be built
    // before it.
    engine::Engine engine;
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    GameObject& buttonObject = engine.scene().CreateObject("Button", &canvas.transform());
    engine::UiImage* image = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

class ButtonTest : public ::testing::Test, protected ButtonScene {};

// The middle of the button: (100 + 300) / 2 = 200 and (100 + 200) / 2 = 150.
constexpr Vec2 kOver{200, 150};
constexpr Vec2 kElsewhere{500, 600};

TEST_F(ButtonTest, ClicksOnceWhenThePointerGoesUpOverTheButtonItWentDownOn) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        int clicks;
    };
    // Both ends of the gesture have to be over the button, while what happens between them does
    // not count, as the last case shows.
    const Case cases[] = {
        {"down and up over it", {kOver}, 1},
        {"down over it, up elsewhere", {kOver, kElsewhere}, 0},
        {"down elsewhere, up over it", {kElsewhere, kOver}, 0},
        {"off it and back while held", {kOver, kElsewhere, kOver}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is shared by all cases, so the count starts afresh for each.
        clicks = 0;
        Gesture(c.path);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(ButtonTest, ADownAndUpBetweenTwoFramesIsATap) {
    // Both events arrive before a frame runs. If only the pointer's latest position and state were
    // looked at, this tap would be lost.
    engine::Input::InjectPointer(kOver, true);
    engine::Input::InjectPointer(kOver, false);
    engine.Step();
    EXPECT_EQ(clicks, 1);
    // A second frame without input must not repeat the click.
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NeitherThePointerNorPressClicksAButtonThatIsNotInteractable) {
    // The group sits on the canvas, so it reaches the button from above, not from the button's own
    // object.
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    struct Case {
        const char* what;
        std::function<void(bool)> set;  // true: make it non-interactable, false: undo
    };
    const Case cases[] = {
        {"interactable off", [&](bool off) { button->interactable = !off; }},
        {"a group above it not interactable", [&](bool off) { group.interactable = !off; }},
        {"the component disabled", [&](bool off) { button->SetEnabled(!off); }},
        {"its object inactive", [&](bool off) { buttonObject.SetActive(!off); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.set(true);
        EXPECT_FALSE(button->IsInteractable());
        Tap(kOver);
        EXPECT_FALSE(button->Press());
        EXPECT_EQ(clicks, 0);
        c.set(false);
        // Shows that the setting under test was what blocked the button, and that the next case
        // starts from a working one.
        EXPECT_TRUE(button->Press()) << "works again once undone";
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ButtonTest, ButtonThatStopsBeingInteractableWhileHeldDoesNotClick) {
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    engine::Input::InjectPointer(kOver, true);
    engine.Step();
    EXPECT_TRUE(button->isPressed());
    // Changed between the press and the release. Having been interactable at the press is not
    // enough, and the held state must still be cleared.
    group.interactable = false;
    engine::Input::InjectPointer(kOver, false);
    engine.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, PressNeedsTheHitAtItsCentreToReachIt) {
    // Its own icon over the centre leads to the button.
    GameObject& icon = engine.scene().CreateObject("Icon", &buttonObject.transform());
    // Covers (180, 130) to (220, 170), so a hit at the button's centre lands on this child first.
    AddRect(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    icon.AddComponent<engine::UiImage>();
    EXPECT_TRUE(button->Press());

    // Something over one corner leaves the centre free.
    GameObject& corner = engine.scene().CreateObject("Corner", &canvas.transform());
    // Covers (90, 90) to (120, 120), which overlaps the button's corner but not its centre at
    // (200, 150).
    AddRect(corner, {0, 0}, {0, 0}, {90, 90}, {30, 30});
    corner.AddComponent<engine::UiImage>();
    EXPECT_TRUE(button->Press());

    // A popup over its centre takes the press.
    GameObject& popup = engine.scene().CreateObject("Popup", &canvas.transform());
    // Covers (150, 120) to (250, 180), which includes the centre. It is no child of the button, so
    // a hit on it does not lead there.
    AddRect(popup, {0, 0}, {0, 0}, {150, 120}, {100, 60});
    auto& popupImage = popup.AddComponent<engine::UiImage>();
    EXPECT_FALSE(button->Press());
    Tap(kOver);
    // The two clicks are the presses made before the popup appeared; neither the press nor the tap
    // under it added one.
    EXPECT_EQ(clicks, 2);
    // An image that is not a raycast target lets the hit through, though it is still in the same
    // place.
    popupImage.raycastTarget = false;
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ItsStateTintsItsTargetImage) {
    // Three different colours, so each check can tell which state set the tint.
    button->normalColor = {1, 1, 1, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    // The tint is kept apart from this colour. If the button wrote to the colour instead, the red
    // would be lost after the first state change.
    image->color = {1, 0, 0, 1};
    engine.Step();
    EXPECT_EQ(image->tint(), button->normalColor);
    engine::Input::InjectPointer(kOver, true);
    engine.Step();
    EXPECT_EQ(image->tint(), button->pressedColor);
    engine::Input::InjectPointer(kOver, false);
    engine.Step();
    EXPECT_EQ(image->tint(), button->normalColor);
    button->interactable = false;
    engine.Step();
    EXPECT_EQ(image->tint(), button->disabledColor);
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1})) << "the image keeps its own colour";

    // Another target takes the tint from then on.
    GameObject& frame = engine.scene().CreateObject("Frame", &buttonObject.transform());
    AddRect(frame, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto& frameImage = frame.AddComponent<engine::UiImage>();
    button->targetImage = &frameImage;
    button->interactable = true;
    engine.Step();
    EXPECT_EQ(frameImage.tint(), button->normalColor);
    // The former target is left with the last tint it was given, even though the button is
    // interactable again.
    EXPECT_EQ(image->tint(), button->disabledColor);
}

TEST(Button, AClickHandlerMayDestroyOrHideTheButtonAndItsScreen) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> handle;
    };
    const Case cases[] = {
        {"destroys the button", [](ButtonScene& t) { t.engine.scene().Destroy(t.buttonObject); }},
        {"destroys the button component", [](ButtonScene& t) { t.engine.scene().Destroy(*t.button); }},
        {"destroys the whole canvas", [](ButtonScene& t) { t.engine.scene().Destroy(t.canvas); }},
        {"hides the canvas", [](ButtonScene& t) { t.canvas.SetActive(false); }},
        {"disables the button", [](ButtonScene& t) { t.button->SetEnabled(false); }},
    };
    for (bool byScript : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byScript ? " (pressed by a script)" : " (tapped)"));
            // The handlers destroy or hide parts of the scene, so each case needs a new one.
            ButtonScene t;
            // The plain pointer in the scene cannot tell that its component has been destroyed.
            // This reference can be tested first, as the last check of the case does.
            engine::Ref<engine::Button> ref = t.button;
            // Added beside the counting handler from the constructor. A count of one shows that
            // both can run when one of them removes the button.
            t.button->onClick += [&t, &c] { c.handle(t); };
            if (byScript) {
                // Press() still has to report the click, although the button may be gone by the
                // time its handlers return.
                EXPECT_TRUE(t.button->Press());
            } else {
                t.Tap(kOver);
            }
            EXPECT_EQ(t.clicks, 1);
            // The engine must be able to go on running frames after the handler has taken the
            // button or its canvas away.
            t.engine.RunFrames(2);
            t.Tap(kOver);
            EXPECT_EQ(t.clicks, 1) << "gone or switched off: no second click";
            EXPECT_FALSE(ref && ref->Press());
        }
    }
}

TEST(ButtonLayout, AnchoredScreenStaysInsideAnyWindowAndItsButtonStaysPressable) {
    // Two portrait sizes of the same shape and one landscape, so both the scale and the
    // proportions vary.
    for (const Vec2 size : {Vec2{720, 1280}, Vec2{1080, 1920}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        engine::Engine engine(Screen(size));
        GameObject& canvasObject = engine.scene().CreateObject("Canvas");
        const auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        GameObject& panel = engine.scene().CreateObject("Panel", &canvasObject.transform());
        auto& panelRect = AddRect(panel, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Anchors in opposite corners with a size of zero make the panel span its whole parent, so
        // what is anchored to it follows the window's edges.
        panelRect.anchorMax = {1, 1};
        panel.AddComponent<engine::UiImage>().color = {0, 0, 0, 0.5f};
        GameObject& play = engine.scene().CreateObject("Play", &panel.transform());
        // The y axis points down, so an anchor of 1 is the bottom edge and the offset of -40 lifts
        // the button above it.
        const auto& playRect = AddRect(play, {0.5f, 1}, {0.5f, 1}, {0, -40}, {300, 100});
        play.AddComponent<engine::UiImage>();
        auto& button = play.AddComponent<engine::Button>();
        int clicks = 0;
        button.onClick += [&clicks] { ++clicks; };
        GameObject& badge = engine.scene().CreateObject("Badge", &panel.transform());
        // Anchor and pivot are both the top right corner, and the offset moves the badge 20 units
        // inwards on each axis.
        const auto& badgeRect = AddRect(badge, {1, 0}, {1, 0}, {-20, 20}, {80, 80});
        badge.AddComponent<engine::UiImage>();
        engine.Step();

        // Offsets and sizes are in canvas units, and this factor turns them into pixels. At
        // 720x1280 it is 1, so the button spans y 1140 to 1240 and the badge 20 to 100.
        const float scale = canvas.ScaleFor(size);
        const engine::ScreenRect r = playRect.Rect(size);
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_LE(r.max.x, size.x);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_NEAR((r.min.x + r.max.x) * 0.5f, size.x * 0.5f, 1e-3f) << "centred";
        EXPECT_NEAR(r.max.y, size.y - 40.0f * scale, 1e-3f) << "its margin above the bottom edge";
        const engine::ScreenRect b = badgeRect.Rect(size);
        EXPECT_NEAR(b.max.x, size.x - 20.0f * scale, 1e-3f);
        EXPECT_NEAR(b.min.y, 20.0f * scale, 1e-3f);
        EXPECT_LT(b.max.y, r.min.y) << "the badge stays clear of the button";

        EXPECT_TRUE(button.Press());
        // Down and up at the button's centre within one frame count as a tap. With the press just
        // before, that makes two clicks.
        engine::Input::InjectPointer((r.min + r.max) * 0.5f, true);
        engine::Input::InjectPointer((r.min + r.max) * 0.5f, false);
        engine.Step();
        EXPECT_EQ(clicks, 2);
    }
}

}  // namespace
