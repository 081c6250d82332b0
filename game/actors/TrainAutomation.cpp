// The train's health and shield in the state dump, and calls that hurt,
// heal and refill it.

#include <cmath>
#include <limits>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "game/actors/ActorsModule.h"
#include "game/actors/TrainStates.h"

namespace {

using engine::Json;

// "train": the train's numbers; null while there is no train.
Json TrainSection() {
    const TrainStates* train = TrainStates::Existing();
    if (!train) return nullptr;
    return {{"health", train->currentHealth},
            {"shield", train->currentShield},
            {"maxHealth", train->maxHealth},
            {"maxShield", train->maxShield},
            {"mode", engine::EnumName(train->currentMode)},
            {"alive", !train->isDead},
            {"hasShield", train->hasShield},
            {"regenerating", train->canRegenerate}};
}

constexpr const char* kAmount = "an amount, such as [25]";

// Returns the complaint, or an empty string once all tests pass. The order matters: args[0] is
// read only after the array is known to hold one element.
std::string CheckAmount(const Json& args) {
    if (!args.is_array() || args.size() != 1) return std::string("takes ") + kAmount;
    if (!args[0].is_number()) return std::string("takes ") + kAmount + "; the amount is not a number";
    // Tested as a double before it is narrowed, since 1e39 fits a double but no float. The negated
    // comparison turns NaN away too. Negative amounts pass, and the train's own methods ignore
    // them.
    if (!(std::abs(args[0].get<double>()) <= std::numeric_limits<float>::max()))
        return std::string("takes ") + kAmount + "; the amount is out of range";
    return {};
}

// The member pointer lets one helper serve damage and both heals. The train is looked up when the
// call runs, not at registration, so a call without a train does nothing and a later train is
// still reached.
void RegisterAmountCall(const char* name, void (TrainStates::*operation)(float)) {
    engine::Automation::RegisterCall(name, kAmount, CheckAmount, [operation](const Json& args) {
        // Reads args[0] without a test of its own and so depends on CheckAmount.
        if (TrainStates* train = TrainStates::Existing()) (train->*operation)(args[0].get<float>());
    });
}

}  // namespace

void RegisterTrainAutomation() {
    engine::Automation::RegisterSection("train", TrainSection);
    RegisterAmountCall("Train.Damage", &TrainStates::TakeDamage);
    RegisterAmountCall("Train.Heal", &TrainStates::Heal);
    RegisterAmountCall("Train.HealShield", &TrainStates::HealShield);
    engine::Automation::RegisterCall("Train.RestoreToMax", std::function<void()>([] {
                                         if (TrainStates* train = TrainStates::Existing())
                                             train->RestoreHealthShieldToMax();
                                     }));
}
