// The resources and every upgradeable stat in the state dump, and calls that
// add resources and set or raise a stat's level.

#include "game/economy/EconomyModule.h"

#include <functional>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "game/actors/Weapon.h"
#include "game/economy/DataFunctions.h"
#include "game/economy/ResourcesManager.h"
#include "game/flow/DataManager.h"

namespace {

using engine::Json;

// The descriptions the amounts are read through: the manager's, or the scene's data.
const ResourcesData* Resources() {
    if (const ResourcesData* data = ResourcesManager::Data()) return data;
    return DataManager::GetResourcesData();
}

// "resources": each resource's amount.
Json ResourcesSection() {
    const ResourcesData* data = Resources();
    // A null section tells the reader that no descriptions are loaded, which differs from amounts
    // that are all zero.
    if (!data) return nullptr;
    Json amounts = Json::object();
    for (const ResourceType type : engine::EnumValues<ResourceType>())
        amounts[engine::EnumName(type)] = data->AvailableAmount(type);
    return amounts;
}

// Works on any container whose entries pair a stat type with a property, which lets the player,
// train and weapon data share it. Entries are keyed by the type's name, so a repeated type
// overwrites the earlier one.
template <class Container>
Json Stats(const Container& container) {
    Json stats = Json::object();
    for (const auto& entry : container.properties) {
        const UpgradeProperty& p = entry.property;
        // The next value and cost are those of one level up, also when the stat is at its maximum.
        // The next value comes unrounded from the formula, while the next cost is rounded to a
        // whole number.
        stats[engine::EnumName(entry.type)] = {{"level", p.CurrentLevel()},
                                               {"maxLevel", p.MaxLevel()},
                                               {"value", p.currentValue()},
                                               {"nextValue", p.GetValueAtLevel(p.CurrentLevel() + 1)},
                                               {"nextCost", DataFunctions::NextPropertyCost(p)}};
    }
    return stats;
}

// "upgrades": the player's, the train's and each weapon's stats.
Json UpgradesSection() {
    const PlayerData* player = DataManager::GetPlayerData();
    const TrainData* train = DataManager::GetTrainData();
    const std::vector<Weapon*> weapons = DataManager::GetWeapons();
    // The section is null only when nothing at all is loaded. With some of the data present, the
    // absent owners appear as empty objects, so the three keys are there whenever the section is.
    if (!player && !train && weapons.empty()) return nullptr;
    Json weaponStats = Json::object();
    for (const Weapon* weapon : weapons)
        weaponStats[engine::EnumName(weapon->weaponData.weapon)] = Stats(weapon->weaponData.weaponUpgradeData);
    return {{"player", player ? Stats(*player) : Json::object()},
            {"train", train ? Stats(*train) : Json::object()},
            {"weapons", std::move(weaponStats)}};
}

// A stat named by its owner ("Player", "Train" or a weapon) and its name.
std::optional<std::pair<std::string, std::string>> Names(const Json& args, std::size_t count) {
    // The order matters: the array test comes before the size and element tests, and both strings
    // are confirmed before they are read, because the JSON library throws when a value of another
    // type is read as a string.
    if (!args.is_array() || args.size() != count || !args[0].is_string() || !args[1].is_string()) return std::nullopt;
    return std::pair{args[0].get<std::string>(), args[1].get<std::string>()};
}

// Returns an empty string when the owner and stat are both known, otherwise the text of the
// problem with the accepted names. The owner is settled first, since each kind of owner has its
// own set of stats.
std::string StatProblem(const std::string& owner, const std::string& stat) {
    const auto unknown = [&](const std::string& list) { return "'" + stat + "' is not a stat of " + owner + " (" + list + ")"; };
    if (owner == "Player")
        return engine::EnumFromName<PlayerPropertyType>(stat) ? "" : unknown(engine::EnumInfoOf<PlayerPropertyType>().ListNames());
    if (owner == "Train")
        return engine::EnumFromName<TrainPropertyType>(stat) ? "" : unknown(engine::EnumInfoOf<TrainPropertyType>().ListNames());
    if (engine::EnumFromName<eWeapon>(owner))
        return engine::EnumFromName<WeaponPropertyType>(stat) ? "" : unknown(engine::EnumInfoOf<WeaponPropertyType>().ListNames());
    return "'" + owner + "' is not Player, Train or a weapon (" + engine::EnumInfoOf<eWeapon>().ListNames() + ")";
}

// Runs `change` on the stat's property; nothing while the data is not loaded.
void WithStat(const std::string& owner, const std::string& stat, const std::function<void(UpgradeProperty&)>& change) {
    UpgradeProperty* property = nullptr;
    if (owner == "Player") {
        if (PlayerData* data = DataManager::GetPlayerData())
            property = data->GetProperty(*engine::EnumFromName<PlayerPropertyType>(stat));
    } else if (owner == "Train") {
        if (TrainData* data = DataManager::GetTrainData())
            property = data->GetProperty(*engine::EnumFromName<TrainPropertyType>(stat));
    } else if (Weapon* weapon = DataManager::GetWeapon(*engine::EnumFromName<eWeapon>(owner))) {
        property = weapon->weaponData.weaponUpgradeData.GetProperty(*engine::EnumFromName<WeaponPropertyType>(stat));
    }
    // The property is still null here when the owner's data or weapon was not found, and the call
    // then ends without any message.
    if (property) change(*property);
}

// True when the number is an integer that fits in 32 bits, which the later reads as int depend on.
// A number written with a fraction, such as 3.0, is refused.
bool IsInt(const Json& value) {
    if (!value.is_number_integer()) return false;
    const long long n = value.get<long long>();
    // Unsigned values are compared in their own type, because one above the signed 64-bit range
    // would wrap: 18446744073709551615 read as signed is -1 and would pass the range test.
    return value.is_number_unsigned() ? value.get<unsigned long long>() <= 2147483647ULL
                                      : n >= -2147483648LL && n <= 2147483647LL;
}

constexpr const char* kStat = "an owner (Player, Train or a weapon) and a stat name";

// Gives the text of the first problem found, or an empty string when the arguments can be used.
// The shape is tested before the names, so a wrong argument count is answered with what the call
// takes.
std::string CheckStat(const Json& args, bool withLevel) {
    const std::string takes = std::string("takes ") + kStat + (withLevel ? " and a whole-number level" : "");
    const auto names = Names(args, withLevel ? 3 : 2);
    if (!names) return takes;
    // Reading the third element relies on Names having confirmed a size of 3.
    if (withLevel && !IsInt(args[2])) return takes + "; the level is not a whole number";
    return StatProblem(names->first, names->second);
}

constexpr const char* kResource = "a resource name (Coins, Gems, XP) and an amount";

std::string CheckResource(const Json& args, bool whole) {
    const std::string takes = std::string("takes ") + kResource + (whole ? " (a whole number)" : "");
    if (!args.is_array() || args.size() != 2 || !args[0].is_string()) return takes;
    if (!engine::EnumFromName<ResourceType>(args[0].get<std::string>()))
        return "'" + args[0].get<std::string>() + "' is not a resource (" +
               engine::EnumInfoOf<ResourceType>().ListNames() + ")";
    // With `whole` set, 2.5 is refused and 2 accepted; without it both pass, as the amount is then
    // read as a float.
    if (whole ? !IsInt(args[1]) : !args[1].is_number()) return takes;
    return {};
}

// Only for arguments that CheckResource accepted; an unknown name would dereference an empty
// optional.
ResourceType ResourceOf(const Json& args) { return *engine::EnumFromName<ResourceType>(args[0].get<std::string>()); }

}  // namespace

// Each call is registered with a description of its arguments, a check and an action. The actions
// read their arguments without testing them again, so an action and its check must be changed
// together.
void RegisterEconomyAutomation() {
    engine::Automation::RegisterSection("resources", ResourcesSection);
    engine::Automation::RegisterSection("upgrades", UpgradesSection);
    engine::Automation::RegisterCall(
        "Resources.Add", kResource, [](const Json& args) { return CheckResource(args, false); },
        [](const Json& args) { ResourcesManager::AddResources(ResourceOf(args), args[1].get<float>()); });
    // The amount is handed on as an int, hence the whole-number check here where adding and
    // setting take fractions.
    engine::Automation::RegisterCall(
        "Resources.Remove", std::string(kResource) + " (a whole number)",
        [](const Json& args) { return CheckResource(args, true); },
        [](const Json& args) { ResourcesManager::RemoveResources(ResourceOf(args), args[1].get<int>()); });
    engine::Automation::RegisterCall(
        "Resources.Set", kResource, [](const Json& args) { return CheckResource(args, false); },
        [](const Json& args) { ResourcesManager::SetAmount(ResourceOf(args), args[1].get<float>()); });
    engine::Automation::RegisterCall(
        "Upgrades.SetLevel", std::string(kStat) + " and a level", [](const Json& args) { return CheckStat(args, true); },
        [](const Json& args) {
            // The check bounds the level to the int range and nothing narrower; the property's own
            // limits are not consulted here.
            const int level = args[2].get<int>();
            WithStat(args[0].get<std::string>(), args[1].get<std::string>(),
                     [level](UpgradeProperty& p) { p.SetCurrentLevel(level); });
        });
    engine::Automation::RegisterCall(
        "Upgrades.Increase", kStat, [](const Json& args) { return CheckStat(args, false); },
        [](const Json& args) {
            // Steps from the level the property has when the call runs. The maximum is not tested
            // here, so any limit is up to SetCurrentLevel.
            WithStat(args[0].get<std::string>(), args[1].get<std::string>(),
                     [](UpgradeProperty& p) { p.SetCurrentLevel(p.CurrentLevel() + 1); });
        });
}
