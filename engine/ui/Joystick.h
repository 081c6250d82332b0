#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// An on-screen stick on the zone its object's rect covers (give the zone an
// image, however see-through, so presses find it). A press in the zone brings
// the base (`baseRect`, a child of the zone) to where it landed; dragging moves
// the knob (`knobRect`, a child of the base) up to `radius` canvas units from
// there. Letting go springs the knob back over `springBackTime`, then the base
// goes back to where it rests, or hides with `hideWhenReleased`. While held it
// drives the stick that Input::Joystick() reports.
class Joystick : public Component, public UiPointerTarget {
public:
    Ref<UiRect> baseRect;
    Ref<UiRect> knobRect;
    float radius = 100.0f;          // canvas units of the zone
    float deadZone = 0.1f;          // share of the radius that still reads as centred
    float springBackTime = 0.1f;    // seconds, unscaled; 0 snaps back
    bool hideWhenReleased = false;  // hide the base at rest instead of showing it at its resting place
    bool interactable = true;

    // x right, y up (against the screen's y), inside the unit circle; zero when not held.
    Vec2 value() const { return value_; }
    bool isHeld() const { return held_; }

    bool IsInteractable() const override;
    void OnPointerDown(Vec2 point, Vec2 screen) override;
    void OnPointerDrag(Vec2 point, Vec2 screen) override;
    void OnPointerUp(bool over) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Place {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, offset{0.0f};
    };

    void KeepRestingPlace();
    void Follow(Vec2 point, Vec2 screen);
    void Release();
    void SetKnob(Vec2 offset);
    void Rest();

    bool held_ = false;
    Vec2 value_{0.0f};
    Vec2 pressShare_{0.0f};  // where the press landed, as shares of the zone
    Vec2 knob_{0.0f};        // the knob's offset from the base's centre, in the base's units
    Vec2 springFrom_{0.0f};
    float springLeft_ = -1.0f;  // seconds of the spring back to go; below zero: not springing
    bool restKept_ = false;
    Place rest_;
};
ENGINE_COMPONENT(Joystick, baseRect, knobRect, radius, deadZone, springBackTime, hideWhenReleased, interactable)

}  // namespace engine
