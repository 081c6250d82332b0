#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/ui/HudBase.h"

// The experience bar and the player's level. Enough experience raises the
// level here: the experience starts again from 0 and the perk choice opens.
class HUDPlayerProfile : public HudBase {
public:
    static inline engine::StaticEvent<> OnLevelChange{[] {}};

    // Set by the content files.
    engine::Ref<engine::Slider> xpSlider;
    engine::Ref<engine::UiText> xpNeededText;
    engine::Ref<engine::UiText> currentLevelText;

    // Back to level 0 with no experience.
    void ResetStat();

    int CurrentLevel() const { return currentLevel; }
    float CurrentXP() const { return currentXP; }
    float XpNeeded() const { return xpNeeded; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void HandleXpChange();
    // Reads level and experience, levels up when the threshold is met, shows the result.
    void Refresh();
    void LevelUp();
    void Show();

    int currentLevel = 0;
    float currentXP = 0.0f;
    float xpNeeded = 0.0f;
    bool levellingUp = false;
};
ENGINE_COMPONENT(HUDPlayerProfile, m_Hud, m_HideOnPause, xpSlider, xpNeededText, currentLevelText)
