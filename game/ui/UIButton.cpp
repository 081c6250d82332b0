/*
 * Turns pointer input and scripted taps into press, click and release events, with an optional
 * scale effect. On a release over the button, Click runs before Up, so the scale that Click sets
 * is put back. Handlers may destroy the button, so Press and OnPointerUp hold a Ref to it and test
 * that before going on.
 */
#include "game/ui/UIButton.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Ui.h"

namespace {

// Whether a finger at the centre of the button would reach it.
bool ReachableAtItsCentre(UIButton& button) {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const auto* rect = button.GetComponent<engine::UiRect>();
    if (!engine || !rect) return false;
    // Layouts must be current before the rectangle and the raycast are read.
    engine->Get<engine::UiEventSystem>().UpdateLayouts(*engine);
    const engine::Vec2 screen = engine->platform().ScreenSize();
    const engine::ScreenRect area = rect->Rect(screen);
    // Corners (100, 200) and (300, 260) give the centre (200, 230).
    const engine::Vec2 centre = (area.min + area.max) * 0.5f;
    return engine::ResolvePointerTarget(engine::UiRaycast(engine->scene(), centre, screen)) == &button;
}

}  // namespace

void UIButton::Awake() {
    if (scaleFx) initialScale = transform().localScale();
}

void UIButton::OnEnable() {
    // A button disabled while held would otherwise come back still scaled.
    if (scaleFx) transform().SetLocalScale(initialScale);
}

void UIButton::Down() {
    if (!interactable) return;
    // Scales from the stored rest scale, so at a ratio of 0.9 Down and then Click give 0.9, not
    // 0.81.
    if (scaleFx) transform().SetLocalScale(initialScale * scaleRatio);
    OnMouseDown(*this);
}

void UIButton::Up() {
    if (!interactable) return;
    if (scaleFx) transform().SetLocalScale(initialScale);
    OnMouseUp(*this);
}

void UIButton::Click() {
    if (!interactable) return;
    if (scaleFx) transform().SetLocalScale(initialScale * scaleRatio);
    OnMouseClick(*this);
}

bool UIButton::Press() {
    if (!IsInteractable() || !ReachableAtItsCentre(*this)) return false;
    // A handler may switch the button off or destroy it: each step checks again.
    const engine::Ref<UIButton> self = this;
    Down();
    if (self && self->IsInteractable()) self->Click();
    if (self && self->isActiveAndEnabled()) self->Up();
    return true;
}

bool UIButton::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !destroyPending() && engine::GroupsAllowInteraction(gameObject());
}

void UIButton::OnPointerDown(engine::Vec2, engine::Vec2) { Down(); }

void UIButton::OnPointerUp(bool over) {
    const engine::Ref<UIButton> self = this;
    if (over && IsInteractable()) Click();
    // Released off the button, it skips the click but still goes through its release.
    if (self && self->isActiveAndEnabled()) self->Up();
}
