#pragma once

#include <deque>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "game/core/Singleton.h"
#include "game/perks/PerkType.h"

class PerksData;

// Turns a chosen perk into its effect: records the use in the catalogue,
// announces it, and applies what it does at once (raises the player's, the
// train's or every weapon's upgrade levels, heals, switches traps on).
// Perks that act all the time (bullet kinds, revival) do nothing here: the
// shots and the player read their usage count.
class PerkManager : public Singleton<PerkManager> {
public:
    bool autoShowSelectionOnLevelUp = true;  // authored; nothing reads them yet
    float delayBeforeShowingSelection = 1.0f;

    static inline engine::StaticEvent<PerkType> OnPerkActivated;
    static inline engine::StaticEvent<PerkType> OnPerkCollected;

    // A perk chosen on the selection screen: its use (when the catalogue has
    // one left), the announcements, then its effect, which comes even when
    // no use was left.
    void OnPerkSelected(PerkType selectedPerk);
    // ActivatePerk, then OnPerkCollected whatever came of it.
    void CollectPerk(PerkType perk);
    // Records one use; false when there is no catalogue or no use left.
    bool ActivatePerk(PerkType perk);
    bool ApplyPerk(PerkType perk) { return ActivatePerk(perk); }
    void ApplyPerkEffects(PerkType perk);

    bool IsPerkUnlocked(PerkType perk) const;
    bool IsPerkAvailable(PerkType perk) const;
    int GetPerkRemainingUses(PerkType perk) const;
    void UnlockAllPerks();
    void ResetAllPerkUsage();

    // Activations still waiting for their feedback, oldest first.
    const std::deque<PerkType>& pendingPerkActivations() const { return pending_; }
    bool isProcessingPerks() const { return processing_; }

protected:
    // Listens to the perk choice from its creation to its destruction.
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;

private:
    PerksData* Catalogue() const;
    engine::Routine ProcessPerks();

    mutable engine::AssetRef<PerksData> perksData;
    std::deque<PerkType> pending_;
    bool processing_ = false;
    bool subscribed_ = false;  // a duplicate destroyed at creation never subscribed
};
ENGINE_COMPONENT(PerkManager, autoShowSelectionOnLevelUp, delayBeforeShowingSelection)
