#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/TemplateRef.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyData.h"
#include "game/enemies/EnemyTypeProperties.h"
#include "game/enemies/EnemyVariant.h"

// The enemy catalogue, and the kill records kept in the stored settings.
// Lookups find the first entry whose name is the variant's name; a variant
// without one gives empty results.
class EnemiesData : public engine::DataAsset {
public:
    static constexpr std::string_view KillsPrefix = "Kills_";
    static constexpr std::string_view ColorKillsPrefix = "ColorKills_";

    engine::Material DefaultEnemyMaterial;
    std::vector<EnemyTypeProperties> EnemyTypePropertiesDefinition;
    std::vector<EnemyData> Enemies;
    EnemyVariant currentType = EnemyVariant::Zombie_Basic;  // for authoring only

    // ---- catalogue
    int GetResourceIndexFromType(EnemyVariant variant) const;  // -1 when there is no entry
    engine::TemplateRef GetTemplate(EnemyVariant variant) const;
    const EnemyProperties* GetEnemyProperties(EnemyVariant variant) const;
    const EnemyAnimationSet* GetEnemyAnimations(EnemyVariant variant) const;
    engine::Texture GetEnemyDefaultTexture(EnemyVariant variant) const;
    std::string GetLocalisationKey(EnemyVariant variant) const;
    // The colour variant of that colour, else the entry's first one.
    const EnemyDefinition* GetEnemyDefinition(EnemyVariant variant, EnemyColorType color) const;
    // Only from a colour variant of exactly that colour.
    engine::Texture GetEnemyTexture(EnemyVariant variant, EnemyColorType color) const;
    engine::Sprite GetEnemySprite(EnemyVariant variant, EnemyColorType color) const;
    const EnemyTypeProperties* GetColorTypeProperties(EnemyColorType color) const;

    // ---- kill records
    // Counts one death of that variant and colour; the store is saved twice.
    void IncrementKillsByType(EnemyVariant variant, EnemyColorType color);
    void IncrementKills(EnemyVariant variant);
    int GetTotalKillsByEnemy(EnemyVariant variant) const;
    int GetTotalKillsByEnemyByType(EnemyVariant variant, EnemyColorType color) const;
    int GetTotalKillsAllTypes() const;
    int TotalKillsAllTypes() const { return GetTotalKillsAllTypes(); }
    // Every variant with its count.
    std::map<EnemyVariant, int> EnemyKills() const;
    // "Zombie_Brute (Gold)" -> count, for every colour variant in the catalogue.
    std::map<std::string, int> EnemyKillsByType() const;
    // Deletes the count of every variant, and of every variant with every colour the catalogue uses.
    void ResetAllKills();

    static std::string KillsKey(EnemyVariant variant);
    static std::string ColorKillsKey(EnemyVariant variant, EnemyColorType color);

private:
    const EnemyData* Find(EnemyVariant variant) const;
    const EnemyDefinition* FindColor(EnemyVariant variant, EnemyColorType color) const;
};
ENGINE_ASSET(EnemiesData, DefaultEnemyMaterial, EnemyTypePropertiesDefinition, Enemies, currentType)
