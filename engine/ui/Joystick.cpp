/*
 * Turns a press and drag on a zone into a stick vector for the engine's input and moves the base
 * and knob to match. `OnPointerDown` sets `held_` and the press centre, and `Follow` then computes
 * value and knob on each move. `Release` clears the value and starts a spring that `Update` runs
 * down until `Rest` puts the graphics back. `held_` and `springLeft_` together carry the state:
 * held, springing or at rest.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/JoystickSources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

void FeedInput(std::optional<Vec2> stick) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->input().joystick.onScreen = stick;
}

// Guards the divisions by sizes and scales below; a NaN fails it as well.
bool Positive(Vec2 v) { return v.x > 0.0f && v.y > 0.0f; }

}  // namespace

bool Joystick::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !destroyPending() && GroupsAllowInteraction(gameObject());
}

void Joystick::OnPointerDown(Vec2 point, Vec2 screen) {
    const UiRect* zone = GetComponent<UiRect>();
    if (!zone || !IsInteractable()) return;
    const ScreenRect area = zone->Rect(screen);
    if (!Positive(area.size())) return;
    // Has to come before the anchors are overwritten below, or the pressed spot would be saved as
    // the resting place.
    KeepRestingPlace();
    held_ = true;
    springLeft_ = -1.0f;
    // Kept as a share rather than a point, so the centre stays in proportion if the zone changes
    // size or place during the drag.
    pressShare_ = (point - area.min) / area.size();
    if (UiRect* base = baseRect.get()) {
        base->gameObject().SetActive(true);
        base->anchorMin = base->anchorMax = pressShare_;
        base->offset = Vec2{0.0f};
    }
    Follow(point, screen);
}

void Joystick::OnPointerDrag(Vec2 point, Vec2 screen) {
    if (held_ && IsInteractable()) Follow(point, screen);
}

void Joystick::OnPointerUp(bool) { Release(); }

void Joystick::Start() {
    KeepRestingPlace();
    // A press may have come before `Start`; resting now would pull the base from under it.
    if (held_) return;
    Rest();
    if (UiRect* base = baseRect.get(); base && hideWhenReleased) base->gameObject().SetActive(false);
}

void Joystick::Update() {
    if (held_) return;
    if (springLeft_ >= 0.0f) {
        springLeft_ -= Time::UnscaledDelta();
        if (springLeft_ > 0.0f && springBackTime > 0.0f) {
            // Moves in a straight line to zero: with 0.1 s in all and 0.025 s left, the knob is at
            // a quarter of where it was let go.
            SetKnob(springFrom_ * (springLeft_ / springBackTime));
        } else {
            Rest();
        }
    }
    // Hidden here rather than as it stops, which may be in the middle of its screen closing.
    if (UiRect* base = baseRect.get(); base && hideWhenReleased && springLeft_ < 0.0f && base->gameObject().activeSelf()) {
        base->gameObject().SetActive(false);
    }
}

void Joystick::OnDisable() {
    // The order matters: `Release` starts the spring, and `Rest` then ends it at once, as `Update`
    // cannot be relied on to finish it while disabled.
    Release();
    Rest();
}

void Joystick::KeepRestingPlace() {
    // Saved once, so a later press does not take a moved base for the resting place.
    if (restKept_) return;
    if (const UiRect* base = baseRect.get()) {
        rest_ = {base->anchorMin, base->anchorMax, base->offset};
        restKept_ = true;
    }
}

void Joystick::Follow(Vec2 point, Vec2 screen) {
    const UiRect* zone = GetComponent<UiRect>();
    if (!zone) return;
    const ScreenRect area = zone->Rect(screen);
    const Vec2 zoneScale = zone->PixelScale(screen);  // pixels per canvas unit inside the zone
    if (!Positive(area.size()) || !Positive(zoneScale)) return;
    const Vec2 centre = area.min + pressShare_ * area.size();
    Vec2 pull = (point - centre) / zoneScale;  // canvas units, y down
    const float length = glm::length(pull);
    // A zero, negative or NaN radius, or a pull that is not finite, leaves the stick centred. A
    // longer pull keeps its direction: (0, 200) with radius 100 becomes (0, 100), a reach of (0,
    // 1), and y is flipped to -1 for the value.
    if (!std::isfinite(length) || !(radius > 0.0f)) pull = Vec2{0.0f};
    else if (length > radius) pull *= radius / length;
    const Vec2 reach = radius > 0.0f ? pull / radius : Vec2{0.0f};
    value_ = PastDeadZone(Vec2{reach.x, -reach.y}, deadZone);
    FeedInput(value_);
    if (const UiRect* base = baseRect.get()) {
        const Vec2 baseScale = base->PixelScale(screen);
        // The base may be scaled differently from the zone, so the pull goes through pixels: 50
        // units at 2 pixels each are 100 units at 1 pixel each.
        SetKnob(Positive(baseScale) ? pull * zoneScale / baseScale : pull);
    } else {
        SetKnob(pull);
    }
}

void Joystick::Release() {
    // Without this, disabling a stick that nobody holds would clear the shared on-screen input.
    if (!held_) return;
    held_ = false;
    value_ = Vec2{0.0f};
    FeedInput(std::nullopt);
    springFrom_ = knob_;
    // Zero still counts as springing, so with no spring time the next `Update` goes straight to
    // `Rest`.
    springLeft_ = springBackTime > 0.0f ? springBackTime : 0.0f;
}

void Joystick::SetKnob(Vec2 offset) {
    knob_ = offset;
    if (UiRect* knob = knobRect.get()) knob->offset = offset;
}

void Joystick::Rest() {
    springLeft_ = -1.0f;
    SetKnob(Vec2{0.0f});
    if (UiRect* base = baseRect.get(); base && restKept_) {
        base->anchorMin = rest_.anchorMin;
        base->anchorMax = rest_.anchorMax;
        base->offset = rest_.offset;
    }
}

}  // namespace engine
