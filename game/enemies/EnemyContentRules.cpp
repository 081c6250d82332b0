// What the enemy catalogue must mean, checked with the rest of the content.

#include "game/enemies/EnemiesModule.h"

#include <map>
#include <string>

#include "engine/runtime/Content.h"
#include "engine/scene/ContentRules.h"
#include "game/enemies/EnemiesData.h"

namespace {

// Entries are found by their name, so a name that is no variant's is never
// found, and of two entries with one name only the first is.
void CheckCatalogue(engine::Content& content, engine::ContentReport& report) {
    for (const EnemiesData* catalogue : content.LoadAll<EnemiesData>()) {
        std::map<std::string, std::size_t> firstOfName;
        for (std::size_t i = 0; i < catalogue->Enemies.size(); ++i) {
            const EnemyData& entry = catalogue->Enemies[i];
            const std::string at = "/Enemies/" + std::to_string(i);
            if (!engine::EnumFromName<EnemyVariant>(entry.name)) {
                report.Add(catalogue->path(), at + "/name",
                           "'" + entry.name + "' is not an EnemyVariant name (" +
                               engine::EnumInfoOf<EnemyVariant>().ListNames() + ")");
            } else if (const auto [first, inserted] = firstOfName.emplace(entry.name, i); !inserted) {
                report.Add(catalogue->path(), at + "/name",
                           "'" + entry.name + "' is also the name of entry " + std::to_string(first->second) +
                               ", which is the one used");
            }
            if (entry.enemyDefinition.empty()) {
                report.Add(catalogue->path(), at + "/enemyDefinition", "an entry needs at least one colour variant");
            }
        }
    }
}

}  // namespace

void RegisterEnemyContentRules() {
    engine::ContentRules::Register("enemy catalogue", CheckCatalogue);
}
