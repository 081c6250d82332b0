// The perks' usage in the state dump, and calls that take, give back, unlock,
// reset and choose perks of the scene's catalogue.

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiEvents.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerkFeedbackBanner.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/perks/PerksModule.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiDumpValues.h"

namespace {

using engine::Json;

// Where a rect lies, as shares of the screen from the top left: [left, top, right, bottom].
Json ScreenShares(const engine::UiRect* rect, engine::Vec2 screen) {
    // A share of an empty screen has no meaning, so that case gives null, as a missing rect does.
    if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) return nullptr;
    return WindowShares(rect->Rect(screen), screen);
}

// The open choice's cards, in their order on screen; null when no choice waits.
Json ChoiceCards() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const PerkSelectionScreen* screen = engine ? PerkSelectionScreen::Offering(engine->scene()) : nullptr;
    if (!screen) return nullptr;
    // Layouts are brought up to date before any rect is read; otherwise a card that has just
    // appeared or moved could be reported at an old place.
    engine->Get<engine::UiEventSystem>().UpdateLayouts(*engine);
    const engine::Vec2 size = engine->platform().ScreenSize();
    Json cards = Json::array();
    for (const auto& ref : screen->cards()) {
        const PerkUICard* card = ref.get();
        // A card that is gone is left out, so positions in this array can differ from card
        // numbers. With the second of three cards gone, the third sits at index 1 here, yet
        // Perks.ChooseCard still knows it as 3.
        if (!card) continue;
        Json entry = {{"name", card->gameObject().name()},
                      {"perk", engine::EnumName(card->currentPerk)},
                      {"rarity", engine::EnumName(card->currentPerkData.rarity)},
                      {"title", ShownText(card->perkTitle)},
                      {"interactable", card->isInteractable},
                      {"rect", ScreenShares(card->GetComponent<engine::UiRect>(), size)}};
        // Goes through the card's three texts with one rule: a text the card lacks gets null under
        // its key, so the entries have the same keys.
        for (const auto& [key, text] : {std::pair{"titleRect", card->perkTitle}, std::pair{"rarityRect", card->perkRarity},
                                        std::pair{"descriptionRect", card->perkDescription}}) {
            entry[key] = text ? ScreenShares(text.get()->GetComponent<engine::UiRect>(), size) : Json(nullptr);
        }
        cards.push_back(std::move(entry));
    }
    return cards;
}

// "perkChoice": the cards waiting for a choice, and the activations waiting for their feedback.
Json PerkChoiceSection() {
    Json queue = Json::array();
    // The manager may be absent; the queue then stays empty and processingFeedback below comes out
    // false.
    const PerkManager* manager = PerkManager::Existing();
    if (manager) {
        for (PerkType pending : manager->pendingPerkActivations()) queue.push_back(engine::EnumName(pending));
    }
    // Stays null unless a banner is showing and has a label, so text left over from an earlier
    // message is not reported as current.
    Json banner = nullptr;
    const PerkFeedbackBanner* shown = engine::FindFirst<PerkFeedbackBanner>();
    if (shown && shown->IsShowing() && shown->label) banner = shown->label.get()->text;
    return {{"cards", ChoiceCards()},
            {"feedbackQueue", std::move(queue)},
            {"processingFeedback", manager && manager->isProcessingPerks()},
            {"banner", std::move(banner)}};
}

// "perks": per catalogue entry, in catalogue order; the first of a name is the one lookups use.
Json PerksSection() {
    // Without a catalogue the result is an empty object, whereas the cards above become null when
    // there is no choice.
    Json perks = Json::object();
    const PerksData* catalogue = DataManager::GetPerksData();
    if (!catalogue) return perks;
    for (const PerkData& perk : catalogue->allPerks) {
        if (perks.contains(perk.name)) continue;
        perks[perk.name] = {{"unlocked", perk.isUnlocked()},
                            {"uses", perk.currentUsageCount()},
                            {"remaining", perk.GetRemainingUses()}};
    }
    return perks;
}

// Card N (from 1) of the open choice; why there is none to press, or empty.
std::string CheckCard(const Json& args) {
    // Only a JSON integer passes: 2 is accepted, while 2.0 and "2" are refused.
    if (args.size() != 1 || !args[0].is_number_integer()) return "takes the number of a card, from 1";
    // Before the game scene runs only the shape of the arguments can be checked.
    if (!PerkManager::Existing()) return {};
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const PerkSelectionScreen* screen = engine ? PerkSelectionScreen::Offering(engine->scene()) : nullptr;
    if (!screen) return "no perk choice is open";
    // The number stays signed until its range is checked. A 0 is refused here, before n - 1 could
    // wrap round to a huge index in the conversion to size_t.
    const long long n = args[0].get<long long>();
    const auto count = static_cast<long long>(screen->cards().size());
    // With three cards on offer, 4 gives "card 4 is not on offer (cards 1 to 3)".
    if (n < 1 || n > count) return "card " + std::to_string(n) + " is not on offer (cards 1 to " + std::to_string(count) + ")";
    // A number in range can still be refused, when its card is gone or not interactable at the
    // moment.
    const PerkUICard* card = screen->cards()[static_cast<std::size_t>(n - 1)].get();
    if (!card || !card->isInteractable) return "card " + std::to_string(n) + " cannot be chosen now";
    return {};
}

// These phrases serve twice, as the argument descriptions given at registration and after "takes"
// in the error messages, so the two cannot drift apart.
constexpr const char* kNameArguments = "a perk name";
constexpr const char* kAmountArguments = "a perk name and a whole number of uses (0 or more)";
constexpr const char* kUnlockArguments = "a perk name and true or false";

// Why the first argument is no perk name; empty when it is one.
std::string CheckPerkName(const Json& args, const char* what) {
    // Must come first, because the lines below read args[0].
    if (!args.is_array() || args.empty()) return std::string("takes ") + what;
    if (args[0].is_string() && engine::EnumFromName<PerkType>(args[0].get<std::string>())) return {};
    // A string is quoted as given and other values are described by kind or content through
    // DescribeJson, so the message shows what was received before it lists the accepted names.
    const std::string given =
        args[0].is_string() ? "'" + args[0].get<std::string>() + "'" : engine::DescribeJson(args[0]);
    return std::string("takes ") + what + "; " + given + " is not a perk name (" +
           engine::EnumInfoOf<PerkType>().ListNames() + ")";
}

// The name is checked before the count, so a call with a wrong name and an extra argument is told
// about the name first.
std::string CheckName(const Json& args) {
    if (std::string problem = CheckPerkName(args, kNameArguments); !problem.empty()) return problem;
    if (args.size() != 1) return std::string("takes ") + kNameArguments + " only";
    return {};
}

std::string CheckAmount(const Json& args) {
    if (std::string problem = CheckPerkName(args, kAmountArguments); !problem.empty()) return problem;
    if (args.size() != 2) return std::string("takes ") + kAmountArguments;
    const Json& amount = args[1];
    // The amount is compared as a long long because the action later reads it as an int:
    // 2147483647 passes, while 2147483648 is refused here instead of being narrowed to another
    // value. Zero is allowed.
    if (!amount.is_number_integer() || amount.get<long long>() < 0 ||
        amount.get<long long>() > std::numeric_limits<int>::max())
        return std::string("takes ") + kAmountArguments + "; " + amount.dump() + " is not one";
    return {};
}

std::string CheckUnlock(const Json& args) {
    if (std::string problem = CheckPerkName(args, kUnlockArguments); !problem.empty()) return problem;
    // The second argument is quoted only when there are exactly two: a name with 1 ends in "; 1 is
    // neither", while a name alone gets just the expected form.
    if (args.size() != 2 || !args[1].is_boolean())
        return std::string("takes ") + kUnlockArguments +
               (args.size() == 2 ? "; " + args[1].dump() + " is neither" : std::string());
    return {};
}

// Dereferences the lookup without testing it, so it may only be used on arguments that
// CheckPerkName has accepted.
PerkType PerkOf(const Json& args) { return *engine::EnumFromName<PerkType>(args[0].get<std::string>()); }

// Calls change nothing while the game scene has handed over no catalogue.
template <class Action>
void WithCatalogue(Action action) {
    if (PerksData* catalogue = DataManager::GetPerksData()) action(*catalogue);
}

}  // namespace

// Pairs each call that takes arguments with a check that returns an empty string to accept them.
// The perk actions then read those arguments untested, so a new call needs a check that covers
// whatever its action reads.
void RegisterPerkAutomation() {
    engine::Automation::RegisterSection("perks", PerksSection);
    engine::Automation::RegisterSection("perkChoice", PerkChoiceSection);
    engine::Automation::RegisterCall("Perks.AddUsage", kAmountArguments, CheckAmount, [](const Json& args) {
        WithCatalogue([&](PerksData& perks) { perks.AddPerkUsage(PerkOf(args), args[1].get<int>()); });
    });
    engine::Automation::RegisterCall("Perks.RemoveUsage", kAmountArguments, CheckAmount, [](const Json& args) {
        WithCatalogue([&](PerksData& perks) { perks.RemovePerkUsage(PerkOf(args), args[1].get<int>()); });
    });
    engine::Automation::RegisterCall("Perks.Activate", kNameArguments, CheckName, [](const Json& args) {
        WithCatalogue([&](PerksData& perks) { perks.ActivatePerk(PerkOf(args)); });
    });
    engine::Automation::RegisterCall("Perks.SetUnlocked", kUnlockArguments, CheckUnlock, [](const Json& args) {
        WithCatalogue([&](PerksData& perks) { perks.SetPerkUnlocked(PerkOf(args), args[1].get<bool>()); });
    });
    // As if chosen on a perk card: its use, then its effect.
    engine::Automation::RegisterCall("Perks.Select", kNameArguments, CheckName, [](const Json& args) {
        // Goes through the manager, whereas Perks.Activate works on the catalogue directly. The
        // catalogue is tested first, so nothing is selected without one even if a manager exists.
        if (DataManager::GetPerksData()) {
            if (PerkManager* manager = PerkManager::Instance()) manager->OnPerkSelected(PerkOf(args));
        }
    });
    engine::Automation::RegisterCall("Perks.OpenChoice", std::function<void()>([] {
                                         if (UIManager* ui = UIManager::Instance()) {
                                             ui->ShowScreen(eScreen::PerkSelectionScreen, false);
                                         }
                                     }));
    // As a finger on the card would: through the card's button.
    engine::Automation::RegisterCall("Perks.ChooseCard", "the number of a card, from 1", CheckCard, [](const Json& args) {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        // The screen is looked up afresh, not carried over from the check, and a choice that is no
        // longer open ends the call quietly.
        PerkSelectionScreen* screen = engine ? PerkSelectionScreen::Offering(engine->scene()) : nullptr;
        if (!screen) return;
        // Card numbers start at 1 and the list at 0, so card 2 is read from index 1.
        PerkUICard* card = screen->cards()[static_cast<std::size_t>(args[0].get<long long>() - 1)].get();
        if (engine::Button* button = card ? card->selectButton.get() : nullptr) button->Press();
    });
    engine::Automation::RegisterCall("Perks.ResetUsage", std::function<void()>([] {
                                         WithCatalogue([](PerksData& perks) { perks.ResetAllPerkUsage(); });
                                     }));
}
