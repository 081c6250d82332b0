// The placed traps in the state dump, and calls that switch trap types on and
// off, level, repair and disable them.

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Enum.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"
#include "game/traps/TrapsModule.h"

namespace {

using engine::Json;

// Builds one trap's entry. A missing target or TrapHealth shows as null rather than a left-out
// key, so a reader can tell "no health component" from a health of 0. "destroyed" is true when
// either the controller's flag or the health component says so.
Json TrapEntry(const TrapController& trap) {
    const TrapHealth* health = trap.GetComponent<TrapHealth>();
    Json target = nullptr;
    if (trap.HasTarget()) {
        const engine::Vec3 at = trap.CurrentTargetPosition();
        target = Json::array({at.x, at.y, at.z});
    }
    return {{"object", trap.gameObject().name()},
            {"active", trap.gameObject().activeSelf()},
            {"disabled", trap.isDisabled},
            {"destroyed", trap.isDestroyed || (health && health->IsDestroyed())},
            {"health", health ? Json(health->GetCurrentHealth()) : Json(nullptr)},
            {"maxHealth", health ? Json(health->GetMaxHealth()) : Json(nullptr)},
            {"hasTarget", trap.HasTarget()},
            {"target", std::move(target)},
            {"level", trap.currentTrapLevel},
            {"hits", trap.hitCount()},
            {"damageDealt", trap.damageDealt()}};
}

// "traps": per type of the registry's list, by name in list order (the first
// entry of a type is the one the registry uses).
Json TrapsSection() {
    // Without a registry the whole section is null; a registry with an empty type list gives an
    // empty object instead.
    const TrapManager* manager = TrapManager::Existing();
    if (!manager) return nullptr;
    Json types = Json::object();
    for (const TrapTypeData& data : manager->trapTypeList) {
        const std::string name = engine::EnumName(data.trapType);
        if (types.contains(name)) continue;
        Json traps = Json::array();
        // The references can outlive their traps, so entries that resolve to null are skipped and
        // the array can be shorter than the list.
        for (const engine::Ref<TrapController>& trap : data.traps) {
            if (const TrapController* live = trap.get()) traps.push_back(TrapEntry(*live));
        }
        // The counts are the registry's own fields, not a recount of the array below them.
        // "stored" is read from the saved settings under the type's key, with 0 when nothing is
        // saved, so it can be compared with the live "active" count.
        types[name] = {{"placed", data.totalTrapCount},
                       {"active", data.activeTrapCount},
                       {"stored", engine::StoredSettings::GetInt(data.StorageKey(), 0)},
                       {"level", data.trapLevel},
                       {"traps", std::move(traps)}};
    }
    return types;
}

// These texts do double duty: they describe a call's arguments at registration and follow "takes "
// in the check messages, so each must read as a noun phrase.
constexpr const char* kTypeArguments = "a trap type name";
constexpr const char* kCountArguments = "a trap type name and a whole number of traps";
constexpr const char* kLevelArguments = "a trap type name and a whole-number level";
constexpr const char* kSecondsArguments = "a trap type name and a number of seconds (0 or more)";
constexpr const char* kFireRateArguments = "a trap type name and the seconds between attacks (more than 0)";

// Why the first argument is no trap type name; empty when it is one.
std::string CheckTrapTypeName(const Json& args, const char* what) {
    // Must come first, since the lines below index args[0].
    if (!args.is_array() || args.empty()) return std::string("takes ") + what;
    // The string test guards the get, which throws on a JSON value of another type.
    if (args[0].is_string() && engine::EnumFromName<TrapType>(args[0].get<std::string>())) return {};
    // A string is quoted as given, while any other value is described by the engine helper, so the
    // message shows what arrived in both cases.
    const std::string given =
        args[0].is_string() ? "'" + args[0].get<std::string>() + "'" : engine::DescribeJson(args[0]);
    return std::string("takes ") + what + "; " + given + " is not a trap type name (" +
           engine::EnumInfoOf<TrapType>().ListNames() + ")";
}

// Like the other checks here, returns an empty string for good arguments and the complaint
// otherwise. The name is tested before the argument count, so a call with both wrong is told about
// the name.
std::string CheckTrapType(const Json& args) {
    if (std::string problem = CheckTrapTypeName(args, kTypeArguments); !problem.empty()) return problem;
    if (args.size() != 1) return std::string("takes ") + kTypeArguments + " only";
    return {};
}

// Shared by the count and level checks. It only makes sure that the second argument is a whole
// number for an int; zero and negative numbers pass and reach the registry.
std::string CheckWhole(const Json& args, const char* what) {
    if (std::string problem = CheckTrapTypeName(args, what); !problem.empty()) return problem;
    if (args.size() != 2) return std::string("takes ") + what;
    const Json& n = args[1];
    // The JSON number must be an integer by type: 3 passes, 3.0 does not. The range is compared as
    // long long because the handlers later read an int: 3000000000 is refused here instead of
    // being narrowed there.
    if (!n.is_number_integer() || n.get<long long>() < std::numeric_limits<int>::min() ||
        n.get<long long>() > std::numeric_limits<int>::max())
        return std::string("takes ") + what + "; " + n.dump() + " is not one";
    return {};
}

// These wrappers fix the message text, leaving the one-argument form that the registrations below
// pass as a check.
std::string CheckCount(const Json& args) { return CheckWhole(args, kCountArguments); }
std::string CheckLevel(const Json& args) { return CheckWhole(args, kLevelArguments); }

// Takes whole and fractional numbers alike. With `zeroAllowed` a value of 0 passes, as for a
// disable time; without it 0 is refused, as for the time between attacks.
std::string CheckSecondsWith(const Json& args, const char* what, bool zeroAllowed) {
    if (std::string problem = CheckTrapTypeName(args, what); !problem.empty()) return problem;
    if (args.size() != 2) return std::string("takes ") + what;
    const Json& seconds = args[1];
    // The type test short-circuits the gets behind it. The upper bound is the largest float
    // because the handlers read the value as one: 1e39 is a fine double but is refused.
    const bool fits = seconds.is_number() && (zeroAllowed ? seconds.get<double>() >= 0.0 : seconds.get<double>() > 0.0) &&
                      seconds.get<double>() <= std::numeric_limits<float>::max();
    if (!fits) return std::string("takes ") + what + "; " + seconds.dump() + " is not one";
    return {};
}

std::string CheckSeconds(const Json& args) { return CheckSecondsWith(args, kSecondsArguments, true); }
std::string CheckFireRate(const Json& args) { return CheckSecondsWith(args, kFireRateArguments, false); }

// Dereferences the lookup without a test, so it may run only on arguments that passed one of the
// checks above.
TrapType TrapTypeOf(const Json& args) { return *engine::EnumFromName<TrapType>(args[0].get<std::string>()); }

// Calls change nothing while no trap registry is in the scene.
template <class Action>
void WithTraps(Action action) {
    // The registry is looked up at each call and not kept, so calls registered before it exists
    // work once it does.
    if (TrapManager* manager = TrapManager::Existing()) action(*manager);
}

// `operation` is captured by value because the stored call outlives this function; the inner
// lambda may capture by reference since WithTraps runs it at once.
void RegisterPlainTrapCall(const char* name, void (TrapManager::*operation)()) {
    engine::Automation::RegisterCall(name,
                                     std::function<void()>([operation] { WithTraps([&](TrapManager& m) { (m.*operation)(); }); }));
}

// For methods that take just a trap type. Their bool result is dropped here, so the call itself
// does not pass on whether the registry did anything.
void RegisterTypeTrapCall(const char* name, bool (TrapManager::*operation)(TrapType)) {
    engine::Automation::RegisterCall(name, kTypeArguments, CheckTrapType, [operation](const Json& args) {
        WithTraps([&](TrapManager& m) { (m.*operation)(TrapTypeOf(args)); });
    });
}

}  // namespace

// Ties each call name to a registry method. The name is a separate string from the method pointer,
// so renaming a method leaves the name that callers use unchanged.
void RegisterTrapAutomation() {
    using engine::Automation;
    Automation::RegisterSection("traps", TrapsSection);
    RegisterPlainTrapCall("TrapManager.DebugActivateAllTraps", &TrapManager::DebugActivateAllTraps);
    RegisterPlainTrapCall("TrapManager.DebugDeactivateAllTraps", &TrapManager::DebugDeactivateAllTraps);
    RegisterPlainTrapCall("TrapManager.DebugUpgradeAllTraps", &TrapManager::DebugUpgradeAllTraps);
    RegisterPlainTrapCall("TrapManager.DebugResetAllTrapsLevel", &TrapManager::DebugResetAllTrapsLevel);
    RegisterPlainTrapCall("TrapManager.RepairAllTraps", &TrapManager::RepairAllTraps);
    RegisterTypeTrapCall("TrapManager.ActivateOneTrap", &TrapManager::ActivateOneTrap);
    RegisterTypeTrapCall("TrapManager.DeactivateOneTrap", &TrapManager::DeactivateOneTrap);
    RegisterTypeTrapCall("TrapManager.UpgradeTrapType", &TrapManager::UpgradeTrapType);
    RegisterTypeTrapCall("TrapManager.ResetTrapTypeLevel", &TrapManager::ResetTrapTypeLevel);
    // The handler reads args[1] as an int with no test of its own; CheckCount is what makes that
    // valid, so the two must change together.
    Automation::RegisterCall("TrapManager.SetActiveTrapCount", kCountArguments, CheckCount, [](const Json& args) {
        WithTraps([&](TrapManager& m) { m.SetActiveTrapCount(TrapTypeOf(args), args[1].get<int>()); });
    });
    Automation::RegisterCall("TrapManager.SetTrapTypeLevel", kLevelArguments, CheckLevel, [](const Json& args) {
        WithTraps([&](TrapManager& m) { m.SetTrapTypeLevel(TrapTypeOf(args), args[1].get<int>()); });
    });
    // A duration of 0 passes this check, unlike the fire rate's below.
    Automation::RegisterCall("TrapManager.TemporarilyDisableActiveTrapType", kSecondsArguments, CheckSeconds,
                             [](const Json& args) {
                                 WithTraps([&](TrapManager& m) {
                                     m.TemporarilyDisableActiveTrapType(TrapTypeOf(args), args[1].get<float>());
                                 });
                             });
    Automation::RegisterCall("TrapManager.SetActiveTrapTypeFireRate", kFireRateArguments, CheckFireRate,
                             [](const Json& args) {
                                 WithTraps([&](TrapManager& m) {
                                     m.SetActiveTrapTypeFireRate(TrapTypeOf(args), args[1].get<float>());
                                 });
                             });
}
