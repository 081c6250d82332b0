/*
 * Carries a perk from the selection screen's event to the catalogue, the listeners and the game.
 * Uses are recorded through the catalogue, while a queue worked off by one routine times the
 * feedback. The effects themselves are applied last and do not wait for that queue.
 */
#include "game/perks/PerkManager.h"

#include "game/flow/DataManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerksData.h"

namespace {

// Between two perks' feedback.
constexpr float kPerkFeedbackSeconds = 0.5f;

}  // namespace

void PerkManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    PerkSelectionScreen::OnPerkSelected += engine::Bind(this, &PerkManager::OnPerkSelected);
    subscribed_ = true;
}

void PerkManager::Start() {
    Singleton::Start();
    perksData = DataManager::GetPerksData();
}

void PerkManager::OnDestroy() {
    if (subscribed_) PerkSelectionScreen::OnPerkSelected -= engine::Bind(this, &PerkManager::OnPerkSelected);
    subscribed_ = false;
    Singleton::OnDestroy();
}

PerksData* PerkManager::Catalogue() const {
    // A manager made on demand, before its first frame, takes it now.
    if (!perksData) perksData = DataManager::GetPerksData();
    return perksData.get();
}

void PerkManager::OnPerkSelected(PerkType selectedPerk) {
    if (ActivatePerk(selectedPerk)) {
        // Queued before the routine starts, because ProcessPerks ends at once on an empty queue.
        // While it runs, further choices are just added to the queue.
        pending_.push_back(selectedPerk);
        if (!processing_) StartRoutine(ProcessPerks());
        if (!OnPerkActivated.IsEmpty()) OnPerkActivated.Raise(selectedPerk);
    }
    if (!OnPerkCollected.IsEmpty()) OnPerkCollected.Raise(selectedPerk);
    ApplyPerkEffects(selectedPerk);
}

// Neither applies the perk's effect nor queues feedback, unlike OnPerkSelected.
void PerkManager::CollectPerk(PerkType perk) {
    ActivatePerk(perk);
    if (!OnPerkCollected.IsEmpty()) OnPerkCollected.Raise(perk);
}

bool PerkManager::ActivatePerk(PerkType perk) {
    PerksData* perks = Catalogue();
    if (!perks || !perks->IsPerkAvailable(perk)) return false;
    return perks->ActivatePerk(perk);
}

engine::Routine PerkManager::ProcessPerks() {
    processing_ = true;
    while (!pending_.empty()) {
        // Removed before its wait, so the queue does not hold the perk being shown. Three perks
        // queued together keep processing_ true for 3 x 0.5 = 1.5 seconds.
        pending_.pop_front();
        co_await engine::WaitForSeconds(kPerkFeedbackSeconds);
    }
    processing_ = false;
}

bool PerkManager::IsPerkUnlocked(PerkType perk) const {
    const PerksData* perks = Catalogue();
    return perks && perks->IsPerkUnlocked(perk);
}

bool PerkManager::IsPerkAvailable(PerkType perk) const {
    const PerksData* perks = Catalogue();
    return perks && perks->IsPerkAvailable(perk);
}

int PerkManager::GetPerkRemainingUses(PerkType perk) const {
    const PerksData* perks = Catalogue();
    // Without a catalogue the answer is 0, the same as for a perk that is used up.
    return perks ? perks->GetRemainingUses(perk) : 0;
}

void PerkManager::UnlockAllPerks() {
    PerksData* perks = Catalogue();
    if (!perks) return;
    for (const PerkData& perk : perks->GetAllPerks()) perks->SetPerkUnlocked(PerksData::GetPerkType(&perk), true);
}

void PerkManager::ResetAllPerkUsage() {
    if (PerksData* perks = Catalogue()) perks->ResetAllPerkUsage();
}
