// The weapons in the state dump, and calls that equip and unlock them.

#include <optional>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/runtime/Automation.h"
#include "engine/scene/GameObject.h"
#include "game/actors/ActorsModule.h"
#include "game/actors/WeaponsManager.h"

namespace {

using engine::Json;

// Lists a level for each WeaponPropertyType value, whether or not the weapon lets the player
// upgrade it.
Json WeaponEntry(const Weapon& weapon) {
    const WeaponData& data = weapon.weaponData;
    Json levels = Json::object();
    for (const WeaponPropertyType type : engine::EnumValues<WeaponPropertyType>())
        levels[engine::EnumName(type)] = data.weaponUpgradeData.GetPropertyCurrentLevel(type);
    const float damage = data.weaponUpgradeData.GetPropertyCurrentValue(WeaponPropertyType::Damage);
    // The damage repeats the calculation of DamageOf in WeaponsManager.cpp, so a change to the
    // bonus rule has to be made in both places. A Damage value of 20 is reported as 22 once the
    // upgrades are completed.
    return {{"unlocked", data.isUnlocked()},
            {"levels", levels},
            {"damage", data.IsProgressCompleted() ? damage * WeaponsManager::kCompletedDamageBonus : damage},
            {"fireRate", data.weaponUpgradeData.GetPropertyCurrentValue(WeaponPropertyType::Firerate)},
            {"range", data.weaponUpgradeData.GetPropertyCurrentValue(WeaponPropertyType::Range)},
            {"upgradeProgress", data.GetUpgradeProgress()}};
}

// "weapons": what is equipped, every weapon on offer, the values the equipped
// one fires with, and what it is aiming at.
Json WeaponsSection() {
    const WeaponsManager* weapons = WeaponsManager::Existing();
    // Becomes a JSON null, which tells a scene without the manager from one with no weapons on
    // offer.
    if (!weapons) return nullptr;
    // Keyed by weapon name, so of two entries with the same type the later one stays.
    Json all = Json::object();
    for (const engine::AssetRef<Weapon>& weapon : weapons->availableWeapons) {
        if (const Weapon* w = weapon.get()) all[engine::EnumName(w->weaponData.weapon)] = WeaponEntry(*w);
    }
    Json targets = Json::array();
    for (const engine::Ref<engine::GameObject>& target : weapons->currentTargets) {
        // Destroyed targets are left out, so this list can be shorter than currentTargets.
        if (const engine::GameObject* t = target.get()) targets.push_back(t->name());
    }
    // The type alone would mislead here: currentWeaponType starts as Gun even when no weapon has
    // been equipped. Both branches are wrapped in Json because the conditional needs one common
    // type.
    return {{"equipped", weapons->currentWeapon ? Json(engine::EnumName(weapons->currentWeaponType)) : Json(nullptr)},
            {"weapons", all},
            {"loaded",
             {{"damage", weapons->damage},
              {"fireRate", weapons->fireRate},
              {"range", weapons->attackRadius},
              {"push", weapons->push},
              {"passiveDamage", weapons->pasiveDamage},
              {"multipleTargets", weapons->multipleTargets}}},
            {"isEnemyDetected", weapons->isEnemyDetected},
            {"shots", weapons->shotsFired},
            {"targets", targets}};
}

constexpr const char* kEquipArguments = "a weapon name, such as [\"Shotgun\"] or [{\"weapon\": \"Shotgun\"}]";
constexpr const char* kUnlockArguments =
    "a weapon name and whether to pay, such as [\"Shotgun\", true] or [{\"weapon\": \"Shotgun\", \"pay\": false}]";

// The arguments after checking. Equip goes through the same reader and ignores pay, which then
// keeps its default of true.
struct WeaponCall {
    eWeapon weapon = eWeapon::Gun;
    bool pay = true;
};

// Reads either form; empty with `problem` set when the arguments do not fit.
std::optional<WeaponCall> ReadWeaponCall(const Json& args, bool withPay, std::string& problem) {
    const std::string takes = std::string("takes ") + (withPay ? kUnlockArguments : kEquipArguments);
    // A name that is not given stays null and is caught by the string test below, so an object
    // without "weapon" gets the same message as one with a number there.
    Json name, pay = true;
    // The object form is tested first because it is also an array of one element, which the
    // positional branch would take as the name.
    if (args.is_array() && args.size() == 1 && args[0].is_object()) {
        const Json& fields = args[0];
        for (const auto& [key, value] : fields.items()) {
            // An unknown field is refused rather than ignored, so a misspelt "pay" cannot turn
            // into a paid unlock by default. For Equip, "pay" itself counts as unknown.
            if (key != "weapon" && !(withPay && key == "pay")) {
                problem = takes + "; '" + key + "' is not one of its fields";
                return std::nullopt;
            }
        }
        name = fields.value("weapon", Json());
        pay = fields.value("pay", Json(true));
    } else if (args.is_array() && !args.empty() && args.size() <= (withPay ? 2u : 1u)) {
        // With pay allowed, one or two elements fit; without it, exactly one. ["Shotgun", true]
        // therefore passes for Unlock and is refused for Equip, and an empty array is refused for
        // both.
        name = args[0];
        if (args.size() == 2) pay = args[1];
    } else {
        problem = takes;
        return std::nullopt;
    }
    if (!name.is_string()) {
        problem = takes + "; the weapon is not a name";
        return std::nullopt;
    }
    const std::optional<eWeapon> weapon = engine::EnumFromName<eWeapon>(name.get<std::string>());
    if (!weapon) {
        problem = "'" + name.get<std::string>() + "' is not a weapon (" + engine::EnumInfoOf<eWeapon>().ListNames() + ")";
        return std::nullopt;
    }
    // No conversion takes place: 1 or "true" is refused. The test also has to come before
    // get<bool>, which throws on another type.
    if (!pay.is_boolean()) {
        problem = takes + "; pay is not true or false";
        return std::nullopt;
    }
    return WeaponCall{*weapon, pay.get<bool>()};
}

// Once the game scene runs, a weapon it does not offer, or a locked one, is refused.
std::string CheckEquip(const Json& args) {
    std::string problem;
    const std::optional<WeaponCall> call = ReadWeaponCall(args, false, problem);
    if (!call) return problem;
    const WeaponsManager* weapons = WeaponsManager::Existing();
    // Without a manager there is no list of weapons to check against, so well-formed arguments
    // pass, and the call itself then does nothing.
    if (!weapons) return {};
    const Weapon* weapon = weapons->GetWeapon(call->weapon);
    const std::string name = engine::EnumName(call->weapon);
    if (!weapon) return "'" + name + "' is not on offer in this scene";
    if (!weapon->weaponData.isUnlocked()) return "'" + name + "' is locked; unlock it first (Weapons.Unlock)";
    return {};
}

std::string CheckUnlock(const Json& args) {
    std::string problem;
    // Only the message matters here; it stays empty when the arguments fit. Whether the weapon is
    // on offer or affordable is left to the manager.
    ReadWeaponCall(args, true, problem);
    return problem;
}

}  // namespace

void RegisterWeaponsAutomation() {
    using engine::Automation;
    Automation::RegisterSection("weapons", WeaponsSection);
    Automation::RegisterCall("Weapons.Equip", kEquipArguments, CheckEquip, [](const Json& args) {
        std::string problem;
        // The handler receives the raw arguments again, so it reads them a second time instead of
        // relying on the check's result.
        const std::optional<WeaponCall> call = ReadWeaponCall(args, false, problem);
        WeaponsManager* weapons = WeaponsManager::Existing();
        if (!call || !weapons) return;
        // Both calls are needed, as neither makes the other: the first changes the model, the
        // values and the saved choice, the second records the equipped type and raises
        // OnWeaponEquiped.
        weapons->SwitchToWeapon(call->weapon);
        WeaponsManager::EquipWeapon(call->weapon);
    });
    Automation::RegisterCall("Weapons.Unlock", kUnlockArguments, CheckUnlock, [](const Json& args) {
        std::string problem;
        const std::optional<WeaponCall> call = ReadWeaponCall(args, true, problem);
        WeaponsManager* weapons = WeaponsManager::Existing();
        if (!call || !weapons) return;
        // The two paths differ in more than the price. Paying only unlocks, and leaves the weapon
        // locked when the resources fall short; the free path also switches to the weapon and
        // equips it.
        if (call->pay) weapons->UnlockWeapon(call->weapon);
        else weapons->ForceUnlockWeapon(call->weapon);
    });
}
