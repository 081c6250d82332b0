#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/runtime/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/UiEvents.h"

// A pressable image that tells of its press, release and click, and with
// `scaleFx` shrinks (or grows) by `scaleRatio` while it is held. Needs an
// image on its object for the pointer to find it.
class UIButton : public engine::Component, public engine::Pressable, public engine::UiPointerTarget {
public:
    engine::Event<UIButton&> OnMouseClick;
    engine::Event<UIButton&> OnMouseDown;
    engine::Event<UIButton&> OnMouseUp;

    // Set by the content files.
    bool interactable = true;
    bool useButtonEffects = false;
    bool scaleFx = false;
    float scaleRatio = 0.9f;

    // Each does nothing unless `interactable`.
    void Down();
    void Up();
    void Click();

    // A whole tap from a script: press, click, release.
    bool Press() override;

    bool IsInteractable() const override;
    void OnPointerDown(engine::Vec2 point, engine::Vec2 screen) override;
    void OnPointerDrag(engine::Vec2, engine::Vec2) override {}
    // Let go over the button, it clicks before it is released, so it ends at rest.
    void OnPointerUp(bool over) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Vec3 initialScale{1.0f};
};
ENGINE_COMPONENT(UIButton, interactable, useButtonEffects, scaleFx, scaleRatio)
