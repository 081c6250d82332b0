#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/perks/PerkData.h"
#include "game/perks/PerkType.h"

// One card of the perk choice: shows a perk in its rarity's colours and hands
// the perk to the callback once tapped. Its effects run on real time, so a
// kill's slow motion does not drag them.
class PerkUICard : public engine::Component {
public:
    std::function<void(PerkType)> onPerkSelected;
    PerkType currentPerk = PerkType::BetterShoes;
    engine::Ref<engine::UiImage> cardBG;
    engine::Ref<engine::UiImage> perkIcon;
    engine::Ref<engine::UiText> perkTitle;
    engine::Ref<engine::UiText> perkRarity;
    engine::Ref<engine::UiText> perkDescription;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Animator> cardAnimator;
    std::string hoverAnimationTrigger = "Hover";
    std::string selectAnimationTrigger = "Select";
    engine::Ref<engine::ParticleSystem> rarityEffect;
    engine::Ref<engine::GameObject> glowEffect;
    PerkData currentPerkData;
    bool isInteractable = true;

    // White for Common and any value that is no rarity.
    static engine::Color RarityColor(PerkRarity rarity, float alpha = 1.0f);
    // "GrenadeLauncherTrap" reads "Grenade Launcher Trap".
    static std::string DisplayTitle(const std::string& perkName);

    void SetData(const PerkData& perk);
    void SetSelectionCallback(std::function<void(PerkType)> callback) { onPerkSelected = std::move(callback); }
    void SetInteractable(bool interactable);

    void OnPointerEnter();
    void OnPointerExit();
    void OnSelectButtonClicked();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateUI();
    void SetupVisualEffects();
    void FireTrigger(const std::string& trigger);
    engine::Routine ScaleEffect(float scale, float duration);
    engine::Routine SelectionEffect();
    engine::Routine NotifyAfter(float seconds);

    engine::RoutineHandle scaleRoutine_;
    bool hasPerk_ = false;
    bool wasPressed_ = false;  // a finger resting on the card stands for the hover of a mouse
};
ENGINE_COMPONENT(PerkUICard, cardBG, perkIcon, perkTitle, perkRarity, perkDescription, selectButton, cardAnimator,
                 hoverAnimationTrigger, selectAnimationTrigger, rarityEffect, glowEffect)
