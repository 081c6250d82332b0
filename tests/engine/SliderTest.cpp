/*
 * Drives a slider through its setters, through direct writes to its value and through injected
 * pointer input, and checks the value, the fill and handle anchors and the notifications. The
 * fixture builds the canvas, slider, fill and handle on a headless platform and records each
 * notified value in a list. SetValue takes effect at once, while direct writes and pointer input
 * are checked after an engine step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"

namespace {

using engine::GameObject;
using engine::SliderDirection;
using engine::Vec2;

// Anchors at both ends of the parent with no extra size make the rect match its parent. The slider
// then shows its value by moving these anchors.
engine::UiRect& Stretched(GameObject& object) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.anchorMin = Vec2{0.0f};
    rect.anchorMax = Vec2{1.0f};
    rect.size = Vec2{0.0f};
    return rect;
}

// A slider from (100, 100) to (500, 140) on a canvas one unit a pixel, with a
// fill stretched over it and a handle.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() : engine(Options()) {
        canvas.AddComponent<engine::Canvas>();
        auto& rect = sliderObject.AddComponent<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.0f};
        rect.offset = {100, 100};
        rect.size = {400, 40};
        sliderObject.AddComponent<engine::UiImage>();
        fill = &Stretched(fillObject);
        fillObject.AddComponent<engine::UiImage>();
        handle = &handleObject.AddComponent<engine::UiRect>();
        handle->size = {20, 20};
        handleObject.AddComponent<engine::UiImage>();
        slider = &sliderObject.AddComponent<engine::Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // Records the values as notified, after clamping and rounding, so tests can check their
        // order and number as well.
        slider->onValueChanged += [this](float v) { changes.push_back(v); };
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        // The same size is passed to Rect in the tests below; the two must agree for the pixel
        // positions to hold.
        options.platform = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, false, Vec2{720, 1280});
        return options;
    }

    // Comes first because members are initialised in the order they are declared: the objects
    // below are created in this engine's scene, each parent before its children.
    engine::Engine engine;
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    GameObject& sliderObject = engine.scene().CreateObject("Slider", &canvas.transform());
    GameObject& fillObject = engine.scene().CreateObject("Fill", &sliderObject.transform());
    GameObject& handleObject = engine.scene().CreateObject("Handle", &sliderObject.transform());
    engine::UiRect* fill = nullptr;
    engine::UiRect* handle = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
    slider->minValue = 2.0f;
    slider->maxValue = 10.0f;
    struct Case {
        bool whole;
        float set, expected;
    };
    // The order counts: each expected value differs from the one before, so each case adds exactly
    // one entry to the list of changes.
    const Case cases[] = {
        {false, 5.5f, 5.5f}, {false, -3.0f, 2.0f}, {false, 42.0f, 10.0f},
        {true, 5.4f, 5.0f},  {true, 5.6f, 6.0f},   {true, 99.0f, 10.0f},
    };
    for (const Case& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value, c.expected) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{5.5f, 2.0f, 10.0f, 5.0f, 6.0f, 10.0f}));

    changes.clear();
    // The last case left the slider at 10 with whole numbers on, so neither call changes anything.
    slider->SetValue(10.0f);
    slider->SetValue(123.0f);  // clamps to the same value
    EXPECT_TRUE(changes.empty());
    slider->SetValueWithoutNotify(4.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->value, 4.0f);
    // The share of the range: (4 - 2) / (10 - 2) = 0.25.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEachDirection) {
    struct Case {
        SliderDirection direction;
        Vec2 fillMin, fillMax;
        int axis;
        float handleAt;
    };
    // Y grows downwards, so top to bottom fills from 0. The two reversed directions fill from the
    // far end, and their handle sits at 1 - 0.25 = 0.75.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}, 0, 0.25f},
        {SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}, 0, 0.75f},
        {SliderDirection::TopToBottom, {0, 0}, {1, 0.25f}, 1, 0.25f},
        {SliderDirection::BottomToTop, {0, 0.75f}, {1, 1}, 1, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->direction = c.direction;
        // Resets both axes, or an anchor moved by the case before would upset the check across the
        // direction.
        handle->anchorMin = handle->anchorMax = Vec2{0.5f};
        // From the second case on the value is already 0.25, so SetValue has to place the fill and
        // handle even when the value stays the same.
        slider->SetValue(0.25f);
        EXPECT_EQ(fill->anchorMin, c.fillMin);
        EXPECT_EQ(fill->anchorMax, c.fillMax);
        EXPECT_FLOAT_EQ(handle->anchorMin[c.axis], c.handleAt);
        EXPECT_FLOAT_EQ(handle->anchorMax[c.axis], c.handleAt);
        EXPECT_FLOAT_EQ(handle->anchorMin[1 - c.axis], 0.5f) << "across it the handle stays where it was put";
    }
}

TEST_F(SliderTest, TheFillIsRightFromTheFirstFrame) {
    // Written past SetValue on purpose: the step itself has to bring the fill in line, and without
    // a notification.
    slider->value = 0.6f;
    slider->direction = SliderDirection::LeftToRight;
    engine.Step();
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.6f);
    EXPECT_NEAR(fill->Rect({720, 1280}).max.x, 100.0f + 0.6f * 400.0f, 1e-3f);
    EXPECT_TRUE(changes.empty()) << "showing the start value is no change";
    slider->value = 0.1f;  // written directly, as content or a tween would
    engine.Step();
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.1f);
}

// Position turns into value along the rect from x = 100 to 500: 200 gives (200 - 100) / 400 =
// 0.25, so 25 of 100. Each pointer change gets its own step, so press, drag and release arrive in
// separate frames.
TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongItsRect) {
    slider->minValue = 0.0f;
    slider->maxValue = 100.0f;
    engine.Step();
    engine::Input::InjectPointer({200, 120}, true);  // a quarter of the way along
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value, 25.0f);
    // At y = 300 the pointer is well below the slider, which ends at 140, yet the drag goes on
    // until release.
    engine::Input::InjectPointer({400, 300}, true);  // dragged off it, still held
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value, 75.0f);
    // Past the right end the value stops at the maximum.
    engine::Input::InjectPointer({900, 300}, true);
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value, 100.0f);
    engine::Input::InjectPointer({900, 300}, false);
    engine.Step();
    // At the maximum the handle is centred on x = 500, so its 20 pixels start at 490.
    const engine::ScreenRect onHandle = handle->Rect({720, 1280});
    EXPECT_NEAR(onHandle.min.x, 490.0f, 1e-3f);
    engine::Input::InjectPointer({495, 120}, true);  // the handle leads to its slider
    engine.Step();
    // A press on the handle is measured along the slider's rect, not the handle's: (495 - 100) /
    // 400 = 0.9875.
    EXPECT_FLOAT_EQ(slider->value, 98.75f);
    engine::Input::InjectPointer({495, 120}, false);
    engine.Step();
    // Four entries for four new values: the releases and the handle's move added none.
    EXPECT_EQ(changes, (std::vector<float>{25.0f, 75.0f, 100.0f, 98.75f}));

    slider->direction = SliderDirection::RightToLeft;
    engine::Input::InjectPointer({200, 120}, true);
    engine.Step();
    // The same point as the first press now counts from the right: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(slider->value, 75.0f);
    engine::Input::InjectPointer({200, 120}, false);
    engine.Step();

    slider->interactable = false;
    // In this direction x = 500 stands for the minimum, so a press that counted would show as 0
    // rather than 75.
    engine::Input::InjectPointer({500, 120}, true);
    engine.Step();
    engine::Input::InjectPointer({500, 120}, false);
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value, 75.0f) << "not interactable";
}

}  // namespace
