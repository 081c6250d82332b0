// What the enemy catalogue must mean, checked with the rest of the content.

#include "game/enemies/EnemiesModule.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/MaterialAsset.h"
#include "engine/runtime/Content.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentRules.h"
#include "game/enemies/EnemiesData.h"

namespace {

bool IsFile(const engine::Content& content, const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(content.root() / path, ignored);
}

// A material that is there is loaded, which reports what is wrong inside it
// (a missing one was reported when the catalogue was read).
void CheckMaterial(engine::Content& content, const engine::Material& material) {
    if (material && IsFile(content, material.path())) content.Load<engine::MaterialAsset>(material.path());
}

// The materials every colour variant is drawn with.
void CheckLooks(engine::Content& content, const EnemiesData& catalogue) {
    CheckMaterial(content, catalogue.DefaultEnemyMaterial);
    for (const EnemyData& entry : catalogue.Enemies) {
        for (const EnemyDefinition& look : entry.enemyDefinition) {
            if (look.MaterialType == EnemyMaterialType::Custom) CheckMaterial(content, look.customMaterial);
        }
    }
}

// A boss fights only in melee, by shooting and by summoning.
void CheckBossBehaviors(const EnemiesData& catalogue, const EnemyData& entry, const std::string& at,
                        engine::ContentReport& report) {
    const EnemyProperties& p = entry.enemyProperties;
    if (p.behavior != EnemyBehavior::Boss) return;
    for (std::size_t k = 0; k < p.bossBehaviors.size(); ++k) {
        const EnemyBehavior b = p.bossBehaviors[k];
        if (b == EnemyBehavior::Melee || b == EnemyBehavior::Shooting || b == EnemyBehavior::Summoner) continue;
        const std::string* name = engine::EnumInfoOf<EnemyBehavior>().NameOf(static_cast<long long>(b));
        report.Add(catalogue.path(), at + "/enemyProperties/bossBehaviors/" + std::to_string(k),
                   "a boss fights with Melee, Shooting or Summoner, not '" + (name ? *name : std::string("?")) + "'");
    }
}

bool RootCarries(const engine::TemplateRef& shot, std::string_view component) {
    const engine::ContentFile* file = shot.file();
    if (!file || file->roots.empty()) return false;
    for (const engine::ComponentSpec& declared : file->roots.front().components) {
        if (declared.type && declared.type->name == component) return true;
    }
    return false;
}

// A spitter's blob is an acid blob: anything else would fly without leaving a pool.
void CheckSpit(const EnemiesData& catalogue, const EnemyData& entry, const std::string& at,
               engine::ContentReport& report) {
    const EnemyProperties& p = entry.enemyProperties;
    if (p.behavior != EnemyBehavior::AcidSpitter || !p.projectileTemplate) return;
    if (RootCarries(p.projectileTemplate, "AcidProjectile")) return;
    report.Add(catalogue.path(), at + "/enemyProperties/projectileTemplate",
               "an AcidSpitter throws an acid blob, and '" + p.projectileTemplate.path() +
                   "' has no AcidProjectile on its root");
}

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
            CheckBossBehaviors(*catalogue, entry, at, report);
            CheckSpit(*catalogue, entry, at, report);
            if (entry.enemyDefinition.empty()) {
                report.Add(catalogue->path(), at + "/enemyDefinition", "an entry needs at least one colour variant");
            }
        }
        CheckLooks(content, *catalogue);
    }
}

}  // namespace

void RegisterEnemyContentRules() {
    engine::ContentRules::Register("enemy catalogue", CheckCatalogue);
}
