// The player's part of the state dump, and calls that hurt, heal and push it.

#include <string>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/scene/GameObject.h"
#include "game/actors/ActorsModule.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerStates.h"

namespace {

using engine::Json;

// Gives null while there is no player. A player without a controller still gets a section, with
// speed null, moving 0 and targeting false.
Json PlayerSection() {
    const PlayerStates* states = PlayerStates::Existing();
    if (!states) return nullptr;
    const PlayerController* controller = states->GetComponent<PlayerController>();
    const engine::NavMeshAgent* agent = controller ? controller->GetAgent() : nullptr;
    const engine::Vec3 p = states->transform().position();
    // The velocity is read only while the agent stands on the mesh, so "moving" is 0 off it.
    // "speed" is the speed set on the controller, not the measured one.
    const engine::Vec3 v = agent && agent->isOnNavMesh() ? agent->velocity() : engine::Vec3(0.0f);
    return {{"health", states->currentHealth},
            {"shield", states->currentShield},
            {"maxHealth", states->maxHealth},
            {"maxShield", states->maxShield},
            {"mode", engine::EnumName(states->currentMode)},
            {"alive", !states->isDead},
            {"revive", PlayerStates::WillRevive()},
            {"position", Json::array({p.x, p.y, p.z})},
            {"speed", controller ? Json(controller->currentSpeed) : Json(nullptr)},
            {"moving", glm::length(v)},
            {"targeting", controller && controller->isTargeting}};
}

constexpr const char* kAmount = "an amount";
constexpr const char* kPushArguments = "a direction [x, z] and a force";

// An empty string means the arguments are good; other text says what is wrong. Zero and negative
// amounts pass here and are then ignored by the PlayerStates operations.
std::string CheckAmount(const Json& args) {
    if (!args.is_array() || args.size() != 1) return std::string("takes ") + kAmount;
    if (!args[0].is_number()) return std::string("takes ") + kAmount + "; the amount is not a number";
    return {};
}

std::string CheckPush(const Json& args) {
    const std::string takes = std::string("takes ") + kPushArguments;
    if (!args.is_array() || args.size() != 2) return takes;
    const Json& direction = args[0];
    // The size is tested before the elements are indexed, so a short array never reaches
    // direction[1].
    if (!direction.is_array() || direction.size() != 2 || !direction[0].is_number() || !direction[1].is_number())
        return takes + "; the direction is not two numbers";
    if (!args[1].is_number()) return takes + "; the force is not a number";
    return {};
}

// Reads args[0] as a number without looking, so the arguments must already have passed
// CheckAmount. Without a player the call does nothing.
void OnStates(void (PlayerStates::*operation)(float), const Json& args) {
    if (PlayerStates* states = PlayerStates::Existing()) (states->*operation)(args[0].get<float>());
}

}  // namespace

void RegisterPlayerAutomation() {
    using engine::Automation;
    Automation::RegisterSection("player", PlayerSection);
    Automation::RegisterCall("Player.Damage", kAmount, CheckAmount,
                             [](const Json& args) { OnStates(&PlayerStates::TakeDamage, args); });
    Automation::RegisterCall("Player.Heal", kAmount, CheckAmount,
                             [](const Json& args) { OnStates(&PlayerStates::Heal, args); });
    Automation::RegisterCall("Player.HealShield", kAmount, CheckAmount,
                             [](const Json& args) { OnStates(&PlayerStates::HealShield, args); });
    Automation::RegisterCall("Player.RestoreToMax", std::function<void()>([] {
                                 if (PlayerStates* states = PlayerStates::Existing()) states->RestoreHealthShieldToMax();
                             }));
    // The two numbers become x and z, which keeps the push on the ground. Push scales the
    // direction to length 1: [3, 4] with force 10 adds (6, 0, 8) to the push. A direction of [0,
    // 0] adds nothing.
    Automation::RegisterCall("Player.Push", kPushArguments, CheckPush, [](const Json& args) {
        PlayerController* controller = PlayerController::Existing();
        if (!controller) return;
        const engine::Vec3 direction(args[0][0].get<float>(), 0.0f, args[0][1].get<float>());
        // The last argument is ignored by Push; the fading is set by kPushFade alone.
        controller->Push(direction, args[1].get<float>(), 0.3f);
    });
}
