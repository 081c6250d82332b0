// The kill records and the living enemies in the state dump, a call that
// counts a kill, and calls that hurt, slow or burn every living enemy.

#include "game/enemies/EnemiesModule.h"

#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/StoredSettings.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/flow/DataManager.h"

namespace {

using engine::Json;

// "kills": every variant with its total, and the colours that have a stored count.
Json KillsSection() {
    Json kills = Json::object();
    for (const EnemyVariant variant : engine::EnumValues<EnemyVariant>()) {
        // The default of 0 keeps a variant in the dump even when it has no stored total; such an
        // entry is just {"total": 0}.
        Json entry = {{"total", engine::StoredSettings::GetInt(EnemiesData::KillsKey(variant), 0)}};
        for (const EnemyColorType color : engine::EnumValues<EnemyColorType>()) {
            const std::string key = EnemiesData::ColorKillsKey(variant, color);
            // Asking for the key first keeps a stored count of 0 distinct from a colour that was
            // never stored, which is left out.
            if (engine::StoredSettings::HasKey(key))
                entry[engine::EnumName(color)] = engine::StoredSettings::GetInt(key);
        }
        kills[engine::EnumName(variant)] = std::move(entry);
    }
    return kills;
}

// Gives nothing for a wrong count, an argument that is not a string or a name that neither enum
// knows. The call's check and its action both use it, so they cannot disagree on what is valid.
std::optional<std::pair<EnemyVariant, EnemyColorType>> KillArguments(const Json& args) {
    if (args.size() != 2 || !args[0].is_string() || !args[1].is_string()) return std::nullopt;
    const auto variant = engine::EnumFromName<EnemyVariant>(args[0].get<std::string>());
    const auto color = engine::EnumFromName<EnemyColorType>(args[1].get<std::string>());
    if (!variant || !color) return std::nullopt;
    return std::pair{*variant, *color};
}

// Every living enemy of the scene, the room's and the summoned ones alike.
std::vector<EnemyAIController*> LivingEnemies() {
    // The result is a list of its own, so callers can hurt enemies while looping: those that die
    // or are summoned on the way do not change it. Without a running engine it is empty.
    std::vector<EnemyAIController*> living;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return living;
    for (EnemyAIController* enemy : engine->scene().FindAll<EnemyAIController>()) {
        // Both tests are needed. A dead enemy stays in the scene while its death clip plays, and
        // an object may be awaiting destruction without its enemy having died.
        if (!enemy->isDead && !enemy->gameObject().destroyPending()) living.push_back(enemy);
    }
    return living;
}

const char* TargetName(EnemyAIController::TargetPriority target) {
    switch (target) {
        case EnemyAIController::TargetPriority::Player: return "Player";
        case EnemyAIController::TargetPriority::Trap: return "Trap";
        case EnemyAIController::TargetPriority::Random: return "Random";
        case EnemyAIController::TargetPriority::Enemies: return "Enemies";
        // Train leaves the switch for the final return, which also gives a value outside the enum
        // a name.
        case EnemyAIController::TargetPriority::Train: break;
    }
    return "Train";
}

// "enemies": one entry per living enemy, in creation order.
Json EnemiesSection() {
    Json list = Json::array();
    for (const EnemyAIController* e : LivingEnemies()) {
        const engine::Vec3 p = e->transform().position();
        const engine::NavMeshAgent* agent = e->GetAgent();
        // Type and behaviour are separate fields, so bossBehavior depends on the behaviour: an
        // enemy of type Boss with another behaviour shows null there. An enemy with no agent, or a
        // disabled one, reports "off" for nav.
        list.push_back({{"object", e->gameObject().name()},
                        {"variant", engine::EnumName(e->enemyVariant)},
                        {"type", engine::EnumName(e->enemyType)},
                        {"behavior", engine::EnumName(e->behavior)},
                        {"color", engine::EnumName(e->enemyColorType)},
                        {"difficulty", engine::EnumName(e->enemyDifficulty)},
                        {"health", e->currentHealth},
                        {"maxHealth", e->maxHealth},
                        {"target", TargetName(e->currentTarget)},
                        {"position", Json::array({p.x, p.y, p.z})},
                        {"nav", agent && agent->enabled() ? agent->stateName() : "off"},
                        {"slowed", e->isSlowEffectActive},
                        {"burning", e->isApplyingPassiveDamage},
                        {"bossPhase", e->currentBossPhase},
                        {"bossBehavior", e->behavior == EnemyBehavior::Boss ? Json(engine::EnumName(e->CurrentBossBehavior()))
                                                                           : Json(nullptr)},
                        {"canAttack", e->canAttack},
                        {"dead", e->isDead}});
    }
    return list;
}

// Exactly `count` numbers; the message names what is wrong.
std::string CheckNumbers(const Json& args, std::size_t count, const std::string& what) {
    // The count must match exactly, and the first bad argument ends the check. For two numbers,
    // [5, "x"] gives the text in what followed by "; argument 2 is not a number".
    if (!args.is_array() || args.size() != count) return "takes " + what;
    for (std::size_t i = 0; i < count; ++i) {
        if (!args[i].is_number()) return "takes " + what + "; argument " + std::to_string(i + 1) + " is not a number";
    }
    // An empty message means the arguments are accepted; the other checks here follow the same
    // convention.
    return {};
}

// "boss": the first living boss, for scripts that follow its phases; null
// while no boss lives.
Json BossSection() {
    for (const EnemyAIController* e : LivingEnemies()) {
        // Chosen by type and not by behaviour, which is why the entry below falls back to the
        // enemy's plain behaviour when that is not Boss.
        if (e->enemyType != EnemyType::Boss) continue;
        return {{"object", e->gameObject().name()},
                {"phase", e->currentBossPhase},
                {"changingPhase", e->isChangingPhase},
                {"behavior", e->behavior == EnemyBehavior::Boss ? Json(engine::EnumName(e->CurrentBossBehavior()))
                                                                : Json(engine::EnumName(e->behavior))},
                {"health", e->currentHealth},
                {"maxHealth", e->maxHealth},
                {"attackDamage", e->attackDamage},
                {"moveSpeed", e->moveSpeed}};
    }
    return nullptr;
}

// These texts serve twice, as the description given at registration and as the body of the error
// messages, so they must read well after "takes".
constexpr const char* kDamageArguments = "an amount and, optionally, true for a critical hit";
constexpr const char* kSlowArguments = "a duration in seconds and a speed multiplier";
constexpr const char* kBurnArguments = "a duration, an interval in seconds and an amount per tick";

// [25] and [25, true] pass, while [25, 1] is refused, because JSON keeps numbers and booleans
// apart.
std::string CheckDamage(const Json& args) {
    if (!args.is_array() || args.empty() || args.size() > 2) return std::string("takes ") + kDamageArguments;
    if (!args[0].is_number()) return std::string("takes ") + kDamageArguments + "; the amount is not a number";
    if (args.size() == 2 && !args[1].is_boolean())
        return std::string("takes ") + kDamageArguments + "; the second argument is not true or false";
    return {};
}

std::string CheckBurn(const Json& args) {
    std::string problem = CheckNumbers(args, 3, kBurnArguments);
    // The number check must come first, since reading args[1] as a double relies on it being there
    // and being a number. Zero and negative intervals are refused; so would NaN be, as the
    // comparison is negated.
    if (problem.empty() && !(args[1].get<double>() > 0.0)) problem = "the interval must be more than 0 seconds";
    return problem;
}

}  // namespace

// Sections are functions that build their part of the dump on request; calls pair a check with an
// action. The actions index and convert their arguments without testing them, so they depend on
// the check having accepted the same arguments. Any loosening of a check must be matched in its
// action.
void RegisterEnemyAutomation() {
    engine::Automation::RegisterSection("kills", KillsSection);
    engine::Automation::RegisterSection("enemies", EnemiesSection);
    engine::Automation::RegisterSection("boss", BossSection);
    engine::Automation::RegisterCall(
        "Enemies.DamageAll", kDamageArguments, CheckDamage,
        [](const Json& args) {
            const float amount = args[0].get<float>();
            // The size is tested before the second argument is read; leaving it out means an
            // ordinary hit.
            const bool critical = args.size() > 1 && args[1].get<bool>();
            for (EnemyAIController* e : LivingEnemies()) e->TakeDamage(amount, critical);
        });
    engine::Automation::RegisterCall(
        "Enemies.SlowAll", kSlowArguments, [](const Json& args) { return CheckNumbers(args, 2, kSlowArguments); },
        [](const Json& args) {
            // The order is duration, then multiplier, so [3, 0.5] asks for three seconds at a
            // multiplier of 0.5.
            for (EnemyAIController* e : LivingEnemies()) e->ApplySlowEffect(args[0].get<float>(), args[1].get<float>());
        });
    engine::Automation::RegisterCall(
        "Enemies.BurnAll", kBurnArguments, CheckBurn,
        [](const Json& args) {
            for (EnemyAIController* e : LivingEnemies()) {
                // Passed in the order duration, interval, amount; swapping the first two would
                // slip past CheckBurn whenever both are positive.
                e->ApplyPassiveDamage(args[0].get<float>(), args[1].get<float>(), args[2].get<float>());
            }
        });
    engine::Automation::RegisterCall(
        "EnemiesData.IncrementKillsByType", "a variant name and a colour name",
        [](const Json& args) -> std::string {
            // On failure the message lists the names both enums accept, so a caller can correct a
            // misspelt one.
            if (KillArguments(args)) return {};
            return "takes a variant name (" + engine::EnumInfoOf<EnemyVariant>().ListNames() + ") and a colour name (" +
                   engine::EnumInfoOf<EnemyColorType>().ListNames() + ")";
        },
        [](const Json& args) {
            // Counting needs no catalogue entries, so it works before the game scene is up.
            static EnemiesData empty;
            EnemiesData* catalogue = DataManager::GetEnemiesData();
            // Dereferenced without a test: this holds only because the check above ran the same
            // function and found a value.
            const auto [variant, color] = *KillArguments(args);
            (catalogue ? *catalogue : empty).IncrementKillsByType(variant, color);
        });
}
