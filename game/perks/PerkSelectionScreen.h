#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/GameObject.h"
#include "game/perks/PerkRarityProbability.h"
#include "game/perks/PerkType.h"
#include "game/ui/ScreenBase.h"

class PerkData;
class PerksData;
class PerkUICard;

// The choice of up to three perk cards, drawn by rarity from the perks still
// available. A chosen card raises OnPerkSelected (the perk manager first, then
// whoever opened the choice) and closes the screen.
class PerkSelectionScreen : public ScreenBase {
public:
    static inline engine::StaticEvent<PerkType> OnPerkSelected{[](PerkType) {}};

    int numberOfPerksToShow = 3;
    engine::Ref<engine::GameObject> perkCardsParent;
    engine::TemplateRef perkCardTemplate;
    std::vector<PerkRarityProbability> rarityProbabilities = DefaultRarityTable();
    // Seconds between two cards dealing in, and each card's own deal.
    float cardDealInterval = 0.08f;
    float cardDealDuration = 0.3f;

    static std::vector<PerkRarityProbability> DefaultRarityTable();

    void OpenScreen(const ScreenParameters& parameters) override;
    void CloseScreen() override;

    void OnPerkCardSelected(PerkType perk);

    void SetupPerkSelection();
    // Unlocked perks with a use left, in catalogue order.
    std::vector<PerkData*> GetAvailablePerksForSelection() const;
    // Null for an empty list.
    PerkData* SelectRandomPerkByRarity(const std::vector<PerkData*>& perks) const;
    PerkRarity GetRarityFromProbability(float value) const;
    void CreatePerkCards();
    void ClearPerkCards();

    const std::vector<engine::Ref<PerkUICard>>& cards() const { return currentPerkCards; }
    // The open screen whose cards wait for a choice; null when none does.
    static PerkSelectionScreen* Offering(const engine::Scene& scene);

private:
    void DealIn(engine::GameObject& card, float delay);

    std::vector<engine::Ref<PerkUICard>> currentPerkCards;
    std::vector<PerkType> selectedPerksForDisplay;
    engine::AssetRef<PerksData> perksData;  // taken at each opening
    bool choiceMade_ = false;
};
ENGINE_COMPONENT(PerkSelectionScreen, numberOfPerksToShow, perkCardsParent, perkCardTemplate, rarityProbabilities,
                 cardDealInterval, cardDealDuration)
