/*
 * Answers questions about the enemy catalogue and keeps kill counts in the stored settings.
 * Catalogue lookups go through Find, which matches an entry by the variant's enum name, and colour
 * lookups then search that entry's definitions. Counts are not cached in the object: each read or
 * increment builds its key and goes to the store, where a missing key reads as 0. A variant's
 * total and its colour counts are separate numbers, so no total is summed from colours.
 */
#include "game/enemies/EnemiesData.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

using engine::StoredSettings;

// Key built from the enum's name, not its number, so renaming a variant leaves its earlier count
// under the old key, while reordering the enum does no harm.
std::string EnemiesData::KillsKey(EnemyVariant variant) { return StoredKeys::Kills(engine::EnumName(variant)); }

std::string EnemiesData::ColorKillsKey(EnemyVariant variant, EnemyColorType color) {
    return StoredKeys::ColorKills(engine::EnumName(variant), engine::EnumName(color));
}

// A linear search that stops at the first match, so a second entry with the same name is never
// reached from here.
int EnemiesData::GetResourceIndexFromType(EnemyVariant variant) const {
    const std::string name = engine::EnumName(variant);
    for (std::size_t i = 0; i < Enemies.size(); ++i) {
        if (Enemies[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into the Enemies vector, as do those the other lookups return, so it must not
// be kept across a change to that vector.
const EnemyData* EnemiesData::Find(EnemyVariant variant) const {
    const int index = GetResourceIndexFromType(variant);
    return index < 0 ? nullptr : &Enemies[static_cast<std::size_t>(index)];
}

engine::TemplateRef EnemiesData::GetTemplate(EnemyVariant variant) const {
    const EnemyData* entry = Find(variant);
    return entry ? entry->modelTemplate : engine::TemplateRef();
}

const EnemyProperties* EnemiesData::GetEnemyProperties(EnemyVariant variant) const {
    const EnemyData* entry = Find(variant);
    return entry ? &entry->enemyProperties : nullptr;
}

const EnemyAnimationSet* EnemiesData::GetEnemyAnimations(EnemyVariant variant) const {
    const EnemyData* entry = Find(variant);
    return entry ? &entry->animationSet : nullptr;
}

engine::Texture EnemiesData::GetEnemyDefaultTexture(EnemyVariant variant) const {
    const EnemyData* entry = Find(variant);
    return entry ? entry->BaseTexture : engine::Texture();
}

std::string EnemiesData::GetLocalisationKey(EnemyVariant variant) const {
    const EnemyData* entry = Find(variant);
    return entry ? entry->localisationKey : std::string();
}

// Strict match: null both when the variant has no entry and when the entry lacks the colour.
// GetEnemyDefinition adds the fallback on top.
const EnemyDefinition* EnemiesData::FindColor(EnemyVariant variant, EnemyColorType color) const {
    const EnemyData* entry = Find(variant);
    if (!entry) return nullptr;
    for (const EnemyDefinition& definition : entry->enemyDefinition) {
        if (definition.ColorType == color) return &definition;
    }
    return nullptr;
}

const EnemyDefinition* EnemiesData::GetEnemyDefinition(EnemyVariant variant, EnemyColorType color) const {
    if (const EnemyDefinition* exact = FindColor(variant, color)) return exact;
    const EnemyData* entry = Find(variant);
    // Reached only without an exact match. An entry with no definitions gives null, so callers
    // still have to check the result.
    return entry && !entry->enemyDefinition.empty() ? &entry->enemyDefinition.front() : nullptr;
}

// Uses the strict lookup, so a missing colour gives an empty texture and not that of the entry's
// first colour, unlike GetEnemyDefinition.
engine::Texture EnemiesData::GetEnemyTexture(EnemyVariant variant, EnemyColorType color) const {
    const EnemyDefinition* definition = FindColor(variant, color);
    return definition ? definition->texture : engine::Texture();
}

engine::Sprite EnemiesData::GetEnemySprite(EnemyVariant variant, EnemyColorType color) const {
    const EnemyDefinition* definition = FindColor(variant, color);
    return definition ? definition->enemySprite : engine::Sprite();
}

const EnemyTypeProperties* EnemiesData::GetColorTypeProperties(EnemyColorType color) const {
    for (const EnemyTypeProperties& properties : EnemyTypePropertiesDefinition) {
        if (properties.enemyColorType == color) return &properties;
    }
    return nullptr;
}

void EnemiesData::IncrementKillsByType(EnemyVariant variant, EnemyColorType color) {
    // Lives to the end of the function, so the batch spans the colour count and the total that
    // IncrementKills writes.
    const StoredSettings::Batch together;
    const std::string key = ColorKillsKey(variant, color);
    StoredSettings::SetInt(key, StoredSettings::GetInt(key, 0) + 1);
    IncrementKills(variant);
}

// Raises the variant's total alone. A death whose colour is known should go through
// IncrementKillsByType, which already calls this; calling both would count it twice in the total.
void EnemiesData::IncrementKills(EnemyVariant variant) {
    const std::string key = KillsKey(variant);
    StoredSettings::SetInt(key, StoredSettings::GetInt(key, 0) + 1);
}

int EnemiesData::GetTotalKillsByEnemy(EnemyVariant variant) const {
    return StoredSettings::GetInt(KillsKey(variant), 0);
}

int EnemiesData::GetTotalKillsByEnemyByType(EnemyVariant variant, EnemyColorType color) const {
    return StoredSettings::GetInt(ColorKillsKey(variant, color), 0);
}

// Goes through the enum and not the catalogue, so kills of a variant without an entry are
// included.
int EnemiesData::GetTotalKillsAllTypes() const {
    int total = 0;
    for (const EnemyVariant variant : engine::EnumValues<EnemyVariant>()) total += GetTotalKillsByEnemy(variant);
    return total;
}

std::map<EnemyVariant, int> EnemiesData::EnemyKills() const {
    std::map<EnemyVariant, int> kills;
    for (const EnemyVariant variant : engine::EnumValues<EnemyVariant>())
        kills[variant] = GetTotalKillsByEnemy(variant);
    return kills;
}

std::map<std::string, int> EnemiesData::EnemyKillsByType() const {
    std::map<std::string, int> kills;
    for (const EnemyData& entry : Enemies) {
        const auto variant = engine::EnumFromName<EnemyVariant>(entry.name);
        // An entry whose name is no variant has no key to read, so it is left out.
        if (!variant) continue;
        for (const EnemyDefinition& definition : entry.enemyDefinition) {
            // Entries that repeat a name and colour share one map key and read the same count, so
            // the result shows it once.
            kills[entry.name + " (" + engine::EnumName(definition.ColorType) + ")"] =
                GetTotalKillsByEnemyByType(*variant, definition.ColorType);
        }
    }
    return kills;
}

void EnemiesData::ResetAllKills() {
    const StoredSettings::Batch together;
    for (const EnemyVariant variant : engine::EnumValues<EnemyVariant>()) {
        StoredSettings::DeleteKey(KillsKey(variant));
        // Goes through the colours of all entries for each variant, not just the variant's own, so
        // a count survives no longer when its colour has moved to another entry. Colours shared by
        // several entries lead to repeated deletes of the same key.
        for (const EnemyData& entry : Enemies) {
            for (const EnemyDefinition& definition : entry.enemyDefinition) {
                StoredSettings::DeleteKey(ColorKillsKey(variant, definition.ColorType));
            }
        }
    }
}
