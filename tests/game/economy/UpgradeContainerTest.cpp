/*
 * Tests the upgrade container through player, train and weapon data. An entry pairs a stat type
 * with an UpgradeProperty, and calls by type find the entry and then read or move its level, from
 * which value and cost follow. Tests that read or change levels create an Engine first; those that
 * just edit the authoring lists do without. The last test goes through the adapter, which passes
 * the same calls on to a weapon.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/actors/Weapon.h"
#include "game/actors/WeaponUpgradeableAdapter.h"
#include "game/economy/PlayerData.h"
#include "game/economy/TrainData.h"

namespace {

// With these settings, level 1 has the initial value and a cost of 10, and each further level adds
// step to the value and 5 to the cost. Level 3 of a stat starting at 100 with step 20 is 140 and
// costs 20.
UpgradeProperty Stat(const std::string& id, float initial, float step) {
    UpgradeProperty p;
    p.uniqueID = id;
    p.initialValue = initial;
    p.valueAdditioner = step;
    p.costFormulaType = FormulaType::ValueAdditioner;
    p.initialCost = 10.0f;
    p.costAdditioner = 5.0f;
    return p;
}

// Health is listed twice on purpose, to show that the first match wins. Speed leads the list, so
// it is what a lookup for an unlisted stat returns.
void FillPlayer(PlayerData& data) {
    data.properties = {{PlayerPropertyType::PlayerSpeed, Stat("speed", 6.0f, 0.5f)},
                       {PlayerPropertyType::PlayerHealth, Stat("health", 100.0f, 20.0f)},
                       {PlayerPropertyType::PlayerHealth, Stat("second-health", 1.0f, 1.0f)}};
}

// Shield and MaxTargets are not listed, so both answer with the speed entry and its 6.0. A
// non-null result therefore does not prove that the stat exists.
TEST(UpgradeContainer, AStatIsItsFirstEntryAndAMissingStatTheListsFirst) {
    engine::Engine engine;
    PlayerData data;
    FillPlayer(data);
    EXPECT_EQ(data.GetProperty(PlayerPropertyType::PlayerHealth)->uniqueID, "health");
    EXPECT_EQ(data.GetProperty(PlayerPropertyType::PlayerShield)->uniqueID, "speed");
    EXPECT_FLOAT_EQ(data.GetPropertyCurrentValue(PlayerPropertyType::PlayerHealth), 100.0f);
    EXPECT_FLOAT_EQ(data.GetPropertyCurrentValue(PlayerPropertyType::PlayerMaxTargets), 6.0f);
}

// Levels start at 1, so twelve increases give 13 and a value of 100 + 12 * 20 = 340. Increasing
// does not stop at the maximum, and IsPropertyMaxLevel also holds above it, so a caller that wants
// a cap must check before increasing.
TEST(UpgradeContainer, LevelsMoveOneAtATimeWithoutBounds) {
    engine::Engine engine;
    PlayerData data;
    FillPlayer(data);
    const auto health = PlayerPropertyType::PlayerHealth;
    for (int i = 0; i < 12; ++i) data.IncreasePropertyLevel(health);
    EXPECT_EQ(data.GetPropertyCurrentLevel(health), 13);
    EXPECT_GT(data.GetPropertyCurrentLevel(health), data.GetPropertyMaxLevel(health));
    EXPECT_TRUE(data.IsPropertyMaxLevel(health));
    EXPECT_FLOAT_EQ(data.GetPropertyCurrentValue(health), 100.0f + 12 * 20.0f);
    data.DecreasePropertyLevel(health);
    EXPECT_EQ(data.GetPropertyCurrentLevel(health), 12);
    // The other stat is untouched.
    EXPECT_EQ(data.GetPropertyCurrentLevel(PlayerPropertyType::PlayerSpeed), 1);

    // A second copy of the asset reads the same saved level.
    PlayerData again;
    // Filled with the same ids as the first copy, but with no level set on it: the 12 can come
    // only from what the first copy saved.
    FillPlayer(again);
    EXPECT_EQ(again.GetPropertyCurrentLevel(health), 12);
}

// At level 1 the next level is 2: value 100 + 20 = 120, cost 10 + 5 = 15. GetPropertyUpgradeCost
// reads the current level instead, hence 10.
TEST(UpgradeContainer, NextLevelAnswersComeFromTheNextLevel) {
    engine::Engine engine;
    PlayerData data;
    FillPlayer(data);
    const auto health = PlayerPropertyType::PlayerHealth;
    EXPECT_FLOAT_EQ(data.GetNextLevelValue(health), 120.0f);
    EXPECT_FLOAT_EQ(data.GetNextLevelCost(health), 15.0f);
    EXPECT_EQ(data.GetNextLevelValueString(health), "120");
    EXPECT_EQ(data.GetNextLevelCostString(health), "15");
    EXPECT_FLOAT_EQ(data.GetPropertyUpgradeCost(health), 10.0f);
}

// With no entries there is no first one to fall back to, so GetProperty returns null and the other
// calls must cope with that. Level 0 marks the missing stat, as a listed one starts at 1.
TEST(UpgradeContainer, AnEmptyContainerAnswersNothingAndChangesNothing) {
    engine::Engine engine;
    TrainData data;
    EXPECT_EQ(data.GetProperty(TrainPropertyType::TrainHealth), nullptr);
    data.IncreasePropertyLevel(TrainPropertyType::TrainHealth);
    EXPECT_EQ(data.GetPropertyCurrentLevel(TrainPropertyType::TrainHealth), 0);
    EXPECT_FLOAT_EQ(data.GetPropertyCurrentValue(TrainPropertyType::TrainHealth), 0.0f);
    EXPECT_TRUE(data.GetPropertyTitle(TrainPropertyType::TrainHealth).empty());
    EXPECT_TRUE(data.GetResourcesNeededForLevel(TrainPropertyType::TrainHealth).empty());
    EXPECT_EQ(data.GetNextLevelCostString(TrainPropertyType::TrainHealth), "");
}

TEST(UpgradeContainer, TheAuthoringListFollowsTheStatNames) {
    TrainData data;
    const std::vector<std::string> all = {"TrainHealth", "TrainHealthRegeneration", "TrainShield",
                                          "TrainShieldRegeneration"};
    struct Case {
        std::vector<std::string> listed;
        bool showReset;
    };
    // Order does not matter, but the list must hold every stat name once. The rows with "Wheels"
    // and with TrainHealth twice have the right length of four, so comparing counts alone would
    // miss them.
    const Case cases[] = {
        {all, false},
        {{"TrainShieldRegeneration", "TrainShield", "TrainHealthRegeneration", "TrainHealth"}, false},
        {{"TrainHealth", "TrainShield"}, true},
        {{"TrainHealth", "TrainHealthRegeneration", "TrainShield", "Wheels"}, true},
        {{"TrainHealth", "TrainHealth", "TrainShield", "TrainShieldRegeneration"}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        data.propertiesToAdd = c.listed;
        EXPECT_EQ(data.ShowResetButton(), c.showReset) << ::testing::PrintToString(c.listed);
    }
    // The list is empty here after the last case; the reset fills it in the order of the enum.
    data.ResetToEnumValues();
    EXPECT_EQ(data.propertiesToAdd, all);
    EXPECT_FALSE(data.ShowResetButton());
}

// TrainShield already has an entry, which keeps its id. TrainHealth and "Wheels" are each added,
// making three.
TEST(UpgradeContainer, UpdatingTheListAddsEachMissingStatWithAFreshId) {
    TrainData data;
    data.properties = {{TrainPropertyType::TrainShield, Stat("kept", 1.0f, 1.0f)}};
    data.propertiesToAdd = {"TrainShield", "TrainHealth", "Wheels"};
    data.UpdatePropertiesList();
    // ASSERT stops here on a wrong size, because the lines below index up to entry 2.
    ASSERT_EQ(data.properties.size(), 3u);
    EXPECT_EQ(data.properties[0].property.uniqueID, "kept");
    EXPECT_EQ(data.properties[1].type, TrainPropertyType::TrainHealth);
    // A name that is no stat's becomes the first stat.
    EXPECT_EQ(data.properties[2].type, TrainPropertyType::TrainHealth);
    EXPECT_EQ(data.properties[1].property.uniqueID.size(), 36u);
    // Both new entries have type TrainHealth, so the id is what tells them apart.
    EXPECT_NE(data.properties[1].property.uniqueID, data.properties[2].property.uniqueID);
    EXPECT_EQ(data.properties[1].property.defaultMaxLevel, 10);
    // The unparsed name matches no entry's type name, so it is added again each time.
    data.UpdatePropertiesList();
    // TrainShield and TrainHealth are found this time and just "Wheels" is added: 3 + 1 = 4.
    EXPECT_EQ(data.properties.size(), 4u);
}

// The adapter takes stat types as plain ints, hence the casts. It works on the weapon's own data
// and not on a copy: raising the range through it moves the weapon's level from 1 to 2.
TEST(WeaponUpgradeableAdapter, ReachesTheWeaponsStatsAndCallsEachADamageStat) {
    engine::Engine engine;
    Weapon weapon;
    weapon.weaponData.weaponUpgradeData.properties = {{WeaponPropertyType::Damage, Stat("gun-damage", 25.0f, 5.0f)},
                                                      {WeaponPropertyType::Range, Stat("gun-range", 12.0f, 1.0f)}};
    WeaponUpgradeableAdapter adapter{engine::AssetRef<Weapon>(&weapon)};
    const int range = static_cast<int>(WeaponPropertyType::Range);
    EXPECT_EQ(adapter.GetProperty(range)->uniqueID, "gun-range");
    adapter.IncreasePropertyLevel(range);
    EXPECT_EQ(weapon.weaponData.weaponUpgradeData.GetPropertyCurrentLevel(WeaponPropertyType::Range), 2);
    EXPECT_EQ(adapter.GetStatType(range), eStat::Damage);
    // Push is not in the weapon's list, yet the answer is the same as for Range.
    EXPECT_EQ(adapter.GetStatType(static_cast<int>(WeaponPropertyType::Push)), eStat::Damage);
}

}  // namespace
