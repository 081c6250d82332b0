// The kill records in the state dump, and a call that counts a kill.

#include "game/enemies/EnemiesModule.h"

#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/runtime/Automation.h"
#include "engine/runtime/StoredSettings.h"
#include "game/enemies/EnemiesData.h"
#include "game/flow/DataManager.h"

namespace {

using engine::Json;

// "kills": every variant with its total, and the colours that have a stored count.
Json KillsSection() {
    Json kills = Json::object();
    for (const EnemyVariant variant : engine::EnumValues<EnemyVariant>()) {
        Json entry = {{"total", engine::StoredSettings::GetInt(EnemiesData::KillsKey(variant), 0)}};
        for (const EnemyColorType color : engine::EnumValues<EnemyColorType>()) {
            const std::string key = EnemiesData::ColorKillsKey(variant, color);
            if (engine::StoredSettings::HasKey(key))
                entry[engine::EnumName(color)] = engine::StoredSettings::GetInt(key);
        }
        kills[engine::EnumName(variant)] = std::move(entry);
    }
    return kills;
}

std::optional<std::pair<EnemyVariant, EnemyColorType>> KillArguments(const Json& args) {
    if (args.size() != 2 || !args[0].is_string() || !args[1].is_string()) return std::nullopt;
    const auto variant = engine::EnumFromName<EnemyVariant>(args[0].get<std::string>());
    const auto color = engine::EnumFromName<EnemyColorType>(args[1].get<std::string>());
    if (!variant || !color) return std::nullopt;
    return std::pair{*variant, *color};
}

}  // namespace

void RegisterEnemyAutomation() {
    engine::Automation::RegisterSection("kills", KillsSection);
    engine::Automation::RegisterCall(
        "EnemiesData.IncrementKillsByType", "a variant name and a colour name",
        [](const Json& args) -> std::string {
            if (KillArguments(args)) return {};
            return "takes a variant name (" + engine::EnumInfoOf<EnemyVariant>().ListNames() + ") and a colour name (" +
                   engine::EnumInfoOf<EnemyColorType>().ListNames() + ")";
        },
        [](const Json& args) {
            // Counting needs no catalogue entries, so it works before the game scene is up.
            static EnemiesData empty;
            EnemiesData* catalogue = DataManager::GetEnemiesData();
            const auto [variant, color] = *KillArguments(args);
            (catalogue ? *catalogue : empty).IncrementKillsByType(variant, color);
        });
}
