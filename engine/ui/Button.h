#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/runtime/Input.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// Raises `onClick` when the pointer goes down and up again over it, or when a
// script presses it; either way only when it is interactable and nothing else
// lies on top of it. Its state tints `targetImage` (by default the image on
// its own object).
class Button : public Component, public Pressable, public UiPointerTarget {
public:
    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<UiImage> targetImage;
    Event<> onClick;

    // Enabled, on an active object, `interactable`, and no canvas group on or above it says otherwise.
    bool IsInteractable() const override;
    // Clicks when a press at the centre of its rect would reach it; returns whether it clicked.
    bool Press() override;
    // The pointer holds it down.
    bool isPressed() const { return pressed_; }

    void OnPointerDown(Vec2 point, Vec2 screen) override;
    void OnPointerDrag(Vec2, Vec2) override {}
    void OnPointerUp(bool over) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    UiImage* Target() const;
    void ApplyTint(const Color& tint) const;
    void ApplyTint() const;

    bool pressed_ = false;
};
ENGINE_COMPONENT(Button, interactable, normalColor, pressedColor, disabledColor, targetImage)

}  // namespace engine
