/*
 * Tests the enemy catalogue and the property block of its entries: lookups by variant and colour,
 * the behaviour predicates, and the kill counts. Entries are matched by the enumeration name of
 * the variant, and a small hand-built catalogue with a miscased name, a duplicate name and an
 * entry without colours supplies the awkward cases. Kill counts live in the engine's SettingsStore
 * under string keys, not in the catalogue, so the tests that use them construct an engine::Engine
 * first. Tests that look at the saved file work in a fresh folder and let the engine go out of
 * scope before they delete it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/ContentFile.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyProperties.h"
#include "tests/support/StoredOnDisk.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FreshFolder;
using testsupport::OnDisk;
using testsupport::StoredIn;

using Values = std::map<std::string, engine::SettingsStore::Value, std::less<>>;
using C = EnemyColorType;
using V = EnemyVariant;

// A template with one root object, as content would load it.
engine::TemplateRef Template(const std::string& path) {
    auto file = std::make_shared<engine::ContentFile>();
    // The path is what the lookup test reads back through TemplateRef::path() to tell which
    // entry's template it was given.
    file->path = path;
    file->roots.emplace_back().name = "Model";
    return engine::TemplateRef(std::move(file));
}

// Texture and sprite are optional, so the kill tests can build a definition from the colour alone.
EnemyDefinition Colour(C color, const std::string& texture = {}, const std::string& sprite = {}) {
    EnemyDefinition definition;
    definition.ColorType = color;
    definition.texture = engine::Texture(texture);
    definition.enemySprite = engine::Sprite(sprite);
    return definition;
}

// The base texture path is built from the localisation key and not from the name, so the two
// entries called Zombie_Melee still differ: textures/melee.png and textures/melee_again.png. A
// wrong pick between them therefore shows up in the default texture too.
EnemyData Entry(const std::string& name, const std::string& localisationKey, std::vector<EnemyDefinition> colours,
                const std::string& templatePath = {}) {
    EnemyData entry;
    entry.name = name;
    entry.localisationKey = localisationKey;
    entry.enemyDefinition = std::move(colours);
    // Without a path the template reference stays default-constructed, and the lookup test expects
    // that to read as false, as for Boss.
    if (!templatePath.empty()) entry.modelTemplate = Template(templatePath);
    entry.BaseTexture = engine::Texture("textures/" + localisationKey + ".png");
    return entry;
}

// Entry 0 is named in the wrong case, entries 1 and 2 share a name.
std::unique_ptr<EnemiesData> Catalogue() {
    auto catalogue = std::make_unique<EnemiesData>();
    // Zombie_Brute has no colours, so a colour lookup finds the entry but nothing in it. Boss
    // lists Diamond twice with different textures, to show which of two equal colours wins. The
    // order matters, because the tests refer to entries by index.
    catalogue->Enemies = {
        Entry("zombie_basic", "lower", {Colour(C::Type1, "t/lower.png")}, "templates/Lower.json"),
        Entry("Zombie_Melee", "melee",
              {Colour(C::Type1, "t/m1.png", "s/m1.png"), Colour(C::Type2, "t/m2.png", "s/m2.png")},
              "templates/Melee.json"),
        Entry("Zombie_Melee", "melee_again", {Colour(C::Gold, "t/mg.png", "s/mg.png")}, "templates/MeleeAgain.json"),
        Entry("Zombie_Brute", "brute", {}, "templates/Brute.json"),
        Entry("Boss", "boss", {Colour(C::Diamond, "t/bd.png"), Colour(C::Diamond, "t/bd2.png")}),
    };
    // The two entries that share a name get different speeds, so reading 8 and not 9 proves that
    // the first one answered.
    catalogue->Enemies[1].enemyProperties.moveSpeed = 8.0f;
    catalogue->Enemies[2].enemyProperties.moveSpeed = 9.0f;
    catalogue->Enemies[1].animationSet.runAnimation = engine::AnimationClip("MeleeRun");
    return catalogue;
}

// ---- catalogue lookups

TEST(EnemiesData, LookupsFindTheFirstEntryNamedExactlyAsTheVariant) {
    const auto owned = Catalogue();
    // Lookups go through a const reference, so this compiles only while they are const methods.
    const EnemiesData& catalogue = *owned;
    struct Case {
        V variant;
        int index;  // -1: no entry
        std::string templatePath;
        std::string localisationKey;
    };
    // Zombie_Basic expects no entry although "zombie_basic" stands at index 0, because the
    // comparison is case-sensitive. Zombie_Acid has no entry under any spelling. Boss has an entry
    // but no template, which must not be mistaken for a missing entry.
    const Case cases[] = {
        {V::Zombie_Basic, -1, "", ""},
        {V::Zombie_Melee, 1, "templates/Melee.json", "melee"},
        {V::Zombie_Brute, 3, "templates/Brute.json", "brute"},
        {V::Boss, 4, "", "boss"},
        {V::Zombie_Acid, -1, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.variant));
        EXPECT_EQ(catalogue.GetResourceIndexFromType(k.variant), k.index);
        const engine::TemplateRef model = catalogue.GetTemplate(k.variant);
        // A template is expected exactly where the row names a path, so Boss gives an empty
        // reference even though its index is 4.
        EXPECT_EQ(bool(model), !k.templatePath.empty());
        if (model) {
            EXPECT_EQ(model.path(), k.templatePath);
        }
        EXPECT_EQ(catalogue.GetLocalisationKey(k.variant), k.localisationKey);
        // With no entry the pointer lookups return null and the texture is empty. The index is -1
        // here, so it must not reach the cast below, which would turn it into a huge subscript.
        if (k.index < 0) {
            EXPECT_EQ(catalogue.GetEnemyProperties(k.variant), nullptr);
            EXPECT_EQ(catalogue.GetEnemyAnimations(k.variant), nullptr);
            EXPECT_FALSE(catalogue.GetEnemyDefaultTexture(k.variant));
        } else {
            const EnemyData& entry = catalogue.Enemies[static_cast<std::size_t>(k.index)];
            // Addresses are compared, not contents: the lookups must hand out the entry inside the
            // catalogue and not a copy. Such a pointer holds only as long as the Enemies vector is
            // not resized.
            EXPECT_EQ(catalogue.GetEnemyProperties(k.variant), &entry.enemyProperties);
            EXPECT_EQ(catalogue.GetEnemyAnimations(k.variant), &entry.animationSet);
            EXPECT_EQ(catalogue.GetEnemyDefaultTexture(k.variant), entry.BaseTexture);
        }
    }
    EXPECT_EQ(catalogue.GetEnemyProperties(V::Zombie_Melee)->moveSpeed, 8.0f);
    EXPECT_EQ(catalogue.GetEnemyAnimations(V::Zombie_Melee)->runAnimation.path(), "MeleeRun");
}

// The definition lookup and the texture and sprite lookups treat a missing colour differently.
// GetEnemyDefinition falls back to the entry's first definition, while GetEnemyTexture and
// GetEnemySprite come back empty. For Gold on Zombie_Melee the definition is therefore &melee[0],
// yet the texture is not t/m1.png. Null comes back only when the variant has no entry or its entry
// has no colours.
TEST(EnemiesData, ColourLookups) {
    const auto owned = Catalogue();
    const EnemiesData& catalogue = *owned;
    const auto& melee = catalogue.Enemies[1].enemyDefinition;
    const auto& boss = catalogue.Enemies[4].enemyDefinition;
    struct Case {
        V variant;
        C color;
        const EnemyDefinition* definition;
        std::string texture;  // "": empty
        std::string sprite;
    };
    // Boss with Diamond must give t/bd.png and not t/bd2.png, since the first of two equal colours
    // wins. Boss with Type1 shows the fallback on a second entry, and the last two rows cover an
    // entry without colours and a variant without an entry.
    const Case cases[] = {
        {V::Zombie_Melee, C::Type1, &melee[0], "t/m1.png", "s/m1.png"},
        {V::Zombie_Melee, C::Type2, &melee[1], "t/m2.png", "s/m2.png"},
        // Gold only exists on the second Zombie_Melee entry, which is never used.
        {V::Zombie_Melee, C::Gold, &melee[0], "", ""},
        {V::Zombie_Melee, C::Qbit_Blue, &melee[0], "", ""},
        {V::Boss, C::Diamond, &boss[0], "t/bd.png", ""},
        {V::Boss, C::Type1, &boss[0], "", ""},
        {V::Zombie_Brute, C::Type1, nullptr, "", ""},
        {V::Zombie_Basic, C::Type1, nullptr, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.variant) + " " + engine::EnumName(k.color));
        EXPECT_EQ(catalogue.GetEnemyDefinition(k.variant, k.color), k.definition);
        EXPECT_EQ(catalogue.GetEnemyTexture(k.variant, k.color).path(), k.texture);
        EXPECT_EQ(catalogue.GetEnemySprite(k.variant, k.color).path(), k.sprite);
    }
}

TEST(EnemiesData, ColourPropertiesComeFromTheFirstOfThatColour) {
    EnemiesData catalogue;
    // Gold appears at index 0 and again at index 2 with the opposite flag, so the later one must
    // stay hidden behind the first.
    catalogue.EnemyTypePropertiesDefinition = {{C::Gold, true, {}}, {C::Type1, false, {}}, {C::Gold, false, {}}};
    const auto& defs = catalogue.EnemyTypePropertiesDefinition;
    EXPECT_EQ(catalogue.GetColorTypeProperties(C::Gold), &defs[0]);
    EXPECT_EQ(catalogue.GetColorTypeProperties(C::Type1), &defs[1]);
    // There is no fallback to the first element here, unlike in GetEnemyDefinition: an unlisted
    // colour gives null, and so does an empty list.
    EXPECT_EQ(catalogue.GetColorTypeProperties(C::Diamond), nullptr);
    EXPECT_EQ(EnemiesData().GetColorTypeProperties(C::Type1), nullptr);
}

// ---- properties

TEST(EnemyProperties, Defaults) {
    // Entry and the predicate test both start from a default-constructed block. Homing has to be
    // off here, or the first homing check in the predicate test would fail for Shooting.
    const EnemyProperties p;
    EXPECT_EQ(p.behavior, EnemyBehavior::Normal);
    EXPECT_EQ(p.moveSpeed, 5.0f);
    EXPECT_EQ(p.attackRange, 7.0f);
    EXPECT_EQ(p.projectileSpeed, 20.0f);
    EXPECT_EQ(p.maxSummonCount, 3);
    EXPECT_EQ(p.armorMultiplier, 2.0f);
    EXPECT_FALSE(p.projectileHoming);
}

TEST(EnemyProperties, BehaviourPredicates) {
    using B = EnemyBehavior;
    struct Row {
        bool combat, explode, distant, detectable;
    };
    // Each row is written out instead of being derived, so a change to one predicate shows up
    // against the exact behaviour. In these rows a distant fighter is also a combat and a
    // detectable one, but the reverse does not hold: Melee is detectable and not distant. Normal,
    // Summoner and Boss answer false to all four.
    const std::map<B, Row> table = {
        {B::Normal, {false, false, false, false}},
        {B::Running, {true, false, false, true}},
        {B::Melee, {true, false, false, true}},
        {B::Shooting, {true, false, true, true}},
        {B::ThrowingProjectile, {true, true, true, true}},
        {B::Exploding, {true, true, false, false}},
        {B::Summoner, {false, false, false, false}},
        {B::Leaper, {true, false, false, true}},
        {B::Screamer, {true, false, false, false}},
        {B::Brute, {true, false, false, false}},
        {B::AcidSpitter, {true, false, true, true}},
        {B::Boss, {false, false, false, false}},
    };
    // The list comes from the enumeration itself, so a behaviour added there fails this test until
    // it gets a row in the table and the count is raised.
    const std::vector<B> behaviours = engine::EnumValues<B>();
    ASSERT_EQ(behaviours.size(), 12u);
    for (const B behavior : behaviours) {
        SCOPED_TRACE(engine::EnumName(behavior));
        // This has to be an ASSERT: for a missing row, table.at below would throw instead of
        // naming the behaviour.
        ASSERT_TRUE(table.contains(behavior));
        const Row& row = table.at(behavior);
        EnemyProperties p;
        p.behavior = behavior;
        EXPECT_EQ(p.IsCombatBehavior(), row.combat);
        EXPECT_EQ(p.HasExplodeProp(), row.explode);
        EXPECT_EQ(p.IsDistantCombatBehavior(), row.distant);
        EXPECT_EQ(p.IsDetectableBehavior(), row.detectable);
        // The same questions can be asked of a bare behaviour value, and both forms must agree
        // with the one row.
        EXPECT_EQ(BehaviorPredicates::IsCombatBehavior(behavior), row.combat);
        EXPECT_EQ(BehaviorPredicates::HasExplodeProp(behavior), row.explode);
        EXPECT_EQ(BehaviorPredicates::IsDistantCombatBehavior(behavior), row.distant);
        EXPECT_EQ(BehaviorPredicates::IsDetectableBehavior(behavior), row.detectable);

        // Homing is shown only when the flag is set and the behaviour is Shooting.
        // ThrowingProjectile and AcidSpitter also fight from afar, but they answer false even with
        // the flag on.
        EXPECT_FALSE(p.CanShowHoming()) << "homing off";
        p.projectileHoming = true;
        EXPECT_EQ(p.CanShowHoming(), behavior == B::Shooting);
    }
}

// ---- kill records

TEST(EnemiesData, KillKeysUseTheEnumerationNames) {
    // Keys are a prefix plus the enumerator names exactly as spelled, including the differing case
    // of Qbit_Blue and QBit_Red. Saved counts are found again by these strings, so renaming an
    // enumerator would leave its old count behind under the former key.
    EXPECT_EQ(EnemiesData::KillsKey(V::Zombie_Acid), "Kills_Zombie_Acid");
    EXPECT_EQ(EnemiesData::KillsKey(V::Boss), "Kills_Boss");
    EXPECT_EQ(EnemiesData::ColorKillsKey(V::Zombie_Acid, C::Qbit_Blue), "ColorKills_Zombie_Acid_Qbit_Blue");
    EXPECT_EQ(EnemiesData::ColorKillsKey(V::Zombie_Brute, C::QBit_Red), "ColorKills_Zombie_Brute_QBit_Red");
}

TEST(EnemiesData, MissingKillCountsReadZero) {
    // The counts are read from this engine's settings store, so it has to exist before the first
    // lookup. Nothing has been stored in it, and each missing key must read as zero instead of
    // failing.
    engine::Engine engine;
    const auto owned = Catalogue();
    const EnemiesData& catalogue = *owned;
    for (const V variant : engine::EnumValues<V>()) {
        SCOPED_TRACE(engine::EnumName(variant));
        EXPECT_EQ(catalogue.GetTotalKillsByEnemy(variant), 0);
        for (const C color : engine::EnumValues<C>())
            EXPECT_EQ(catalogue.GetTotalKillsByEnemyByType(variant, color), 0);
    }
    // Both total methods are checked, as they must report the same sum.
    EXPECT_EQ(catalogue.TotalKillsAllTypes(), 0);
    EXPECT_EQ(catalogue.GetTotalKillsAllTypes(), 0);
}

TEST(EnemiesData, AKillCountsForTheColourAndTheVariantAndIsSavedAtOnce) {
    const fs::path folder = FreshFolder();
    {
        // The inner scope destroys the engine before the folder it saves into is removed.
        engine::Engine engine(StoredIn(folder));
        // An earlier count for another variant makes the starting total 3, so the check further
        // down measures a rise and not just a value.
        engine.Get<engine::SettingsStore>().SetInt("Kills_Boss", 3);
        EnemiesData catalogue;  // counting needs no entries
        const int before = catalogue.TotalKillsAllTypes();
        EXPECT_EQ(before, 3);

        // Each call raises two counts, one for the variant and colour together and one for the
        // variant alone. After two calls both stand at 2.
        catalogue.IncrementKillsByType(V::Zombie_Acid, C::Qbit_Blue);
        catalogue.IncrementKillsByType(V::Zombie_Acid, C::Qbit_Blue);

        // The file is read without a Flush from the test, so the values can be there only if
        // counting a kill saves by itself.
        const Values saved = OnDisk(folder);
        ASSERT_TRUE(saved.contains("ColorKills_Zombie_Acid_Qbit_Blue"));
        ASSERT_TRUE(saved.contains("Kills_Zombie_Acid"));
        EXPECT_EQ(saved.find("ColorKills_Zombie_Acid_Qbit_Blue")->second, engine::SettingsStore::Value(2));
        EXPECT_EQ(saved.find("Kills_Zombie_Acid")->second, engine::SettingsStore::Value(2));

        EXPECT_EQ(catalogue.GetTotalKillsByEnemyByType(V::Zombie_Acid, C::Qbit_Blue), 2);
        EXPECT_EQ(catalogue.GetTotalKillsByEnemyByType(V::Zombie_Acid, C::QBit_Purple), 0);
        EXPECT_EQ(catalogue.GetTotalKillsByEnemy(V::Zombie_Acid), 2);
        // The total rises by 2 and not by 4, because it sums the variant counts and leaves out the
        // colour counts: 3 for Boss plus 2 for Zombie_Acid gives 5.
        EXPECT_EQ(catalogue.TotalKillsAllTypes(), before + 2);
        // The three keys are the Boss count set above and the two raised by the kills.
        EXPECT_EQ(engine.Get<engine::SettingsStore>().values().size(), 3u) << "no other key is written";
    }
    fs::remove_all(folder);
}

TEST(EnemiesData, IncrementKillsCountsOnlyTheVariantAndIsSavedAtOnce) {
    const fs::path folder = FreshFolder();
    {
        engine::Engine engine(StoredIn(folder));
        engine.Get<engine::SettingsStore>().SetInt("Kills_Zombie_Leaper", 6);
        // The 6 is put on disk first, so finding 7 there later shows that IncrementKills replaced
        // the stored value.
        engine.Get<engine::SettingsStore>().Flush();
        EnemiesData catalogue;
        catalogue.IncrementKills(V::Zombie_Leaper);
        // The whole file is compared, which also proves that no ColorKills key was written: 6 + 1
        // = 7 under the variant key and nothing else.
        EXPECT_EQ(OnDisk(folder), (Values{{"Kills_Zombie_Leaper", 7}}));
        EXPECT_EQ(catalogue.GetTotalKillsByEnemy(V::Zombie_Leaper), 7);
    }
    fs::remove_all(folder);
}

TEST(EnemiesData, EnemyKillsListsEveryVariant) {
    engine::Engine engine;
    engine.Get<engine::SettingsStore>().SetInt("Kills_Zombie_Brute", 4);
    engine.Get<engine::SettingsStore>().SetInt("Kills_Boss", 1);
    // A colour count without a matching variant count. It must show up neither in the map nor in
    // the total, which stays 4 + 1 = 5.
    engine.Get<engine::SettingsStore>().SetInt("ColorKills_Zombie_Basic_Type1", 9);
    const EnemiesData empty;
    const auto full = Catalogue();
    // An empty and a filled catalogue must give the same map, since it is built from the
    // enumeration and the stored counts and not from the entries.
    for (const EnemiesData* catalogue : std::vector<const EnemiesData*>{&empty, full.get()}) {
        const std::map<V, int> kills = catalogue->EnemyKills();
        ASSERT_EQ(kills.size(), 12u);
        for (const V variant : engine::EnumValues<V>()) {
            SCOPED_TRACE(engine::EnumName(variant));
            ASSERT_TRUE(kills.contains(variant));
            // Variants without a stored count are still listed, with zero.
            const int expected = variant == V::Zombie_Brute ? 4 : variant == V::Boss ? 1 : 0;
            EXPECT_EQ(kills.at(variant), expected);
        }
        EXPECT_EQ(catalogue->TotalKillsAllTypes(), 5);
    }
}

TEST(EnemiesData, EnemyKillsByTypeHasEveryColourVariantOfTheCatalogue) {
    engine::Engine engine;
    engine.Get<engine::SettingsStore>().SetInt("ColorKills_Zombie_Brute_Gold", 7);
    engine.Get<engine::SettingsStore>().SetInt("ColorKills_Zombie_Brute_Type1", 2);
    engine.Get<engine::SettingsStore>().SetInt("ColorKills_Zombie_Brute_Diamond", 5);  // no such colour variant
    engine.Get<engine::SettingsStore>().SetInt("ColorKills_Zombie_Acid_Gold", 8);      // no such entry
    EnemiesData catalogue;
    catalogue.Enemies = {
        Entry("Zombie_Brute", "brute", {Colour(C::Type1), Colour(C::Gold)}),
        Entry("Boss", "boss", {Colour(C::QBit_Green)}),
    };
    // Here the catalogue decides what is listed, unlike in EnemyKills. A pair with no stored count
    // appears as 0, as Boss with QBit_Green does, while the stored counts for Brute with Diamond
    // and for Zombie_Acid are dropped because no entry offers them. The label is the entry's name
    // with the colour in brackets.
    const std::map<std::string, int> expected = {
        {"Zombie_Brute (Type1)", 2}, {"Zombie_Brute (Gold)", 7}, {"Boss (QBit_Green)", 0}};
    EXPECT_EQ(catalogue.EnemyKillsByType(), expected);
    EXPECT_TRUE(EnemiesData().EnemyKillsByType().empty());
}

TEST(EnemiesData, ResetAllKillsDeletesTheCountsOfCatalogueColoursAndIsSaved) {
    const fs::path folder = FreshFolder();
    {
        engine::Engine engine(StoredIn(folder));
        engine::SettingsStore& settings = engine.Get<engine::SettingsStore>();
        // Every variant gets a count, including those with no entry in the catalogue below,
        // because the reset must delete them all.
        for (const V variant : engine::EnumValues<V>()) settings.SetInt(EnemiesData::KillsKey(variant), 3);
        settings.SetInt("ColorKills_Zombie_Brute_Gold", 1);
        settings.SetInt("ColorKills_Zombie_Brute_Qbit_Blue", 2);  // Qbit_Blue is only on the Zombie_Acid entry
        settings.SetInt("ColorKills_Zombie_Acid_Qbit_Blue", 3);
        settings.SetInt("ColorKills_Boss_Gold", 4);             // a variant with no entry
        settings.SetInt("ColorKills_Zombie_Brute_Diamond", 5);  // no entry has Diamond
        settings.SetInt("ColorKills_Zombie_Acid_Type1", 6);     // nor Type1
        settings.SetInt("CurrentLevel", 7);
        // The old counts are written out first, so the disk check after the reset can pass only if
        // ResetAllKills saves its deletions.
        settings.Flush();

        EnemiesData catalogue;
        // The reset combines each colour found on any entry, here Gold and Qbit_Blue, with every
        // variant. That is why Brute with Qbit_Blue and Boss with Gold are deleted although no
        // entry pairs them, while the Diamond and Type1 counts survive.
        catalogue.Enemies = {
            Entry("Zombie_Brute", "brute", {Colour(C::Gold)}),
            Entry("Zombie_Acid", "acid", {Colour(C::Qbit_Blue)}),
        };
        catalogue.ResetAllKills();

        const Values kept = {
            {"ColorKills_Zombie_Brute_Diamond", 5}, {"ColorKills_Zombie_Acid_Type1", 6}, {"CurrentLevel", 7}};
        // Comparing the whole store shows that the keys are removed and not set to zero, and that
        // an unrelated setting such as CurrentLevel is left alone.
        EXPECT_EQ(settings.values(), kept);
        EXPECT_EQ(OnDisk(folder), kept);
        EXPECT_EQ(catalogue.TotalKillsAllTypes(), 0);
    }
    fs::remove_all(folder);
}

TEST(EnemiesData, ResetAllKillsWithAnEmptyCatalogueDeletesTheVariantCounts) {
    engine::Engine engine;
    engine.Get<engine::SettingsStore>().SetInt("Kills_Zombie_Runner", 2);
    engine.Get<engine::SettingsStore>().SetInt("ColorKills_Zombie_Runner_Type1", 2);
    // With no entries there are no colours to combine, so only the variant keys go and the colour
    // count stays.
    EnemiesData().ResetAllKills();
    EXPECT_EQ(engine.Get<engine::SettingsStore>().values(), (Values{{"ColorKills_Zombie_Runner_Type1", 2}}));
}

}  // namespace
