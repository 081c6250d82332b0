#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/economy/ResourceType.h"

// A counter of one resource: its icon and amount, bouncing when the amount
// changes, and an add button beside it.
class UIResource : public engine::Component {
public:
    ResourceType resourceType = ResourceType::Coins;

    // Set by the content files.
    engine::Ref<engine::UiText> resourceText;
    engine::Ref<engine::UiImage> resourceIcon;
    engine::Ref<engine::Button> ButtonAdd;
    bool hasBounce = true;
    bool hideIfNull = false;  // hidden, and out of its layout, while the amount is 0
    bool forceHideAddButton = false;
    float bounceScale = 1.4f;      // the text's scale at the top of a bounce, times its scale
    float bounceDuration = 0.05f;  // seconds back down

    // The first update has run (the next changes bounce).
    bool isInit = false;

    // Shown: active, and not hidden for want of any amount.
    bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void HandleCurrencyChange(ResourceType type);
    void BounceText();
    void SetCounterShown(bool shown);

    engine::RoutineHandle bounce;
};
ENGINE_COMPONENT(UIResource, resourceType, resourceText, resourceIcon, ButtonAdd, hasBounce, hideIfNull,
                 forceHideAddButton, bounceScale, bounceDuration)
