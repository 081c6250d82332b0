/*
 * Finds what lies under the pointer and delivers presses, drags and releases to it. A raycast
 * visits canvases in drawing order and keeps the last hit; the nearest pointer target on or above
 * that object receives the press. That widget is remembered until the release, so drags reach it
 * even when the pointer has left it. Input handling rebuilds changed layouts before testing hits,
 * and the late update and render steps rebuild them again.
 */
#include "engine/ui/UiEvents.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

bool IsRaycastTarget(const GameObject& object) {
    if (const UiImage* image = object.GetComponent<UiImage>(); image && image->enabled() && image->raycastTarget) {
        return true;
    }
    const UiText* text = object.GetComponent<UiText>();
    return text && text->enabled() && text->raycastTarget;
}

bool BlocksRaycasts(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled() && !group->blocksRaycasts) return false;
    }
    return true;
}

// Depth first, in drawing order: the last hit is the topmost.
void Raycast(GameObject& object, Vec2 point, Vec2 screen, GameObject*& top) {
    // Returning here skips the whole subtree, so a group that lets presses through does so for its
    // descendants too.
    if (!object.activeInHierarchy() || !BlocksRaycasts(object)) return;
    if (const UiRect* rect = object.GetComponent<UiRect>(); rect && IsRaycastTarget(object)) {
        const ScreenRect area = rect->Rect(screen);
        // Contains counts the edges, so an unplaced rect, all zeros, would take a press at the
        // window's corner without the size checks.
        if (area.size().x > 0.0f && area.size().y > 0.0f && area.Contains(point)) top = &object;
    }
    for (Transform* child : object.transform().children()) Raycast(child->gameObject(), point, screen, top);
}

}  // namespace

GameObject* UiRaycast(const Scene& scene, Vec2 screenPoint, Vec2 screenSize) {
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return nullptr;
    GameObject* top = nullptr;
    for (const Canvas* canvas : CanvasesInDrawOrder(scene)) Raycast(canvas->gameObject(), screenPoint, screenSize, top);
    return top;
}

bool GroupsAllowInteraction(const GameObject& object) {
    // Starts at the object itself and goes to the root; one enabled group that forbids interaction
    // is enough, whatever groups nearer the object say.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

UiPointerTarget* ResolvePointerTarget(GameObject* hit) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (!component->enabled() || component->destroyPending()) continue;
            // Returned even when it is not interactable, so a blocked widget swallows the press
            // instead of passing it to a target above it.
            if (auto* target = dynamic_cast<UiPointerTarget*>(component.get())) return target;
        }
    }
    return nullptr;
}

void UiEventSystem::OnInput(Engine& engine) {
    const PointerState pointer = engine.input().pointer;
    // An idle pointer costs no layout work or raycast; holding_ lets drag frames through, which
    // have neither edge.
    if (!pointer.pressed && !pointer.released && !holding_) return;
    UpdateLayouts(engine);  // presses land where the widgets are drawn
    const Vec2 screen = engine.platform().ScreenSize();
    // A press from an earlier frame ends first; a press and release within
    // one frame is a tap.
    if (pointer.released && holding_) PointerUp(engine, pointer.position, screen);
    if (pointer.pressed) {
        PointerDown(engine, pointer.position, screen);
        if (!pointer.down) PointerUp(engine, pointer.position, screen);
    } else if (pointer.down && holding_) {
        if (auto* held = dynamic_cast<UiPointerTarget*>(pressed_.get())) held->OnPointerDrag(pointer.position, screen);
    }
    // Follows the pointer even when the press hit no widget, so PointerUp can run with nothing in
    // pressed_.
    holding_ = pointer.down;
}

void UiEventSystem::PointerDown(Engine& engine, Vec2 point, Vec2 screen) {
    pressed_.reset();
    UiPointerTarget* target = ResolvePointerTarget(UiRaycast(engine.scene(), point, screen));
    if (!target || !target->IsInteractable()) return;
    // Stored before the callback, which may destroy the widget or this system's other targets. The
    // cast crosses from the pointer interface to the component that Ref holds.
    pressed_ = dynamic_cast<Component*>(target);
    target->OnPointerDown(point, screen);  // may destroy anything; nothing is touched after it
}

void UiEventSystem::PointerUp(Engine& engine, Vec2 point, Vec2 screen) {
    auto* held = dynamic_cast<UiPointerTarget*>(pressed_.get());
    // Cleared before the callback, so the handler already sees no widget held.
    pressed_.reset();
    if (!held) return;
    // The raycast runs again at the release point: dragging off a button and letting go there
    // passes false.
    held->OnPointerUp(ResolvePointerTarget(UiRaycast(engine.scene(), point, screen)) == held);
}

void UiEventSystem::OnLateUpdate(Engine& engine) { UpdateLayouts(engine); }

// Again after the end of the frame: destroyed children and newly loaded scenes.
void UiEventSystem::OnRender(Engine& engine) { UpdateLayouts(engine); }

void UiEventSystem::UpdateLayouts(Engine& engine) { layouts_.RebuildDirty(engine.platform().ScreenSize()); }

}  // namespace engine
