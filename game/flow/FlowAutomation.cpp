// What scripted runs may call on the game flow, and its part of the state dump.

#include "game/flow/FlowModule.h"

#include <optional>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "game/flow/DataManager.h"
#include "game/flow/GameManager.h"

namespace {

// Takes the operation as a member pointer, so the calls below share one lookup, made when the call
// runs rather than at registration.
void OnManager(void (GameManager::*operation)()) {
    if (GameManager* manager = GameManager::Instance()) (manager->*operation)();
}

// Accepts exactly one string that names a state: ["Playing"] gives Playing, while [3] or
// ["Playing", "Idle"] gives nothing.
std::optional<GameStates> StateArgument(const engine::Json& args) {
    if (args.size() != 1 || !args[0].is_string()) return std::nullopt;
    return engine::EnumFromName<GameStates>(args[0].get<std::string>());
}

}  // namespace

void RegisterFlowAutomation() {
    using engine::Automation;
    // These calls reach the manager directly, not through FlowActions, so its state and pause
    // checks do not apply: LevelCompleted, for one, acts in whatever state the game is in.
    Automation::RegisterCall("GameManager.StartLevel",
                             std::function<void()>([] { OnManager(&GameManager::StartLevel); }));
    Automation::RegisterCall("GameManager.LevelCompleted",
                             std::function<void()>([] { OnManager(&GameManager::LevelCompleted); }));
    Automation::RegisterCall("GameManager.LevelFailed",
                             std::function<void()>([] { OnManager(&GameManager::LevelFailed); }));
    Automation::RegisterCall("GameManager.PauseTheGame",
                             std::function<void()>([] { OnManager(&GameManager::PauseTheGame); }));
    Automation::RegisterCall("GameManager.ResumeTheGame",
                             std::function<void()>([] { OnManager(&GameManager::ResumeTheGame); }));
    Automation::RegisterCall("GameManager.ReloadGame",
                             std::function<void()>([] { OnManager(&GameManager::ReloadGame); }));
    Automation::RegisterCall("GameManager.MoveToNextLevel",
                             std::function<void()>([] { OnManager(&GameManager::MoveToNextLevel); }));
    // Registered with a description of its argument, a check and the action itself.
    Automation::RegisterCall(
        "GameManager.SetGameState", "a game state name",
        [](const engine::Json& args) {
            // An empty string means the arguments are accepted; other text is the problem to
            // report.
            if (StateArgument(args)) return std::string();
            return "takes one game state name (" + engine::EnumInfoOf<GameStates>().ListNames() + ")";
        },
        [](const engine::Json& args) {
            // The dereference relies on the check above having accepted these same arguments,
            // since StateArgument is empty for bad ones.
            if (GameManager* manager = GameManager::Instance()) manager->SetGameState(*StateArgument(args));
        });
    Automation::RegisterCall("DataManager.ResetData", std::function<void()>([] { DataManager::ResetData(); }));

    // The section's value is JSON null or the state's name, such as "Playing".
    Automation::RegisterSection("gameState", [] {
        // Without a game scene there is no manager; the dump must not make one.
        if (GameManager::IsInstanceNull()) return engine::Json(nullptr);
        return engine::Json(engine::EnumName(GameManager::Instance()->GameState()));
    });
}
