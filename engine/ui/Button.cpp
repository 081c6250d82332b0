/*
 * Turns a pointer press and release, or a scripted press, into a click event and keeps an image's
 * tint in step with the state. The pointer path goes through `pressed_`, set on the way down and
 * consumed on the way up; `Press` leaves that flag alone and raycasts instead. Both end in
 * `onClick.Raise()` as their last use of the object.
 */
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !destroyPending() && GroupsAllowInteraction(gameObject());
}

bool Button::Press() {
    Engine* engine = Engine::CurrentOrNull();
    const UiRect* rect = GetComponent<UiRect>();
    if (!engine || !rect || !IsInteractable()) return false;
    // Comes before the rect is measured, so the centre and the raycast work from the same layout.
    engine->Get<UiEventSystem>().UpdateLayouts(*engine);
    const Vec2 screen = engine->platform().ScreenSize();
    const ScreenRect area = rect->Rect(screen);
    const Vec2 centre = (area.min + area.max) * 0.5f;
    if (ResolvePointerTarget(UiRaycast(engine->scene(), centre, screen)) != this) return false;
    onClick.Raise();  // a handler may destroy or deactivate this button: nothing is touched after it
    return true;
}

void Button::OnPointerDown(Vec2, Vec2) {
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(bool over) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyTint();
    if (wasPressed && over && IsInteractable()) onClick.Raise();  // nothing is touched after it
}

void Button::OnEnable() { ApplyTint(); }

// `interactable`, the colours and the canvas groups can change without any call here, so the tint
// is checked again each frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
    pressed_ = false;
    // A button switched off on a screen still shown looks it.
    if (gameObject().activeInHierarchy()) ApplyTint(disabledColor);
}

UiImage* Button::Target() const { return targetImage.id() ? targetImage.get() : GetComponent<UiImage>(); }

void Button::ApplyTint(const Color& tint) const {
    UiImage* image = Target();
    // Setting an equal tint is skipped, which keeps the check in `LateUpdate` from writing to the
    // image each frame.
    if (image && !(image->tint() == tint)) image->SetTint(tint);
}

void Button::ApplyTint() const { ApplyTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor); }

}  // namespace engine
