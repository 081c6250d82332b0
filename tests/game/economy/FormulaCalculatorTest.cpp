/*
 * Pins the results of FormulaCalculator for level-based values, costs, total costs, budgets,
 * return on investment and curve points. Tables of cases fill a FormulaParams, and small wrappers
 * spread it into the calculator's long positional argument lists, so a case names just the
 * parameters it changes. The single-level wrappers also act as the reference for the total cost
 * and HP curve tests, which compare against them instead of fixed numbers. No mutable state is
 * shared between tests: the row lists are constants, and cases point at them without owning them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/economy/FormulaCalculator.h"

namespace {

// Every ordered or equality comparison with NaN is false, so a guard such as "x == 0" or "x <= 1"
// does not catch it. The tests pass it as a step length, a log base and a budget.
constexpr float kFormulaNaN = std::numeric_limits<float>::quiet_NaN();
// The largest finite float, expected from CalculateROI when the next level's cost is zero or
// negative.
constexpr float kFormulaLargestFloat = 3.4028235e38f;

// One property's formula parameters; the defaults leave every term neutral.
struct FormulaParams {
    // The cases use designated initializers, which must follow declaration order. Moving a field
    // here breaks the rows that name it together with a field it has moved past.
    FormulaType type = FormulaType::ValueAdditioner;
    FormulaTypeCustom custom = FormulaTypeCustom::MoveSpeed;
    // Above the levels used by the cases that leave it alone. The table-based custom curves switch
    // to their last entry at the maximum level, so a low default would change those results.
    int maxlvl = 1000;
    float initialValue = 0.0f;
    float valueMultiplier = 1.0f;
    float valueAdditioner = 0.0f;
    float X3 = 0.0f, X2 = 0.0f, X1 = 0.0f, A = 0.0f;
    int defaultLevel = 0;
    // A float because the value functions take a fractional tier: 2.9 selects row 2 of a set of
    // values, and 2.5 matches no black market tier. The cost wrappers cut it to an int.
    float tier = 1.0f;
    float logBase = 10.0f, midpoint = 0.0f, steepness = 1.0f, maxValue = 0.0f;
    // Not owned. Null stands for no list at all, which the cases test separately from an empty
    // list.
    const std::vector<ValueField>* rows = nullptr;
    bool nonLinearCostMultiplier = false;
    // Read for costs, and just when nonLinearCostMultiplier is true and the list is not empty.
    std::vector<std::int32_t> firstLevelsValues = {};
};

// The arguments are positional and many neighbours are floats, so two swapped ones would still
// compile. Keep this order in step with CalculateValue.
float FormulaValueAt(const FormulaParams& p, int level) {
    return FormulaCalculator::CalculateValue(p.type, p.custom, level, p.maxlvl, p.initialValue, p.valueMultiplier,
                                             p.valueAdditioner, p.X3, p.X2, p.X1, p.A, p.defaultLevel, p.tier,
                                             p.logBase, p.midpoint, p.steepness, p.maxValue, p.rows);
}

// The tier cast drops the fraction, so a case with tier 2.5 would be priced as tier 2 here while
// FormulaValueAt passes 2.5 on.
float FormulaCostAt(const FormulaParams& p, int level) {
    return FormulaCalculator::CalculateCost(p.type, p.custom, level, p.maxlvl, p.nonLinearCostMultiplier,
                                            p.firstLevelsValues, p.initialValue, p.valueMultiplier, p.valueAdditioner,
                                            p.X3, p.X2, p.X1, p.A, p.defaultLevel, static_cast<int>(p.tier), p.logBase,
                                            p.midpoint, p.steepness, p.maxValue, p.rows);
}

// Adds up the costs of levels startLevel + 1 to targetLevel. The rows are not passed on, so a
// SetOfValues formula has no list to read in this call.
float FormulaTotalCost(const FormulaParams& p, int startLevel, int targetLevel) {
    return FormulaCalculator::CalculateTotalCostToLevel(
        p.type, p.custom, startLevel, targetLevel, p.maxlvl, p.nonLinearCostMultiplier, p.firstLevelsValues,
        p.initialValue, p.valueMultiplier, p.valueAdditioner, p.X3, p.X2, p.X1, p.A, p.defaultLevel,
        static_cast<int>(p.tier), p.logBase, p.midpoint, p.steepness, p.maxValue);
}

// Returns the level reached from currentLevel when each further level is paid for out of the
// budget. As in FormulaTotalCost, the rows are left out.
int FormulaMaxLevel(const FormulaParams& p, int currentLevel, float budget) {
    return FormulaCalculator::CalculateMaxLevelForBudget(
        p.type, p.custom, currentLevel, p.maxlvl, p.nonLinearCostMultiplier, p.firstLevelsValues, p.initialValue,
        p.valueMultiplier, p.valueAdditioner, p.X3, p.X2, p.X1, p.A, p.defaultLevel, static_cast<int>(p.tier),
        p.logBase, p.midpoint, p.steepness, p.maxValue, budget);
}

// Three market levels of different lengths.
const std::vector<ValueField> kFormulaMarketRows = {{{1.0f, 2.0f, 3.0f}}, {{10.0f, 20.0f}}, {{100.0f}}};
// A list without rows, so there is no last row to fall back on when the tier is clamped; the
// expected result is 0.
const std::vector<ValueField> kFormulaNoRows = {};
// The row exists but holds no values, so clamping the level to the last value has nothing to land
// on; 0 is expected here too.
const std::vector<ValueField> kFormulaEmptyRow = {{{}}};

// One row of the four table-driven tests. The expected number is compared with EXPECT_FLOAT_EQ,
// which allows a difference of 4 units in the last place, because powers and logarithms need not
// come out exact.
struct FormulaCase {
    const char* what;
    FormulaParams params;
    int level;
    float expected;
};

// Below the default level the additioner and multiplier hold the initial value, and above it they
// count from there: 10 + 2 * (5 - 2) = 16 and 3 * 2^(4 - 1) = 24. The polynomial is rounded up for
// values, so 2.1 becomes 3, and a negative level counts as 0: 5 * 0 + 1 = 1, not -14. Types
// outside the enum give 0.
TEST(FormulaCalculator, ValuesFollowTheirFormulaType) {
    using T = FormulaType;
    // The logarithm adds A * log(level) in the given base: 5 + 2 * log2(8) = 11, with level 0 held
    // at 5. The step row uses floor((level - 1) / X2): level 6 gives 10 + 3 * 1 = 13, and level 0
    // gives 10 + 3 * -1 = 7, where truncation would give 10. Set-of-values tiers count from 1 and
    // are floored, then clamped to the rows: 2.9 reads the second row, -3 the first and 9 the
    // last. A level past the row reads its last value, but one below the default level gives 0.
    const FormulaCase cases[] = {
        {"additioner below its default level", {.initialValue = 10, .valueAdditioner = 2, .defaultLevel = 5}, 3, 10},
        {"additioner at its default level", {.initialValue = 10, .valueAdditioner = 2, .defaultLevel = 3}, 3, 10},
        {"additioner three levels up", {.initialValue = 10, .valueAdditioner = 2}, 3, 16},
        {"additioner counts from the default level",
         {.initialValue = 10, .valueAdditioner = 2, .defaultLevel = 2},
         5,
         16},
        {"additioner at a negative level", {.initialValue = 10, .valueAdditioner = 2}, -4, 10},
        {"multiplier", {.type = T::ValueMultiplier, .initialValue = 3, .valueMultiplier = 2, .defaultLevel = 1}, 4, 24},
        {"multiplier below its default level",
         {.type = T::ValueMultiplier, .initialValue = 3, .valueMultiplier = 2, .defaultLevel = 1},
         0,
         3},
        {"polynomial", {.type = T::Polynomial, .X3 = 1, .X2 = 2, .X1 = 3, .A = 4}, 2, 26},
        {"polynomial rounds up", {.type = T::Polynomial, .A = 2.1f}, 0, 3},
        {"polynomial at a negative level", {.type = T::Polynomial, .X1 = 5, .A = 1}, -3, 1},
        {"exponential", {.type = T::Exponential, .X1 = 3, .A = 2}, 3, 54},
        {"black market tier 1 at level 0", {.type = T::BlackMarket, .tier = 1}, 0, 1},
        {"black market tier 2", {.type = T::BlackMarket, .tier = 2}, 3, 6},
        {"black market tier 3", {.type = T::BlackMarket, .tier = 3}, 1, 9},
        {"black market tier 4", {.type = T::BlackMarket, .tier = 4}, 1, 26},
        {"black market tier 5", {.type = T::BlackMarket, .tier = 5}, 1, 44},
        {"black market tier 7 uses 50", {.type = T::BlackMarket, .tier = 7}, 1, 87},
        {"black market tier 2.5 is no listed tier", {.type = T::BlackMarket, .tier = 2.5f}, 0, 50},
        {"logarithm at level 0", {.type = T::Logarithmic, .initialValue = 5, .A = 2}, 0, 5},
        {"logarithm at level 1", {.type = T::Logarithmic, .initialValue = 5, .A = 2}, 1, 5},
        {"logarithm base 10", {.type = T::Logarithmic, .initialValue = 5, .A = 2}, 100, 9},
        {"logarithm base 2", {.type = T::Logarithmic, .initialValue = 5, .A = 2, .logBase = 2}, 8, 11},
        {"sigmoid at its midpoint", {.type = T::Sigmoid, .midpoint = 5, .steepness = 3, .maxValue = 10}, 5, 5},
        {"sigmoid far above its midpoint", {.type = T::Sigmoid, .midpoint = 5, .steepness = 3, .maxValue = 10}, 60, 10},
        {"step at level 1", {.type = T::StepFunction, .initialValue = 10, .X2 = 5, .X1 = 3}, 1, 10},
        {"step at level 5", {.type = T::StepFunction, .initialValue = 10, .X2 = 5, .X1 = 3}, 5, 10},
        {"step at level 6", {.type = T::StepFunction, .initialValue = 10, .X2 = 5, .X1 = 3}, 6, 13},
        {"step at level 11", {.type = T::StepFunction, .initialValue = 10, .X2 = 5, .X1 = 3}, 11, 16},
        {"step at level 0 floors below", {.type = T::StepFunction, .initialValue = 10, .X2 = 5, .X1 = 3}, 0, 7},
        {"power law", {.type = T::PowerLaw, .initialValue = 2, .X1 = 2}, 3, 18},
        {"set of values, first row", {.type = T::SetOfValues, .tier = 1, .rows = &kFormulaMarketRows}, 1, 2},
        {"set of values, second row", {.type = T::SetOfValues, .tier = 2, .rows = &kFormulaMarketRows}, 1, 20},
        {"set of values, tier floored", {.type = T::SetOfValues, .tier = 2.9f, .rows = &kFormulaMarketRows}, 0, 10},
        {"set of values, tier 0", {.type = T::SetOfValues, .tier = 0, .rows = &kFormulaMarketRows}, 2, 3},
        {"set of values, negative tier", {.type = T::SetOfValues, .tier = -3, .rows = &kFormulaMarketRows}, 0, 1},
        {"set of values, tier past the rows", {.type = T::SetOfValues, .tier = 9, .rows = &kFormulaMarketRows}, 0, 100},
        {"set of values, level past the row", {.type = T::SetOfValues, .tier = 1, .rows = &kFormulaMarketRows}, 7, 3},
        {"set of values counts from the default level",
         {.type = T::SetOfValues, .defaultLevel = 2, .tier = 1, .rows = &kFormulaMarketRows},
         3,
         2},
        {"set of values below the default level",
         {.type = T::SetOfValues, .defaultLevel = 2, .tier = 1, .rows = &kFormulaMarketRows},
         1,
         0},
        {"set of values without a list", {.type = T::SetOfValues, .tier = 1}, 1, 0},
        {"set of values with no rows", {.type = T::SetOfValues, .tier = 1, .rows = &kFormulaNoRows}, 1, 0},
        {"set of values with an empty row", {.type = T::SetOfValues, .tier = 1, .rows = &kFormulaEmptyRow}, 1, 0},
        {"type 11", {.type = static_cast<T>(11), .initialValue = 10}, 3, 0},
        {"type -1", {.type = static_cast<T>(-1), .initialValue = 10}, 3, 0},
    };
    // The case name is printed on failure because the loop runs all rows from one source line.
    for (const FormulaCase& c : cases) EXPECT_FLOAT_EQ(FormulaValueAt(c.params, c.level), c.expected) << c.what;
}

// Covers the piecewise and table-based value curves at their joins, where an off-by-one in a level
// limit shows up. Move speed climbs by 1 up to level 15 (5 - 1 + 15 = 19), jumps to 30.5 at level
// 16, climbs by 0.5 up to level 60 (30.5 + 44 * 0.5 = 52.5) and by 0.2 at level 61.
TEST(FormulaCalculator, CustomValueCurves) {
    using C = FormulaTypeCustom;
    // Shortens the rows; without it the custom field would have no effect, as the default type is
    // ValueAdditioner.
    constexpr FormulaType kCustom = FormulaType::Custom;
    // HP grows past its table by 5% of the last entry per level, without compounding: 4230 + 2 *
    // 211.5 = 4653 at level 102. At or above maxlvl the last entry is used whatever the level, so
    // with maxlvl 50 the value goes from 497 at level 49 to 4230 at level 50. Gathering multiplies
    // 10 + 2 * (level - 1) by 1.5 from level 26, 1.95 from 51 and 2.34 from 76: 60 * 1.5 = 90.
    // Durability fits 10 * (1 + 0.5 * log2(level)), so level 8 gives 25.
    const FormulaCase cases[] = {
        {"move speed at level 0", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 0, 4},
        {"move speed at level 15", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 15, 19},
        {"move speed at level 16", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 16, 30.5f},
        {"move speed at level 60", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 60, 52.5f},
        {"move speed at level 61", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 61, 52.7f},
        {"hp below level 1", {.type = kCustom, .custom = C::HP, .initialValue = 7}, 0, 7},
        {"hp at a negative level", {.type = kCustom, .custom = C::HP, .initialValue = 7}, -2, 7},
        {"hp at level 1", {.type = kCustom, .custom = C::HP, .initialValue = 7}, 1, 22},
        {"hp at level 38", {.type = kCustom, .custom = C::HP, .initialValue = 7}, 38, 210},
        {"hp at its last entry", {.type = kCustom, .custom = C::HP, .initialValue = 7}, 100, 4230},
        {"hp one past the table", {.type = kCustom, .custom = C::HP, .initialValue = 7}, 101, 4441.5f},
        {"hp two past the table", {.type = kCustom, .custom = C::HP, .initialValue = 7}, 102, 4653},
        {"hp at the maximum level keeps the last entry",
         {.type = kCustom, .custom = C::HP, .maxlvl = 100, .initialValue = 7},
         150,
         4230},
        {"hp below the maximum level", {.type = kCustom, .custom = C::HP, .maxlvl = 50}, 49, 497},
        {"hp at the maximum level jumps to the last entry", {.type = kCustom, .custom = C::HP, .maxlvl = 50}, 50, 4230},
        {"radius below the maximum level", {.type = kCustom, .custom = C::CatchingRadius, .maxlvl = 181}, 180, 42.5f},
        {"radius at the maximum level is cut to a whole number",
         {.type = kCustom, .custom = C::CatchingRadius, .maxlvl = 180},
         180,
         42},
        {"radius at its first quarter step", {.type = kCustom, .custom = C::CatchingRadius}, 9, 19.2f},
        {"cargo at level 10", {.type = kCustom, .custom = C::Cargo}, 10, 35},
        {"catching speed at level 66", {.type = kCustom, .custom = C::CathingSpeed}, 66, 135},
        {"catching speed past the table", {.type = kCustom, .custom = C::CathingSpeed}, 448, 1061861.71875f},
        {"tentacle value at level 0", {.type = kCustom, .custom = C::CacthingTentacle, .initialValue = 3}, 0, 3},
        {"tentacle value above level 0", {.type = kCustom, .custom = C::CacthingTentacle, .initialValue = 3}, 4, 0},
        {"group attack value above level 0", {.type = kCustom, .custom = C::GroupAttack, .initialValue = 3}, 1, 0},
        {"energy at level 1", {.type = kCustom, .custom = C::Energy, .initialValue = 100}, 1, 100},
        {"energy at level 20", {.type = kCustom, .custom = C::Energy, .initialValue = 100}, 20, 290},
        {"energy at level 21", {.type = kCustom, .custom = C::Energy, .initialValue = 100}, 21, 305},
        {"energy at level 50", {.type = kCustom, .custom = C::Energy, .initialValue = 100}, 50, 450},
        {"energy at level 51", {.type = kCustom, .custom = C::Energy, .initialValue = 100}, 51, 452},
        {"durability at level 1", {.type = kCustom, .custom = C::Durability, .initialValue = 10}, 1, 10},
        {"durability at level 2", {.type = kCustom, .custom = C::Durability, .initialValue = 10}, 2, 15},
        {"durability at level 8", {.type = kCustom, .custom = C::Durability, .initialValue = 10}, 8, 25},
        {"durability rounds a half down to even",
         {.type = kCustom, .custom = C::Durability, .initialValue = 2.5f},
         1,
         2},
        {"durability rounds a half up to even", {.type = kCustom, .custom = C::Durability, .initialValue = 3.5f}, 1, 4},
        {"durability at level 0 holds its level-1 value",
         {.type = kCustom, .custom = C::Durability, .initialValue = 10},
         0,
         10},
        {"critical chance", {.type = kCustom, .custom = C::CriticalChance, .initialValue = 5}, 10, 10},
        {"critical chance capped", {.type = kCustom, .custom = C::CriticalChance, .initialValue = 5}, 200, 50},
        {"gathering at level 25",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueAdditioner = 2},
         25,
         58},
        {"gathering at level 26",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueAdditioner = 2},
         26,
         90},
        {"gathering at level 51",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueAdditioner = 2},
         51,
         214.5f},
        {"gathering at level 76",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueAdditioner = 2},
         76,
         374.4f},
        {"income tier 1 at level 0", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1}, 0, 0},
        {"income tier 1 at level 5", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1}, 5, 50},
        {"income tier 1 at level 10", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1}, 10, 250},
        {"income tier 1 at level 12", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1}, 12, 350},
        {"income tier 2", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 2}, 3, 800},
        {"income tier 3", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 3}, 1, 3400},
        {"income tier 4", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 4}, 2, 6600},
        {"income tier 5", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 5}, 1, 10400},
        {"income tier 1.5", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1.5f}, 0, 10000},
        {"capacity tier 1 at level 0", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 1}, 0, 10},
        {"capacity tier 1 at level 10", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 1}, 10, 3000},
        {"capacity tier 1 at level 12", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 1}, 12, 4000},
        {"capacity tier 2", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 2}, 1, 9000},
        {"capacity tier 3", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 3}, 1, 96000},
        {"capacity tier 4", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 4}, 1, 768000},
        {"capacity tier 9", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 9}, 1, 6144000},
        {"unknown custom curve", {.type = kCustom, .custom = static_cast<C>(13), .initialValue = 4}, 3, 0},
    };
    for (const FormulaCase& c : cases) EXPECT_FLOAT_EQ(FormulaValueAt(c.params, c.level), c.expected) << c.what;
}

// Calls the custom function directly instead of going through CalculateValue, so the clamp of
// negative levels has to hold there too.
TEST(FormulaCalculator, CustomValueCurvesTreatANegativeLevelAsZero) {
    EXPECT_FLOAT_EQ(FormulaCalculator::CalculateValueCustom(FormulaTypeCustom::Farm_Chip_1_Income, -3, 100, 0, 0, 1),
                    0);
    // Level -3 must not be used as a table index; HP below level 1 gives the initial value, here
    // 7.
    EXPECT_FLOAT_EQ(FormulaCalculator::CalculateValueCustom(FormulaTypeCustom::HP, -3, 100, 7, 0, 1), 7);
}

// Costs follow the same curves as values with some differences: the polynomial is not rounded up
// (2.1 stays 2.1), the tier is an int, and a list of first-level costs can replace the formula.
TEST(FormulaCalculator, CostsFollowTheirFormulaType) {
    using T = FormulaType;
    // The list prices the first levels and the multiplier carries on from its last entry: 40 * 2 =
    // 80 at level 3 and 160 at level 4. The initial value 999 makes a fall back to the plain
    // formula easy to tell apart, since level 2 then costs 999 * 2^2 = 3996 instead of 40.
    const FormulaParams firstLevels{.type = T::ValueMultiplier,
                                    .initialValue = 999,
                                    .valueMultiplier = 2,
                                    .nonLinearCostMultiplier = true,
                                    .firstLevelsValues = {10, 20, 40}};
    FormulaParams firstLevelsFromTwo = firstLevels;
    // The list index becomes level - 2, so level 3 reads entry 1, which is 20. Level 1 would give
    // index -1 and is expected to cost 0.
    firstLevelsFromTwo.defaultLevel = 2;
    FormulaParams firstLevelsSwitchedOff = firstLevels;
    // The list stays filled, which shows that the flag alone switches it off.
    firstLevelsSwitchedOff.nonLinearCostMultiplier = false;
    FormulaParams noFirstLevels = firstLevels;
    // The flag stays on with nothing to read, so the plain formula must take over.
    noFirstLevels.firstLevelsValues.clear();

    // In the plain rows, the logarithm gives 50 + 10 * log10(1000) = 80 and the step gives 100 +
    // 10 * floor((3 - 1) / 2) = 110. For the set of costs, tier 4 is clamped to the third row and
    // level 5 to its single entry, 100.
    const FormulaCase cases[] = {
        {"first-level cost 0", firstLevels, 0, 10},
        {"first-level cost 1", firstLevels, 1, 20},
        {"first-level cost 2", firstLevels, 2, 40},
        {"first-level cost carried on once", firstLevels, 3, 80},
        {"first-level cost carried on twice", firstLevels, 4, 160},
        {"first-level costs count from the default level", firstLevelsFromTwo, 3, 20},
        {"first-level costs below the default level", firstLevelsFromTwo, 1, 0},
        {"first-level costs switched off", firstLevelsSwitchedOff, 2, 3996},
        {"first-level costs switched on but empty", noFirstLevels, 2, 3996},
        {"additioner cost", {.initialValue = 10, .valueAdditioner = 2}, 3, 16},
        {"polynomial cost is not rounded", {.type = T::Polynomial, .A = 2.1f}, 0, 2.1f},
        {"polynomial cost", {.type = T::Polynomial, .X3 = 1, .X2 = 2, .X1 = 3, .A = 4}, 2, 26},
        {"black market cost tier 1", {.type = T::BlackMarket, .tier = 1}, 3, 3},
        {"black market cost tier 2", {.type = T::BlackMarket, .tier = 2}, 3, 6},
        {"black market cost tier 3", {.type = T::BlackMarket, .tier = 3}, 1, 9},
        {"black market cost tier 4", {.type = T::BlackMarket, .tier = 4}, 1, 26},
        {"black market cost tier 5", {.type = T::BlackMarket, .tier = 5}, 0, 25},
        {"black market cost tier 0 uses 50", {.type = T::BlackMarket, .tier = 0}, 0, 50},
        {"logarithmic cost", {.type = T::Logarithmic, .initialValue = 50, .A = 10}, 1000, 80},
        {"step cost", {.type = T::StepFunction, .initialValue = 100, .X2 = 2, .X1 = 10}, 3, 110},
        {"sigmoid cost", {.type = T::Sigmoid, .midpoint = 4, .maxValue = 8}, 4, 4},
        {"power law cost", {.type = T::PowerLaw, .initialValue = 2, .X1 = 2}, 3, 18},
        {"set of costs, second row", {.type = T::SetOfValues, .tier = 2, .rows = &kFormulaMarketRows}, 1, 20},
        {"set of costs, tier 0", {.type = T::SetOfValues, .tier = 0, .rows = &kFormulaMarketRows}, 1, 2},
        {"set of costs, tier past the rows", {.type = T::SetOfValues, .tier = 4, .rows = &kFormulaMarketRows}, 5, 100},
        {"set of costs without a list", {.type = T::SetOfValues, .tier = 1}, 1, 0},
        {"type 12", {.type = static_cast<T>(12), .initialValue = 10}, 3, 0},
    };
    for (const FormulaCase& c : cases) EXPECT_FLOAT_EQ(FormulaCostAt(c.params, c.level), c.expected) << c.what;
}

// Custom curves without a cost formula return the initial value at level 0 and 0 above it. The
// same is expected of enum values outside the known range, such as 40.
TEST(FormulaCalculator, CustomCostCurves) {
    using C = FormulaTypeCustom;
    constexpr FormulaType kCustom = FormulaType::Custom;
    // Past their table, tentacle costs compound by 10% per level: 8.61e12 * 1.1^2 = 1.04181e13 at
    // level 26. From maxlvl on they drop back to the last entry, as level 40 shows. Gathering
    // costs 10 * 2^level, doubled at levels 0, 25 and 50, so level 25 costs 10 * 2^25 * 2 =
    // 671088640, the same as level 26. Energy fits 100 * 1.2^(level - 1), which is 144 at level 3.
    // Critical chance stops growing at 10 * 1.5^5 = 75.9375.
    const FormulaCase cases[] = {
        {"tentacles below level 1", {.type = kCustom, .custom = C::CacthingTentacle, .initialValue = 5}, 0, 5},
        {"tentacles at a negative level", {.type = kCustom, .custom = C::CacthingTentacle, .initialValue = 5}, -1, 5},
        {"tentacles at level 1", {.type = kCustom, .custom = C::CacthingTentacle, .maxlvl = 30}, 1, 200},
        {"tentacles at the last entry", {.type = kCustom, .custom = C::CacthingTentacle, .maxlvl = 30}, 24, 8.61e12f},
        {"tentacles past the table", {.type = kCustom, .custom = C::CacthingTentacle, .maxlvl = 30}, 25, 9.471e12f},
        {"tentacles two past the table",
         {.type = kCustom, .custom = C::CacthingTentacle, .maxlvl = 30},
         26,
         1.04181e13f},
        {"tentacles at the maximum level",
         {.type = kCustom, .custom = C::CacthingTentacle, .maxlvl = 30},
         40,
         8.61e12f},
        {"group attack", {.type = kCustom, .custom = C::GroupAttack, .maxlvl = 20}, 8, 4.2e9f},
        {"group attack past the table", {.type = kCustom, .custom = C::GroupAttack, .maxlvl = 20}, 12, 7.986e12f},
        {"move speed cost at level 0", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 0, 5},
        {"move speed cost above level 0", {.type = kCustom, .custom = C::MoveSpeed, .initialValue = 5}, 3, 0},
        {"hp cost above level 0", {.type = kCustom, .custom = C::HP, .initialValue = 5}, 1, 0},
        {"unknown custom cost at level 0", {.type = kCustom, .custom = static_cast<C>(40), .initialValue = 5}, 0, 5},
        {"unknown custom cost above level 0", {.type = kCustom, .custom = static_cast<C>(40), .initialValue = 5}, 2, 0},
        {"energy cost", {.type = kCustom, .custom = C::Energy, .initialValue = 100}, 3, 144},
        {"durability cost", {.type = kCustom, .custom = C::Durability, .initialValue = 100}, 3, 169},
        {"critical chance cost", {.type = kCustom, .custom = C::CriticalChance, .initialValue = 10}, 20, 22.5f},
        {"critical chance cost capped",
         {.type = kCustom, .custom = C::CriticalChance, .initialValue = 10},
         200,
         75.9375f},
        {"gathering cost doubled at level 0",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueMultiplier = 2},
         0,
         20},
        {"gathering cost at level 24",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueMultiplier = 2},
         24,
         167772160},
        {"gathering cost doubled at level 25",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueMultiplier = 2},
         25,
         671088640},
        {"gathering cost at level 26",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 10, .valueMultiplier = 2},
         26,
         671088640},
        {"gathering cost doubled at level 50",
         {.type = kCustom, .custom = C::ResourceGathering, .initialValue = 1, .valueMultiplier = 2},
         50,
         0x1p51f},
        {"farm chip cost tier 1 at level 0", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1}, 0, 20},
        {"farm chip cost tier 1 at level 10", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 1}, 10, 1000},
        {"farm chip cost tier 1 at level 12",
         {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 1},
         12,
         1440},
        {"farm chip cost tier 2", {.type = kCustom, .custom = C::Farm_Chip_1_Capacity, .tier = 2}, 0, 1000},
        {"farm chip cost tier 3", {.type = kCustom, .custom = C::Farm_Chip_1_Income, .tier = 3}, 2, 2400},
    };
    for (const FormulaCase& c : cases) EXPECT_FLOAT_EQ(FormulaCostAt(c.params, c.level), c.expected) << c.what;
}

// A step length of zero would divide by zero and a log base of 1 has a logarithm of 0, so both
// functions must return the initial value instead of infinity or NaN.
TEST(FormulaCalculator, MeaninglessStepsAndLogBasesKeepTheBaseValue) {
    // Negative zero compares equal to zero, but NaN does not and needs a condition of its own.
    for (float stepLength : {0.0f, -0.0f, kFormulaNaN}) {
        const FormulaParams step{.type = FormulaType::StepFunction, .initialValue = 10, .X2 = stepLength, .X1 = 3};
        FormulaParams stepCost = step;
        // A base different from the value's 10 shows which of the two results a failure comes
        // from.
        stepCost.initialValue = 100;
        // With a usable step length these levels leave the base: for X2 = 5, level 0 gives 7 and
        // level 7 gives 13.
        for (int level : {0, 1, 7}) {
            // Exact equality is intended, because the initial value should come back without any
            // arithmetic on it.
            EXPECT_EQ(FormulaValueAt(step, level), 10.0f) << "X2 " << stepLength << " level " << level;
            EXPECT_EQ(FormulaCostAt(stepCost, level), 100.0f) << "X2 " << stepLength << " level " << level;
        }
    }
    // Bases between 0 and 1 have a negative logarithm, which would make the curve fall as the
    // level rises; zero and negative bases have no usable logarithm.
    for (float base : {1.0f, 0.5f, 0.0f, -2.0f, kFormulaNaN}) {
        const FormulaParams log{.type = FormulaType::Logarithmic, .initialValue = 5, .A = 2, .logBase = base};
        FormulaParams logCost = log;
        logCost.initialValue = 50;
        // Level 1 is the worst case for base 1, since log(1) / log(1) is 0 / 0. Level 0 is left
        // out because it gives the initial value for any base.
        for (int level : {1, 2, 100}) {
            EXPECT_EQ(FormulaValueAt(log, level), 5.0f) << "base " << base << " level " << level;
            EXPECT_EQ(FormulaCostAt(logCost, level), 50.0f) << "base " << base << " level " << level;
        }
    }
}

// 10^60 does not fit a float, whose limit is about 3.4e38. EXPECT_EQ is needed here:
// EXPECT_FLOAT_EQ would also accept the largest finite float, which is one step away from
// infinity.
TEST(FormulaCalculator, LargeExponentsOverflowToInfinity) {
    const FormulaParams growth{.type = FormulaType::ValueMultiplier, .initialValue = 1, .valueMultiplier = 10};
    EXPECT_EQ(FormulaValueAt(growth, 60), std::numeric_limits<float>::infinity());
    EXPECT_EQ(FormulaCostAt(growth, 60), std::numeric_limits<float>::infinity());
}

// Checks the total against a plain loop over FormulaCostAt, so a faster way of summing inside the
// calculator must still agree with the single-level costs.
TEST(FormulaCalculator, TotalCostIsTheSumOfEachLevelsCost) {
    // The first formula leaves initialValue at 0, so its costs come from the list alone: 10, 25,
    // 60, then 60 * 1.5 = 90. The tentacle formula has maxlvl 12, inside the span from 5 to 15, so
    // the sum crosses the point where its cost changes to the last table entry.
    const FormulaParams formulas[] = {
        {.type = FormulaType::ValueMultiplier,
         .maxlvl = 20,
         .valueMultiplier = 1.5f,
         .nonLinearCostMultiplier = true,
         .firstLevelsValues = {10, 25, 60}},
        {.type = FormulaType::Polynomial, .maxlvl = 20, .X2 = 3, .X1 = 0.5f, .A = 7},
        {.type = FormulaType::Custom, .custom = FormulaTypeCustom::CacthingTentacle, .maxlvl = 12, .initialValue = 50},
        {.type = FormulaType::StepFunction, .maxlvl = 20, .initialValue = 40, .X2 = 3, .X1 = 15},
    };
    // The span from -2 to 4 includes levels -1 and 0, which must be priced the same way in the sum
    // as on their own.
    const int spans[][2] = {{0, 10}, {3, 7}, {-2, 4}, {5, 15}, {0, 1}};
    for (const FormulaParams& formula : formulas) {
        for (const auto& span : spans) {
            float sum = 0.0f;
            // Starts one above the current level, since a level's cost is the price of reaching it
            // and the current level is already owned.
            for (int level = span[0] + 1; level <= span[1]; ++level) sum += FormulaCostAt(formula, level);
            EXPECT_FLOAT_EQ(FormulaTotalCost(formula, span[0], span[1]), sum)
                << engine::EnumName(formula.type) << " from " << span[0] << " to " << span[1];
        }
    }
    // The polynomial costs 3 * 25 + 0.5 * 5 + 7 = 84.5 at level 5, so a result of 0 below comes
    // from the empty range and not from a free level.
    const FormulaParams& any = formulas[1];
    EXPECT_EQ(FormulaTotalCost(any, 5, 5), 0.0f);
    // A target below the start gives 0, not a negative refund.
    EXPECT_EQ(FormulaTotalCost(any, 6, 5), 0.0f);
}

// The total cost and budget calls receive no rows, so a set of costs sums to 0 there although
// single levels have a price.
TEST(FormulaCalculator, TotalCostIgnoresTheCostList) {
    const FormulaParams rows{.type = FormulaType::SetOfValues, .maxlvl = 10, .tier = 1, .rows = &kFormulaMarketRows};
    // Without this check the zero total below would prove nothing. Level 1 reads 2 from the first
    // row.
    ASSERT_GT(FormulaCostAt(rows, 1), 0.0f);
    EXPECT_EQ(FormulaTotalCost(rows, 0, 3), 0.0f);
    // As each level counts as free in this call, even an empty budget reaches maxlvl.
    EXPECT_EQ(FormulaMaxLevel(rows, 0, 0.0f), 10);
}

TEST(FormulaCalculator, MaxLevelForBudgetBuysWhatTheTotalCostAllows) {
    // Level L costs 10 * 2^L: 20, 40, 80, 160 ... totals 20, 60, 140, 300 ...
    const FormulaParams doubling{
        .type = FormulaType::ValueMultiplier, .maxlvl = 8, .initialValue = 10, .valueMultiplier = 2};
    // The budgets sit on and just beside the totals, to catch a wrong comparison at the limit.
    // From level 0 all eight levels cost 20 * (2^8 - 1) = 5100, so 5099 stops at level 7. From
    // level 3 the first three are already paid, which leaves 4960, and 5099 is enough.
    const float budgets[] = {0, 19, 20, 59, 60, 61, 139, 140, 1000, 5099, 5100, 1e9f};
    for (int start : {0, 3}) {
        for (float budget : budgets) {
            const int reached = FormulaMaxLevel(doubling, start, budget);
            EXPECT_GE(reached, start);
            EXPECT_LE(reached, doubling.maxlvl);
            // Together with the check on the next level below, this fixes the answer: the level
            // reached is affordable and one more is not. With 1000 from level 0 the totals are 620
            // for level 5 and 1260 for level 6, so 5 is expected.
            EXPECT_LE(FormulaTotalCost(doubling, start, reached), budget) << "from " << start << " with " << budget;
            // At maxlvl there is no next level to buy, however much of the budget is left.
            if (reached < doubling.maxlvl) {
                EXPECT_GT(FormulaTotalCost(doubling, start, reached + 1), budget)
                    << "from " << start << " with " << budget;
            }
        }
    }
    EXPECT_EQ(FormulaMaxLevel(doubling, 0, 20), 1) << "a budget equal to the cost buys the level";
    EXPECT_EQ(FormulaMaxLevel(doubling, 0, 140), 3);
    EXPECT_EQ(FormulaMaxLevel(doubling, 0, 5100), 8);
    EXPECT_EQ(FormulaMaxLevel(doubling, 0, 1e9f), 8) << "stops at the maximum level";
    EXPECT_EQ(FormulaMaxLevel(doubling, 8, 1e9f), 8);
    // A level above maxlvl must be returned as it is, not pulled down to 8.
    EXPECT_EQ(FormulaMaxLevel(doubling, 11, 1e9f), 11) << "already past the maximum";
    // Comparisons with NaN are false, so a loop that stops on "total > budget" would never stop
    // for lack of money and would run on to level 8.
    EXPECT_EQ(FormulaMaxLevel(doubling, 0, kFormulaNaN), 0) << "no budget to speak of";

    // All coefficients stay 0, which makes the cost 0 at any level.
    const FormulaParams free{.type = FormulaType::Polynomial, .maxlvl = 12};
    EXPECT_EQ(FormulaMaxLevel(free, 2, 0.0f), 12) << "free levels are taken with no money";
}

// The result is (value(L + 1) - value(L)) / cost(L + 1). From level 3 with a cost equal to the
// level, that is (16 - 9) / 4 = 7 / 4.
TEST(FormulaCalculator, ReturnOnInvestmentIsTheNextLevelsGainPerCost) {
    // The value is L^2 and the next level costs (L + 1) * X1 + A.
    auto roi = [](int currentLevel, float costX1, float costA) {
        // The value's four polynomial coefficients come before the cost's four. The 1 in the first
        // group is the value's X2, and costX1 and costA end the second group. A shifted argument
        // would still compile.
        return FormulaCalculator::CalculateROI(FormulaType::Polynomial, FormulaType::Polynomial,
                                               FormulaTypeCustom::MoveSpeed, FormulaTypeCustom::MoveSpeed, currentLevel,
                                               100, false, {}, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, costX1, costA, 0, 1,
                                               10, 10, 0, 0, 1, 1, 0, 0);
    };
    EXPECT_FLOAT_EQ(roi(3, 1, 0), 7.0f / 4.0f);
    EXPECT_FLOAT_EQ(roi(0, 0, 2), 0.5f);
    // A free level would divide by zero, so the largest float stands in and ranks it above any
    // paid upgrade.
    EXPECT_EQ(roi(3, 0, 0), kFormulaLargestFloat);
    // The gain of 7 over a cost of -5 would give a negative ratio; the largest float is expected
    // here as for a free level.
    EXPECT_EQ(roi(3, 0, -5), kFormulaLargestFloat);
    EXPECT_EQ(roi(3, -1, 0), kFormulaLargestFloat);
}

TEST(FormulaCalculator, ReturnOnInvestmentReadsTheValueTierAsAFloat) {
    // The cost side is a polynomial with A = 1 and nothing else, so dividing by it leaves the bare
    // gain. The 3 before the two log bases is the tier.
    const float gain = FormulaCalculator::CalculateROI(
        FormulaType::BlackMarket, FormulaType::Polynomial, FormulaTypeCustom::MoveSpeed, FormulaTypeCustom::MoveSpeed,
        0, 100, false, {}, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 10, 10, 0, 0, 1, 1, 0, 0);
    EXPECT_FLOAT_EQ(gain, 9.0f - 5.0f) << "tier 3: from 5 at level 0 to 9 at level 1, for a cost of 1";
}

// The x positions are spread evenly from 1 to maxLevel + 1. For a maximum of 10 and 5 points the
// spacing is 10 / 4 = 2.5.
TEST(FormulaCalculator, CurvePointsSampleFromLevelOneToOnePastTheMaximum) {
    // value = level, cost = level + 0.5: y shows which level each x was rounded to.
    auto values = [](int maxLevel, int numPoints) {
        // Uses the additioner rather than a polynomial, whose values are rounded up.
        return FormulaCalculator::GenerateValueCurvePoints(FormulaType::ValueAdditioner, FormulaTypeCustom::MoveSpeed,
                                                           maxLevel, 0, 1, 1, 0, 0, 0, 0, 0, 1, 10, 0, 1, 0, numPoints);
    };
    auto costs = [](int maxLevel, int numPoints) {
        // The half in A survives because polynomial costs are not rounded, and it tells cost
        // points from value points.
        return FormulaCalculator::GenerateCostCurvePoints(FormulaType::Polynomial, FormulaTypeCustom::MoveSpeed,
                                                          maxLevel, false, {}, 0, 1, 0, 0, 0, 1, 0.5f, 0, 1, 10, 0, 1,
                                                          0, numPoints);
    };
    const std::vector<engine::Vec2> v = values(10, 5);
    // Stops the test before the loop below would index past a shorter vector.
    ASSERT_EQ(v.size(), 5u);
    const float xs[] = {1, 3.5f, 6, 8.5f, 11};
    const float levels[] = {1, 4, 6, 8, 11};  // halves go to the even level
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(v[i].y, levels[i]) << i;
    }
    const std::vector<engine::Vec2> c = costs(10, 5);
    ASSERT_EQ(c.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(c[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(c[i].y, levels[i] + 0.5f) << i;
    }

    // A count of zero or less gives an empty curve instead of an error.
    EXPECT_TRUE(values(10, 0).empty());
    EXPECT_TRUE(costs(10, -3).empty());
    // With one point the spacing would divide by numPoints - 1 = 0, so x must be set to the first
    // level directly.
    for (const std::vector<engine::Vec2>& single : {values(10, 1), costs(10, 1)}) {
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single[0].x, 1.0f);
    }
    EXPECT_EQ(values(10, 1)[0].y, 1.0f);
    EXPECT_EQ(costs(10, 1)[0].y, 1.5f);
}

// Repeats the sampling on a table curve whose formula changes along the way, using FormulaValueAt
// as the reference.
TEST(FormulaCalculator, CurvePointsMatchTheValueAtTheRoundedLevel) {
    const FormulaParams hp{
        .type = FormulaType::Custom, .custom = FormulaTypeCustom::HP, .maxlvl = 120, .initialValue = 7};
    // The spacing is 120 / 16 = 7.5, so some points fall on halves. The curve also passes the end
    // of the table: x = 106 gives 4230 * 1.3 = 5499, while the last point, 121, lies above maxlvl
    // and falls back to 4230.
    const std::vector<engine::Vec2> points = FormulaCalculator::GenerateValueCurvePoints(
        hp.type, hp.custom, hp.maxlvl, hp.initialValue, 1, 0, 0, 0, 0, 0, 0, 1, 10, 0, 1, 0, 17);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_FLOAT_EQ(points.front().x, 1.0f);
    EXPECT_FLOAT_EQ(points.back().x, 121.0f);
    for (const engine::Vec2& p : points) {
        // In the default rounding mode std::nearbyint sends halves to the even level, so x = 8.5
        // reads level 8. std::round would read level 9 and the comparison would fail.
        EXPECT_EQ(p.y, FormulaValueAt(hp, static_cast<int>(std::nearbyint(p.x)))) << "x " << p.x;
    }
}

}  // namespace
