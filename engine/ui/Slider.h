#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// Which way the value grows; y runs down the screen.
enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };
ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, TopToBottom, BottomToTop)

// A value between `minValue` and `maxValue`, shown by `fillRect` (anchored over
// the filled part of its parent) and `handleRect` (anchored at the value's
// point), and set by pressing or dragging along the slider's own rect.
class Slider : public Component, public UiPointerTarget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    bool interactable = true;
    Event<float> onValueChanged;

    // Clamped to the range (and rounded with `wholeNumbers`); raises
    // onValueChanged when the value changed.
    void SetValue(float next) { Set(next, true); }
    void SetValueWithoutNotify(float next) { Set(next, false); }
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool IsInteractable() const override;
    void OnPointerDown(Vec2 point, Vec2 screen) override;
    void OnPointerDrag(Vec2 point, Vec2 screen) override;
    void OnPointerUp(bool) override {}

protected:
    void Start() override;
    // Catches values, ranges and directions written to the fields directly.
    void LateUpdate() override;

private:
    struct Shown {
        float value, minValue, maxValue;
        SliderDirection direction;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void Set(float next, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 point, Vec2 screen);
    Shown Current() const { return {value, minValue, maxValue, direction}; }

    Shown shown_{};
};
ENGINE_COMPONENT(Slider, minValue, maxValue, value, wholeNumbers, direction, fillRect, handleRect, interactable)

}  // namespace engine
