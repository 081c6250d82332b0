/*
 * Keeps a counter's text, visibility and add button in step with ResourcesManager through its
 * currency event. Start sets the icons and then calls the change handler by hand, so an amount
 * shows before anything has changed. The subscription lasts while the component is enabled.
 */
#include "game/ui/UIResource.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/RoutineHost.h"
#include "game/core/TolvarTools.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/UITools.h"
#include "game/ui/HudVisibility.h"

using TolvarLibrary::Core::RoutineHost;
using TolvarLibrary::Core::TolvarTools;

void UIResource::OnEnable() {
    ResourcesManager::OnCurrencyChange += engine::Bind(this, &UIResource::HandleCurrencyChange);
}

void UIResource::OnDisable() {
    ResourcesManager::OnCurrencyChange -= engine::Bind(this, &UIResource::HandleCurrencyChange);
}

void UIResource::Start() {
    if (resourceIcon) resourceIcon->sprite = ResourcesManager::GetIcon(resourceType);
    if (ResourcesManager::HasCustomAddBtn(resourceType)) {
        if (engine::Button* add = ButtonAdd.get()) {
            if (auto* image = add->GetComponent<engine::UiImage>())
                image->sprite = ResourcesManager::GetAddBtn(resourceType);
        }
    }
    HandleCurrencyChange(resourceType);
}

bool UIResource::IsShown() const {
    if (!gameObject().activeInHierarchy()) return false;
    // A counter hidden by its canvas group can still be active, so the alpha is tested too; with
    // no group it counts as shown.
    const auto* group = GetComponent<engine::CanvasGroup>();
    return !group || group->alpha > 0.0f;
}

void UIResource::HandleCurrencyChange(ResourceType type) {
    if (type == resourceType) {
        const float amount = ResourcesManager::AvailableAmount(type);
        if (resourceText) resourceText->text = UITools::ConvertValue(amount, "F2", "F0");
        // isInit is still false during the first update, so the opening amount appears without a
        // bounce.
        if (hasBounce && isInit) BounceText();
        if (hideIfNull) SetCounterShown(amount > 0.0f);
    }
    // This stands outside the type test: a change of another resource also sets the add button's
    // visibility again.
    if (engine::Button* add = ButtonAdd.get()) add->gameObject().SetActive(!forceHideAddButton);
    isInit = true;
}

void UIResource::BounceText() {
    engine::UiText* text = resourceText.get();
    if (!text) return;
    // A bounce still running gives way to the new one, which starts from rest.
    RoutineHost::StopOne(bounce);
    engine::Transform& scaled = text->transform();
    scaled.SetLocalScale(engine::Vec3(1.0f));
    // The text may be destroyed before the bounce ends, so the callback holds a Ref and looks
    // again.
    const engine::Ref<engine::GameObject> target = &text->gameObject();
    // With a bounceScale of 1.4 the text peaks at 1.4 times its rest size, then returns to 1 over
    // bounceDuration.
    bounce = TolvarTools::Bounce(scaled, scaled.localScale() * bounceScale, 0.0f, bounceDuration, 0.0f, {}, [target] {
        if (engine::GameObject* object = target.get()) object->transform().SetLocalScale(engine::Vec3(1.0f));
    });
}

void UIResource::SetCounterShown(bool shown) {
    SetHudVisible(FindOrAddCanvasGroup(gameObject()), shown);
    engine::LayoutElement* element = GetComponent<engine::LayoutElement>();
    if (!element) element = &gameObject().AddComponent<engine::LayoutElement>();
    // ignoreLayout is the opposite of shown: when it already matches, nothing moves and the
    // rebuild is spared.
    if (element->ignoreLayout == !shown) return;
    element->ignoreLayout = !shown;
    if (auto* rect = GetComponent<engine::UiRect>()) engine::LayoutRebuilder::MarkForRebuild(*rect);
}
