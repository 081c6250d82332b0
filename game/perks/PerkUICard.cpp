/*
 * Shows one perk on a card and turns a tap into a delayed callback. SetData fills the texts,
 * images and effects; Update turns the button's pressed state into hover enter and exit; a tap
 * locks the card, plays the selection effect and calls onPerkSelected a moment later. Hover and
 * selection share scaleRoutine_, and each stops the running one before starting its own, so a
 * single routine drives the scale. A widget reference may be unset, in which case its part is
 * skipped.
 */
#include "game/perks/PerkUICard.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Tween.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerksData.h"

namespace {

constexpr float kHoverScale = 1.05f;
constexpr float kSelectScale = 1.1f;
constexpr float kEffectSeconds = 0.1f;
constexpr float kFlashSeconds = 0.1f;
// As long as the grow and shrink steps of SelectionEffect together, 0.1 + 0.1 seconds.
constexpr float kNotifyDelay = 0.2f;
constexpr float kGlowAlpha = 0.3f;

}  // namespace

engine::Color PerkUICard::RarityColor(PerkRarity rarity, float alpha) {
    switch (rarity) {
        case PerkRarity::Fine: return {0.2f, 0.8f, 0.2f, alpha};
        case PerkRarity::Rare: return {0.2f, 0.5f, 1.0f, alpha};
        case PerkRarity::Epic: return {0.8f, 0.2f, 0.8f, alpha};
        case PerkRarity::Legendary: return {1.0f, 0.8f, 0.2f, alpha};
        default: return {1.0f, 1.0f, 1.0f, alpha};
    }
}

// A space goes before a capital only when the character before it is not one, so a run of capitals
// stays together: "HPBoost" would come back unchanged.
std::string PerkUICard::DisplayTitle(const std::string& perkName) {
    std::string title;
    for (std::size_t i = 0; i < perkName.size(); ++i) {
        // std::isupper needs a value in the unsigned char range; a negative char would be
        // undefined behaviour.
        const unsigned char c = static_cast<unsigned char>(perkName[i]);
        const bool wordStart = i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(perkName[i - 1]));
        if (wordStart) title += ' ';
        title += perkName[i];
    }
    return title;
}

void PerkUICard::Awake() {
    if (engine::Button* button = selectButton.get()) button->onClick += engine::Bind(this, &PerkUICard::OnSelectButtonClicked);
}

void PerkUICard::OnDestroy() {
    if (engine::Button* button = selectButton.get()) button->onClick -= engine::Bind(this, &PerkUICard::OnSelectButtonClicked);
}

void PerkUICard::SetData(const PerkData& perk) {
    currentPerkData = perk;
    currentPerk = PerksData::GetPerkType(&perk);
    // Must come before UpdateUI, which returns at once until this is set.
    hasPerk_ = true;
    UpdateUI();
    SetupVisualEffects();
}

void PerkUICard::SetInteractable(bool interactable) {
    isInteractable = interactable;
    if (engine::Button* button = selectButton.get()) button->interactable = interactable;
}

void PerkUICard::UpdateUI() {
    if (!hasPerk_) return;
    const PerkRarity rarity = currentPerkData.rarity;
    if (engine::UiText* title = perkTitle.get()) title->text = DisplayTitle(currentPerkData.name);
    if (engine::UiText* text = perkRarity.get()) {
        std::string name(engine::EnumName(rarity));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        text->text = name;
        text->color = RarityColor(rarity);
    }
    if (engine::UiText* description = perkDescription.get()) description->text = currentPerkData.description;
    if (engine::UiImage* icon = perkIcon.get()) icon->sprite = currentPerkData.icon;
    if (engine::UiImage* background = cardBG.get()) {
        if (const PerksData* catalogue = DataManager::GetPerksData()) {
            // Without a sprite for the rarity the card keeps the background it has.
            if (engine::Sprite sprite = catalogue->GetPerkBackgroundSprite(rarity)) background->sprite = sprite;
        }
    }
    if (engine::GameObject* glow = glowEffect.get()) {
        if (engine::UiImage* image = glow->GetComponent<engine::UiImage>()) image->color = RarityColor(rarity, kGlowAlpha);
    }
}

void PerkUICard::SetupVisualEffects() {
    const PerkRarity rarity = currentPerkData.rarity;
    if (engine::ParticleSystem* effect = rarityEffect.get()) {
        effect->startColor = RarityColor(rarity);
        // Rarer perks emit more: Common 1, Rare 5, Legendary 9.
        effect->rate = 2.0f * static_cast<float>(rarity) + 1.0f;
    }
    if (engine::GameObject* glow = glowEffect.get()) glow->SetActive(rarity >= PerkRarity::Rare);
}

void PerkUICard::FireTrigger(const std::string& trigger) {
    engine::Animator* animator = cardAnimator.get();
    if (animator && !trigger.empty()) animator->SetTrigger(trigger);
}

// A finger resting on the card is its hover.
void PerkUICard::Update() {
    const engine::Button* button = selectButton.get();
    const bool pressed = button && button->isPressed();
    // Only changes of state count, so holding a finger down starts the hover once.
    if (pressed && !wasPressed_) OnPointerEnter();
    if (!pressed && wasPressed_) OnPointerExit();
    wasPressed_ = pressed;
}

void PerkUICard::OnPointerEnter() {
    if (!isInteractable) return;
    FireTrigger(hoverAnimationTrigger);
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(ScaleEffect(kHoverScale, kEffectSeconds));
}

void PerkUICard::OnPointerExit() {
    if (!isInteractable) return;
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(ScaleEffect(1.0f, kEffectSeconds));
}

void PerkUICard::OnSelectButtonClicked() {
    if (!isInteractable) return;
    // Comes first, so that a second tap is refused and lifting the finger, which leads to
    // OnPointerExit, can't stop the selection effect.
    SetInteractable(false);
    FireTrigger(selectAnimationTrigger);
    engine::Tweens::KillTweensOf(transform(), true);  // the deal-in lands first
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(SelectionEffect());
    // Kept out of scaleRoutine_, so stopping a scale effect can't cancel the callback.
    StartRoutine(NotifyAfter(kNotifyDelay));
}

// Moves the scale from wherever it is now to the target along a smoothstep curve: a quarter of the
// way through, t = 0.25 gives about 0.16 of the distance. Starting from the current scale lets a
// hover reversed halfway turn back without a jump. A duration of 0 sets the target at once.
engine::Routine PerkUICard::ScaleEffect(float scale, float duration) {
    const engine::Vec3 start = transform().localScale();
    const engine::Vec3 end(scale);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::UnscaledDelta();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float eased = t * t * (3.0f - 2.0f * t);
        transform().SetLocalScale(start + (end - start) * eased);
        if (elapsed >= duration) break;
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(end);
}

engine::Routine PerkUICard::SelectionEffect() {
    co_await ScaleEffect(kSelectScale, kEffectSeconds);
    co_await ScaleEffect(1.0f, kEffectSeconds);
    engine::UiImage* background = cardBG.get();
    if (!background) co_return;
    const engine::Color before = background->color;
    background->color = {1.0f, 1.0f, 1.0f, 1.0f};
    co_await engine::WaitForRealSeconds(kFlashSeconds);
    // Looked up again, as the image may have gone during the wait.
    if (engine::UiImage* still = cardBG.get()) still->color = before;
}

engine::Routine PerkUICard::NotifyAfter(float seconds) {
    co_await engine::WaitForRealSeconds(seconds);
    // Calling an empty std::function would throw.
    if (onPerkSelected) onPerkSelected(currentPerk);
}
