#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/perks/PerkType.h"

// The short banner that tells the player which perk they just took: it comes
// up with each activation, in the perk's rarity colour, and fades once the
// perk manager has worked through its feedback queue.
class PerkFeedbackBanner : public engine::Component {
public:
    engine::Ref<engine::UiText> label;
    engine::Ref<engine::CanvasGroup> group;
    float fadeInSeconds = 0.15f;
    float fadeOutSeconds = 0.3f;

    bool IsShowing() const { return showing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleActivated(PerkType perk);

    bool showing_ = false;
};
ENGINE_COMPONENT(PerkFeedbackBanner, label, group, fadeInSeconds, fadeOutSeconds)
