/*
 * Keeps a number inside a range and mirrors it into the anchors of a fill and a handle rect.
 * Presses and drags become a position from 0 to 1 along the slider's own rect, then a value, and
 * end in Set, which stores it, moves the visuals and only then notifies. LateUpdate compares the
 * fields with the last shown snapshot and takes the same path without notifying when they differ.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

bool Horizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

// Grows towards the left or the bottom, against the screen's axes.
bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
}

}  // namespace

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    // An empty or NaN range reads as 0 instead of dividing by it. A reversed range works because
    // the signs cancel: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    if (!(std::abs(range) > 1e-6f)) return 0.0f;
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return;
    Set(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f), true);
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !destroyPending() && GroupsAllowInteraction(gameObject());
}

void Slider::OnPointerDown(Vec2 point, Vec2 screen) { SetFromPointer(point, screen); }

void Slider::OnPointerDrag(Vec2 point, Vec2 screen) { SetFromPointer(point, screen); }

void Slider::Start() { SetValueWithoutNotify(value); }

void Slider::LateUpdate() {
    if (!(Current() == shown_)) SetValueWithoutNotify(value);
}

void Slider::Set(float next, bool notify) {
    if (std::isnan(next)) return;
    // std::clamp needs its low bound first, so the limits are ordered here for a reversed range.
    next = std::clamp(next, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) next = std::round(next);
    const bool changed = next != value;
    value = next;
    // Runs even when the value is unchanged, since the range or direction may have moved the
    // anchors.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value);  // a handler may destroy this slider
}

void Slider::UpdateVisuals() {
    shown_ = Current();
    const float t = NormalizedValue();
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    if (UiRect* fill = fillRect.get()) {
        // Both axes are reset, so a change of direction leaves no partial fill on the old axis.
        fill->anchorMin = Vec2{0.0f};
        fill->anchorMax = Vec2{1.0f};
        if (reversed) {
            fill->anchorMin[axis] = 1.0f - t;
        } else {
            fill->anchorMax[axis] = t;
        }
    }
    if (UiRect* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(Vec2 point, Vec2 screen) {
    const UiRect* rect = GetComponent<UiRect>();
    if (!rect || !IsInteractable()) return;
    const ScreenRect area = rect->Rect(screen);
    const int axis = Horizontal(direction) ? 0 : 1;
    const float length = area.size()[axis];
    if (!(length > 0.0f)) return;
    // On a rect from 100 to 300, a press at 150 gives 0.25, or 0.75 once reversed.
    const float along = std::clamp((point[axis] - area.min[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - along : along);
}

}  // namespace engine
