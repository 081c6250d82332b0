// The perks' usage in the state dump, and calls that take, give back, unlock,
// reset and choose perks of the scene's catalogue.

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Automation.h"
#include "game/flow/DataManager.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerksData.h"
#include "game/perks/PerksModule.h"

namespace {

using engine::Json;

// "perks": per catalogue entry, in catalogue order; the first of a name is the one lookups use.
Json PerksSection() {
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

constexpr const char* kNameArguments = "a perk name";
constexpr const char* kAmountArguments = "a perk name and a whole number of uses (0 or more)";
constexpr const char* kUnlockArguments = "a perk name and true or false";

// Why the first argument is no perk name; empty when it is one.
std::string CheckPerkName(const Json& args, const char* what) {
    if (!args.is_array() || args.empty()) return std::string("takes ") + what;
    if (args[0].is_string() && engine::EnumFromName<PerkType>(args[0].get<std::string>())) return {};
    const std::string given =
        args[0].is_string() ? "'" + args[0].get<std::string>() + "'" : engine::DescribeJson(args[0]);
    return std::string("takes ") + what + "; " + given + " is not a perk name (" +
           engine::EnumInfoOf<PerkType>().ListNames() + ")";
}

std::string CheckName(const Json& args) {
    if (std::string problem = CheckPerkName(args, kNameArguments); !problem.empty()) return problem;
    if (args.size() != 1) return std::string("takes ") + kNameArguments + " only";
    return {};
}

std::string CheckAmount(const Json& args) {
    if (std::string problem = CheckPerkName(args, kAmountArguments); !problem.empty()) return problem;
    if (args.size() != 2) return std::string("takes ") + kAmountArguments;
    const Json& amount = args[1];
    if (!amount.is_number_integer() || amount.get<long long>() < 0 ||
        amount.get<long long>() > std::numeric_limits<int>::max())
        return std::string("takes ") + kAmountArguments + "; " + amount.dump() + " is not one";
    return {};
}

std::string CheckUnlock(const Json& args) {
    if (std::string problem = CheckPerkName(args, kUnlockArguments); !problem.empty()) return problem;
    if (args.size() != 2 || !args[1].is_boolean())
        return std::string("takes ") + kUnlockArguments +
               (args.size() == 2 ? "; " + args[1].dump() + " is neither" : std::string());
    return {};
}

PerkType PerkOf(const Json& args) { return *engine::EnumFromName<PerkType>(args[0].get<std::string>()); }

// Calls change nothing while the game scene has handed over no catalogue.
template <class Action>
void WithCatalogue(Action action) {
    if (PerksData* catalogue = DataManager::GetPerksData()) action(*catalogue);
}

}  // namespace

void RegisterPerkAutomation() {
    engine::Automation::RegisterSection("perks", PerksSection);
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
        if (DataManager::GetPerksData()) {
            if (PerkManager* manager = PerkManager::Instance()) manager->OnPerkSelected(PerkOf(args));
        }
    });
    engine::Automation::RegisterCall("Perks.ResetUsage", std::function<void()>([] {
                                         WithCatalogue([](PerksData& perks) { perks.ResetAllPerkUsage(); });
                                     }));
}
