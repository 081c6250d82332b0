/*
 * Runs one perk choice from opening to closing. OpenScreen fetches the catalogue,
 * SetupPerkSelection draws perks without repeats from those available, and CreatePerkCards turns
 * the drawn list into cards that call back into OnPerkCardSelected. That method accepts one choice
 * per setup, tells the listeners and closes the screen. The draw works on PerkData pointers into
 * the catalogue, but only PerkType values pass from the draw to the card building.
 */
#include "game/perks/PerkSelectionScreen.h"

#include <algorithm>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"

namespace {

constexpr float kDealStartScale = 0.6f;

}  // namespace

// The weights add up to 100, the span SelectRandomPerkByRarity draws from, so each weight reads as
// a percentage.
std::vector<PerkRarityProbability> PerkSelectionScreen::DefaultRarityTable() {
    return {{PerkRarity::Common, 50.0f},
            {PerkRarity::Fine, 30.0f},
            {PerkRarity::Rare, 15.0f},
            {PerkRarity::Epic, 4.0f},
            {PerkRarity::Legendary, 1.0f}};
}

void PerkSelectionScreen::OpenScreen(const ScreenParameters& parameters) {
    // The base opens first, so the early CloseScreen calls here and in SetupPerkSelection come
    // after the base's opening.
    ScreenBase::OpenScreen(parameters);
    perksData = DataManager::GetPerksData();
    if (!perksData) {
        CloseScreen();
        return;
    }
    SetupPerkSelection();
}

void PerkSelectionScreen::CloseScreen() {
    ClearPerkCards();
    ScreenBase::CloseScreen();
}

void PerkSelectionScreen::OnPerkCardSelected(PerkType perk) {
    // Two cards tapped within the selection effect: the first one counts.
    if (choiceMade_) return;
    // Set before the event goes out, so a handler that leads back here is turned away and Offering
    // no longer reports this screen.
    choiceMade_ = true;
    OnPerkSelected.Raise(perk);
    CloseScreen();
}

void PerkSelectionScreen::SetupPerkSelection() {
    ClearPerkCards();
    selectedPerksForDisplay.clear();
    choiceMade_ = false;
    std::vector<PerkData*> available = GetAvailablePerksForSelection();
    if (available.empty()) {
        CloseScreen();
        return;
    }
    // Drawn without putting back: with 3 to show and 2 available, the loop ends after two perks.
    for (int i = 0; i < numberOfPerksToShow && !available.empty(); ++i) {
        PerkData* drawn = SelectRandomPerkByRarity(available);
        if (!drawn) break;
        selectedPerksForDisplay.push_back(PerksData::GetPerkType(drawn));
        available.erase(std::find(available.begin(), available.end(), drawn));
    }
    CreatePerkCards();
}

std::vector<PerkData*> PerkSelectionScreen::GetAvailablePerksForSelection() const {
    PerksData* catalogue = perksData.get();
    return catalogue ? catalogue->GetAvailablePerks() : std::vector<PerkData*>{};
}

// Rolls a rarity, then picks one of its perks. If Rare (2) is rolled and only Common and Epic
// perks remain, the loop finds nothing at 2 and 1 and stops at Common; with only Epic left it runs
// out and the whole list is used.
PerkData* PerkSelectionScreen::SelectRandomPerkByRarity(const std::vector<PerkData*>& perks) const {
    if (perks.empty()) return nullptr;
    const PerkRarity drawn = GetRarityFromProbability(engine::Random::Range(0.0f, 100.0f));
    std::vector<PerkData*> candidates;
    // The drawn rarity, else the next lower one that has any, else everything.
    for (int rarity = static_cast<int>(drawn); rarity >= 0 && candidates.empty(); --rarity) {
        for (PerkData* perk : perks) {
            if (static_cast<int>(perk->rarity) == rarity) candidates.push_back(perk);
        }
    }
    if (candidates.empty()) candidates = perks;
    // The index relies on the integer Range leaving out its upper bound.
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Adds up the weights, smallest first, until the total reaches the value. The default table gives
// totals of 1, 5, 20, 50 and 100, so 12 lands on Rare and 60 on Common. A table whose total falls
// short of the value gives Common.
PerkRarity PerkSelectionScreen::GetRarityFromProbability(float value) const {
    std::vector<PerkRarityProbability> table = rarityProbabilities;
    std::stable_sort(table.begin(), table.end(), [](const PerkRarityProbability& a, const PerkRarityProbability& b) {
        return a.probability < b.probability;
    });
    float sum = 0.0f;
    for (const PerkRarityProbability& row : table) {
        sum += row.probability;
        if (sum >= value) return row.rarity;
    }
    return PerkRarity::Common;
}

void PerkSelectionScreen::CreatePerkCards() {
    engine::GameObject* parent = perkCardsParent.get();
    PerksData* catalogue = perksData.get();
    if (!parent || !perkCardTemplate || !catalogue) return;
    // A card's callback may run after the screen is gone, so it holds a reference it can test
    // instead of a bare this.
    const engine::Ref<PerkSelectionScreen> self(*this);
    for (std::size_t i = 0; i < selectedPerksForDisplay.size(); ++i) {
        const PerkData* perk = catalogue->FindPerkByName(engine::EnumName(selectedPerksForDisplay[i]));
        engine::GameObject* made = engine::Instantiate(perkCardTemplate, &parent->transform());
        PerkUICard* card = made ? made->GetComponent<PerkUICard>() : nullptr;
        if (!card || !perk) continue;
        made->SetName("Card " + std::to_string(i + 1));  // a name a tap can tell apart
        card->SetData(*perk);
        card->SetSelectionCallback([self](PerkType chosen) {
            if (PerkSelectionScreen* screen = self.get()) screen->OnPerkCardSelected(chosen);
        });
        currentPerkCards.emplace_back(*card);
        // With the default interval of 0.08 the third card waits 0.16 seconds.
        DealIn(*made, static_cast<float>(i) * cardDealInterval);
    }
}

// The card grows into its place and fades in; on real time, as the game is paused.
void PerkSelectionScreen::DealIn(engine::GameObject& card, float delay) {
    if (cardDealDuration <= 0.0f) return;
    card.transform().SetLocalScale(engine::Vec3(kDealStartScale));
    engine::Tweens::Scale(card.transform(), engine::Vec3(1.0f), cardDealDuration)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .SetUnscaled();
    if (engine::CanvasGroup* group = card.GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0.0f;
        engine::Tweens::Fade(*group, 1.0f, cardDealDuration).SetDelay(delay).SetUnscaled();
    }
}

void PerkSelectionScreen::ClearPerkCards() {
    for (const engine::Ref<PerkUICard>& card : currentPerkCards) {
        // Cards that are already gone resolve to null and are passed over.
        if (PerkUICard* live = card.get()) engine::Destroy(live->gameObject());
    }
    currentPerkCards.clear();
}

PerkSelectionScreen* PerkSelectionScreen::Offering(const engine::Scene& scene) {
    PerkSelectionScreen* found = nullptr;
    scene.ForEach<PerkSelectionScreen>([&found](PerkSelectionScreen* screen) {
        if (!found && screen->IsOpen() && !screen->currentPerkCards.empty() && !screen->choiceMade_) found = screen;
    });
    return found;
}
