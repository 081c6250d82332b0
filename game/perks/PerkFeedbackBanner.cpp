/*
 * Puts the name of a freshly activated perk on screen and takes it away when the perk manager's
 * queue has run dry. The event handler fades the banner in, and Update polls the manager to fade
 * it out, with showing_ linking the two.
 */
#include "game/perks/PerkFeedbackBanner.h"

#include "engine/anim/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"

void PerkFeedbackBanner::OnEnable() {
    PerkManager::OnPerkActivated += engine::Bind(this, &PerkFeedbackBanner::HandleActivated);
    // A banner that was up when it was disabled keeps its alpha.
    if (engine::CanvasGroup* g = group.get(); g && !showing_) g->alpha = 0.0f;
}

void PerkFeedbackBanner::OnDisable() {
    PerkManager::OnPerkActivated -= engine::Bind(this, &PerkFeedbackBanner::HandleActivated);
}

void PerkFeedbackBanner::HandleActivated(PerkType perk) {
    if (engine::UiText* text = label.get()) {
        text->text = "+ " + PerkUICard::DisplayTitle(std::string(engine::EnumName(perk)));
        const PerksData* perks = DataManager::GetPerksData();
        text->color = PerkUICard::RarityColor(perks ? perks->GetPerkRarity(perk) : PerkRarity::Common);
    }
    showing_ = true;
    if (engine::CanvasGroup* g = group.get()) {
        // Ends a fade-out still running, which would otherwise pull against the new fade-in.
        // Unscaled time lets the fade play while game time is stopped.
        engine::Tweens::KillTweensOf(*g);
        engine::Tweens::Fade(*g, 1.0f, fadeInSeconds).SetUnscaled();
    }
}

// Up until the last perk's feedback is over.
void PerkFeedbackBanner::Update() {
    if (!showing_) return;
    const PerkManager* manager = PerkManager::Existing();
    if (manager && manager->isProcessingPerks()) return;
    // Cleared first, so the fade-out is started once and not again every frame.
    showing_ = false;
    if (engine::CanvasGroup* g = group.get()) {
        engine::Tweens::KillTweensOf(*g);
        engine::Tweens::Fade(*g, 0.0f, fadeOutSeconds).SetUnscaled();
    }
}
