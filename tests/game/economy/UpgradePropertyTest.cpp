/*
 * Pins down how an upgrade property turns a level into a value, a cost and a permission to
 * upgrade, and how its state is kept. Level, maximum, upgrade time and unlock flag live in the
 * engine's settings store under keys made from the id, so tests that touch them build an engine
 * first, and properties with the same id share one state. DataFunctions is checked on top of that:
 * it reads the property and works out the next level, budgets and special resources. Fresh engines
 * start with an empty store, so an unsaved property falls back to its defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"
#include "engine/runtime/StoredSettings.h"
#include "engine/runtime/Time.h"
#include "game/economy/DataFunctions.h"
#include "game/economy/UpgradeProperty.h"

namespace {

using engine::StoredSettings;

// Shared by every Health() below, so two of them in one test read and write the same stored state.
const std::string kId = "0a1b2c3d-0000-4000-8000-00000000abcd";

// Health from 100 by 20 a level; costs 50 then ×2 a level; levels 1 to 10.
UpgradeProperty Health() {
    // At level L the value is 100 + 20 × (L − 1) and the cost 50 × 2^(L − 1): level 3 gives 140
    // and 200. Most expected numbers below come from these two formulas, so a change here shifts
    // them all.
    UpgradeProperty p;
    p.uniqueID = kId;
    p.initialValue = 100.0f;
    p.valueAdditioner = 20.0f;
    p.costFormulaType = FormulaType::ValueMultiplier;
    p.initialCost = 50.0f;
    p.costMultiplier = 2.0f;
    return p;
}

const engine::SettingsStore& Store(engine::Engine& engine) { return *engine.Find<engine::SettingsStore>(); }

TEST(UpgradeProperty, ANewPropertyStandsAtItsDefaultsAndReadingWritesNothing) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.defaultLevel = 3;
    p.defaultMaxLevel = 7;
    EXPECT_EQ(p.CurrentLevel(), 3);
    EXPECT_EQ(p.MaxLevel(), 7);
    EXPECT_FLOAT_EQ(p.LastUpgradeTime(), 0.0f);
    EXPECT_FALSE(p.IsUnlocked());
    // The level reads 3, yet the value expected is the initial 100, not the 140 that a stored
    // level 3 gives when the default level is 1.
    EXPECT_FLOAT_EQ(p.currentValue(), 100.0f);
    EXPECT_FALSE(DataFunctions::DoesLevelRequireSpecialResources(p));
    // Reads must not save the defaults: whether a key exists carries meaning, as the dependency
    // and cooldown tests show.
    EXPECT_TRUE(Store(engine).values().empty());
}

TEST(UpgradeProperty, StoredStateLivesUnderKeysMadeOfItsId) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.SetCurrentLevel(4);
    p.SetMaxLevel(12);
    p.SetLastUpgradeTime(2.5f);
    p.SetIsUnlocked(true);
    const auto& values = Store(engine).values();
    // Exactly one key for each setter. Asserted, because the at() calls below throw on a missing
    // key.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(std::get<int>(values.at("UpgradeProperty_" + kId + "_CurrentLevel")), 4);
    EXPECT_EQ(std::get<int>(values.at("UpgradeProperty_" + kId + "_MaxLevel")), 12);
    EXPECT_FLOAT_EQ(std::get<float>(values.at("UpgradeProperty_" + kId + "_LastUpgradeTime")), 2.5f);
    // The flag is stored as the int 1, not as a bool.
    EXPECT_EQ(std::get<int>(values.at("UpgradeProperty_" + kId + "_Unlocked")), 1);

    // Another copy of the property (another container's) sees the level at once.
    const UpgradeProperty copy = Health();
    EXPECT_EQ(copy.CurrentLevel(), 4);
    EXPECT_FLOAT_EQ(copy.currentValue(), 100.0f + 3 * 20.0f);

    // A changed id reads its own keys.
    p.uniqueID = "another";
    // The level 4 stays behind under the old id; nothing is stored for the new one, so the default
    // of 1 comes back.
    EXPECT_EQ(p.CurrentLevel(), 1);
}

TEST(UpgradeProperty, UnlockedOnlyWhenTheStoredValueIsExactlyOne) {
    engine::Engine engine;
    const UpgradeProperty p = Health();
    for (const int stored : {0, 1, 2, -1}) {
        // Written straight to the store, since SetIsUnlocked takes no number. The same p sees each
        // new value, so the flag is read afresh on every call.
        StoredSettings::SetInt("UpgradeProperty_" + kId + "_Unlocked", stored);
        EXPECT_EQ(p.IsUnlocked(), stored == 1) << stored;
    }
}

TEST(UpgradeProperty, ValueAndCostFollowTheStoredLevel) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.SetCurrentLevel(3);
    EXPECT_FLOAT_EQ(p.currentValue(), 140.0f);
    EXPECT_FLOAT_EQ(p.GetValueAtLevel(5), 180.0f);
    // The cost at the current level; the next upgrade's is one level on.
    EXPECT_FLOAT_EQ(p.upgradeCost(), 200.0f);
    // The cost at level 4: 50 × 2 × 2 × 2 = 400.
    EXPECT_FLOAT_EQ(DataFunctions::NextPropertyCost(p), 400.0f);
    // Gives the value at the next level, not a level number: 100 + 3 × 20 = 160.
    EXPECT_FLOAT_EQ(DataFunctions::NextPropertyLevel(p), 160.0f);
    EXPECT_EQ(DataFunctions::NextPropertyCostRounded(p, "F0"), "400");
}

TEST(UpgradeProperty, TheCostFormulasTakeTheMarketLevelCutTowardZero) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.costFormulaType = FormulaType::BlackMarket;
    p.valueFormulaType = FormulaType::BlackMarket;
    p.marketLevel = 2.9f;  // the cost sees tier 2, the value 2.9 (no factor of its own: 50)
    p.SetCurrentLevel(0);
    EXPECT_FLOAT_EQ(p.upgradeCost(), 2.0f);
    EXPECT_FLOAT_EQ(p.currentValue(), 50.0f);
}

// Two upgrades lead from level 1 to the maximum of 3. A refused third must leave the stored level
// as it was.
TEST(UpgradeProperty, UpgradingStopsAtTheMaximum) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.defaultMaxLevel = 3;
    EXPECT_TRUE(p.TryUpgrade());
    EXPECT_TRUE(p.TryUpgrade());
    EXPECT_EQ(p.CurrentLevel(), 3);
    EXPECT_FALSE(p.CanBeUpgraded());
    EXPECT_FALSE(p.TryUpgrade());
    EXPECT_EQ(p.CurrentLevel(), 3);
    EXPECT_TRUE(DataFunctions::IsPropertyMaxLevel(p));
    // At the maximum there is no next level to compare with, so the answer is 1 and not 140 / 160
    // = 0.875.
    EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(p), 1.0f);
    // Without a cooldown no upgrade time is written.
    EXPECT_FALSE(StoredSettings::HasKey("UpgradeProperty_" + kId + "_LastUpgradeTime"));
}

TEST(UpgradeProperty, ACooldownKeepsTheNextUpgradeWaiting) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.hasCooldown = true;
    p.cooldownTimeInSeconds = 10.0f;
    // An unset upgrade time reads 0, so the clock first runs far past the 10 s cooldown; otherwise
    // the first upgrade could count as still waiting.
    engine.RunFrames(60 * 100);  // real time 100 s
    // Taken in the same frame as the upgrade, with no step between, so the stored time must match
    // it.
    const float upgradedAt = static_cast<float>(engine::Time::RealElapsed());
    ASSERT_TRUE(p.TryUpgrade());
    EXPECT_FLOAT_EQ(p.LastUpgradeTime(), upgradedAt);

    engine.RunFrames(60 * 6);
    // 10 s less the 6 s just run. The tolerance absorbs the rounding of many added frame times.
    EXPECT_NEAR(p.CooldownRemaining(), 4.0f, 1e-3f);
    EXPECT_FALSE(p.CanUpgrade());
    EXPECT_FALSE(p.TryUpgrade());
    EXPECT_EQ(p.CurrentLevel(), 2);

    // Completes the 10 s and adds one frame, so that rounding cannot leave a sliver of cooldown.
    engine.RunFrames(60 * 4 + 1);
    // Stops at 0 and does not go negative once the time has passed.
    EXPECT_FLOAT_EQ(p.CooldownRemaining(), 0.0f);
    EXPECT_TRUE(p.CanBeUpgraded());
    EXPECT_TRUE(p.TryUpgrade());
    EXPECT_EQ(p.CurrentLevel(), 3);
}

TEST(UpgradeProperty, ADependencyOnANeverSavedPropertyCountsAsLevelZero) {
    engine::Engine engine;
    UpgradeProperty armour = Health();
    armour.uniqueID = "armour";
    UpgradeProperty p = Health();
    p.hasDependencies = true;
    // Each entry pairs the id of another property with the level it must have reached.
    p.requiredUpgrades = {{"armour", 1}};
    // The armour starts at level 1, but nothing saved it yet.
    EXPECT_EQ(armour.CurrentLevel(), 1);
    EXPECT_FALSE(p.CanBeUpgraded());
    // Saves the very level that already reads as 1. Only the stored key changes, and that is what
    // satisfies the dependency.
    armour.SetCurrentLevel(1);
    EXPECT_TRUE(p.CanBeUpgraded());

    // Every entry must hold; none listed holds.
    p.requiredUpgrades.push_back({"speed", 2});
    EXPECT_FALSE(p.CanBeUpgraded());
    p.requiredUpgrades.clear();
    EXPECT_TRUE(p.CanBeUpgraded());
    // Dependencies are ignored unless switched on.
    p.hasDependencies = false;
    p.requiredUpgrades = {{"speed", 2}};
    EXPECT_TRUE(p.CanBeUpgraded());
}

TEST(UpgradeProperty, SpecialLevelsMatchTheLevelBeforeTheUpgrade) {
    struct Case {
        const char* what;
        SpecialLevelRequirement requirement;
        std::vector<int> matching;
        std::vector<int> others;
    };
    // Keeps the default requirement type, which matches the listed levels.
    SpecialLevelRequirement specific;
    specific.SpecificLevels = {2, 7};
    SpecialLevelRequirement range;
    range.RequirementType = RequirementType::LevelRange;
    // Both ends belong to a range, so {9, 9} matches level 9 alone.
    range.LevelRanges = {{3, 4}, {9, 9}};
    SpecialLevelRequirement after;
    after.RequirementType = RequirementType::LevelAfter;
    // The bound itself is excluded: 5 does not match, 6 is the first that does.
    after.LevelAfter = 5;
    SpecialLevelRequirement modulo;
    modulo.RequirementType = RequirementType::LevelModulo;
    modulo.ModuloValue = 5;
    SpecialLevelRequirement noModulo = modulo;
    // A modulo of 0 matches no level, not even 0, and must not end in a division by zero.
    noModulo.ModuloValue = 0;
    const Case cases[] = {
        {"specific", specific, {2, 7}, {1, 3, 8}},
        {"range", range, {3, 4, 9}, {2, 5, 8, 10}},
        {"after", after, {6, 7, 50}, {4, 5}},
        {"modulo", modulo, {5, 10, 15}, {1, 4, 6, 11}},
        {"modulo 0", noModulo, {}, {0, 1, 5}},
    };
    // One engine serves all cases, so the level stored by one case is still there in the next.
    // Each check therefore sets its own level first.
    engine::Engine engine;
    for (const Case& c : cases) {
        UpgradeProperty p = Health();
        p.specialLevels = {c.requirement};
        for (const int level : c.matching) {
            p.SetCurrentLevel(level);
            EXPECT_TRUE(DataFunctions::DoesLevelRequireSpecialResources(p)) << c.what << " at " << level;
        }
        for (const int level : c.others) {
            p.SetCurrentLevel(level);
            EXPECT_FALSE(DataFunctions::DoesLevelRequireSpecialResources(p)) << c.what << " at " << level;
        }
    }
    EXPECT_TRUE(specific.CanShowResources());
    EXPECT_TRUE(after.CanShowResources());
    EXPECT_FALSE(noModulo.CanShowResources());
}

TEST(UpgradeProperty, ResourcesOfEveryMatchingRequirementAreListedInOrderAndScaled) {
    engine::Engine engine;
    SpecialLevelsResourcesNeeded gems{ResourceType::Gems, 100.0f, true, 0.5f};
    SpecialLevelsResourcesNeeded coins{ResourceType::Coins, 30.0f, false, 0.5f};
    EXPECT_FLOAT_EQ(gems.GetScaledAmount(1), 100.0f);
    // Growth is linear from level 1: 100 × (1 + 0.5 × 2) = 200, where compounding would give 225.
    EXPECT_FLOAT_EQ(gems.GetScaledAmount(3), 200.0f);
    // With the scaling flag off the factor of 0.5 is ignored.
    EXPECT_FLOAT_EQ(coins.GetScaledAmount(3), 30.0f);

    SpecialLevelRequirement atThree;
    atThree.SpecificLevels = {3};
    atThree.resourcesNeeded = {gems, coins};
    SpecialLevelRequirement odd;
    odd.RequirementType = RequirementType::LevelRange;
    odd.LevelRanges = {{1, 3}};
    odd.resourcesNeeded = {coins};
    UpgradeProperty p = Health();
    p.specialLevels = {atThree, odd};

    p.SetCurrentLevel(3);
    const auto needed = DataFunctions::GetResourcesNeededForLevel(p);
    // Level 3 meets both requirements: gems and coins from the first, then coins from the second.
    // The two coin entries stay separate and are not summed.
    ASSERT_EQ(needed.size(), 3u);
    EXPECT_EQ(needed[0].ressourceType, ResourceType::Gems);
    EXPECT_FLOAT_EQ(needed[0].ressourceAmount, 200.0f);
    EXPECT_FLOAT_EQ(needed[1].ressourceAmount, 30.0f);
    EXPECT_FLOAT_EQ(needed[2].ressourceAmount, 30.0f);
    // Level 4 lies outside both the list {3} and the range 1 to 3.
    p.SetCurrentLevel(4);
    EXPECT_TRUE(DataFunctions::GetResourcesNeededForLevel(p).empty());
}

TEST(DataFunctions, NextCostAndValueRoundToTheNearestWholeNumberTiesToEven) {
    engine::Engine engine;
    struct Case {
        float nextCost;
        float rounded;
    };
    for (const Case c : {Case{12.5f, 12.0f}, Case{13.5f, 14.0f}, Case{12.4f, 12.0f}, Case{-2.5f, -2.0f}}) {
        UpgradeProperty p = Health();
        // Both formulas are set so that level 2 lands on nextCost: for 12.5 the cost is 11.5 + 1
        // and the value 100 − 87.5. Rounding to even then gives 12, while 13.5 gives 14.
        p.costFormulaType = FormulaType::ValueAdditioner;
        p.initialCost = c.nextCost - 1.0f;  // level 2 is one step up
        p.costAdditioner = 1.0f;
        p.valueAdditioner = c.nextCost - 100.0f;
        EXPECT_FLOAT_EQ(DataFunctions::NextPropertyCost(p), c.rounded) << c.nextCost;
        EXPECT_FLOAT_EQ(DataFunctions::NextPropertyLevel(p), c.rounded) << c.nextCost;
        // Unlike the two calls above, this one is expected to return the next value unrounded,
        // 12.5 for the first case, even with "F0".
        EXPECT_FLOAT_EQ(DataFunctions::NextPropertyLevelRoundedFloat(p, "F0"), c.nextCost);
    }
}

TEST(DataFunctions, PercentToNextLevelIsTheValueNowOverTheNextOne) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.SetCurrentLevel(2);
    EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(p), 120.0f / 140.0f);
    p.valueAdditioner = 0.0f;  // no growth
    EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(p), 1.0f);
    p.valueAdditioner = -5.0f;  // shrinking
    // Level 2 is worth 95 and level 3 only 90, a ratio above 1, so the result is held at 1.
    EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(p), 1.0f);
}

TEST(DataFunctions, SeveralLevelsAheadStopAtTheMaximum) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.defaultMaxLevel = 5;
    p.SetCurrentLevel(2);
    EXPECT_FLOAT_EQ(DataFunctions::CalculateMultipleLevels(p, 2), 160.0f);
    // Forty levels ahead is cut to the maximum of 5: 100 + 4 × 20 = 180.
    EXPECT_FLOAT_EQ(DataFunctions::CalculateMultipleLevels(p, 40), 180.0f);
}

TEST(DataFunctions, TheBudgetBuysTheLevelsWhoseTotalCostItCovers) {
    engine::Engine engine;
    UpgradeProperty p = Health();  // level 2 costs 100, 3 costs 200, 4 costs 400 ...
    // Sums the levels still to be bought from the current level 1: 100 + 200 + 400. The current
    // level's own cost of 50 is not part of it.
    EXPECT_FLOAT_EQ(DataFunctions::CalculateTotalCostToLevel(p, 4), 700.0f);
    EXPECT_FLOAT_EQ(DataFunctions::CalculateTotalCostToLevel(p, 1), 0.0f);
    // The budgets sit on and just below the running totals of 100 and 300, where an off-by-one
    // would show.
    for (const float budget : {0.0f, 99.0f, 100.0f, 299.0f, 300.0f, 700.0f, 1e9f}) {
        const int level = DataFunctions::CalculateMaxLevelForBudget(p, budget);
        EXPECT_LE(DataFunctions::CalculateTotalCostToLevel(p, level), budget) << budget;
        // At the maximum there is no further level whose cost could exceed the budget.
        if (level < p.MaxLevel()) {
            EXPECT_GT(DataFunctions::CalculateTotalCostToLevel(p, level + 1), budget) << budget;
        }
    }
    // A budget that matches the total exactly, 100 + 200, still buys the level.
    EXPECT_EQ(DataFunctions::CalculateMaxLevelForBudget(p, 300.0f), 3);
    // All levels up to 10 cost 51,100 together, so here the maximum sets the limit and not the
    // money.
    EXPECT_EQ(DataFunctions::CalculateMaxLevelForBudget(p, 1e9f), 10);
}

TEST(UpgradeProperty, FormattedValueAbbreviatesLargeNumbers) {
    engine::Engine engine;
    UpgradeProperty p = Health();
    p.initialValue = 1500.0f;
    EXPECT_EQ(p.GetFormattedValue("F1"), "1.5K");
    p.initialValue = 999.0f;
    // Below a thousand no suffix is added, and "F1" leaves no trailing ".0".
    EXPECT_EQ(p.GetFormattedValue("F1"), "999");
}

// Needs no engine, as ids are made without the settings store.
TEST(UpgradeProperty, GeneratedIdsAreGuidTextsAndKeptOnceSet) {
    UpgradeProperty p;
    p.GenerateUniqueId();
    const std::string id = p.uniqueID;
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The hyphens split the 32 hex digits into groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(id[i], '-');
        } else {
            EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
        }
    }
    // A second call must not replace the id: the stored level hangs on it and would no longer be
    // found.
    p.GenerateUniqueId();
    EXPECT_EQ(p.uniqueID, id);
    UpgradeProperty other;
    other.GenerateUniqueId();
    EXPECT_NE(other.uniqueID, id);
    p.ResetUniqueId();
    EXPECT_TRUE(p.uniqueID.empty());
}

TEST(UpgradeProperty, NestedListsCopyEveryRow) {
    // The empty middle row must survive as an empty list, or the rows after it would move to other
    // indices.
    const std::vector<ValueField> rows = {{{1.0f, 2.0f}}, {{}}, {{3.0f}}};
    const auto nested = UpgradeProperty::ConvertToNestedList(rows);
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0], (std::vector<float>{1.0f, 2.0f}));
    EXPECT_TRUE(nested[1].empty());
    EXPECT_EQ(nested[2], (std::vector<float>{3.0f}));
    EXPECT_TRUE(UpgradeProperty::ConvertToNestedList({}).empty());
}

}  // namespace
