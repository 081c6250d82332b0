/*
 * Computes what an upgrade is worth at a level and what that level costs, from a formula type and
 * a set of coefficients. CalculateValue and CalculateCost first raise a negative level to 0 and
 * measure its offset from the default level, then answer the types that differ between value and
 * cost themselves and leave the rest to SharedFormula. Custom types follow hard-coded curves or
 * the tables in FormulaTables. The total, budget, ROI and curve functions are built on those two
 * calls and pass no row list, so SetOfValues yields 0 in them. No state is kept between calls
 * here.
 */
#include "game/economy/FormulaCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/FormulaTables.h"

namespace {

// Curves with nothing to read: the base value at level 0, then 0.
constexpr double kZeroTable[] = {0.0};

// Single-precision power taken through the double one.
float Pow(float base, float exponent) {
    // The result is rounded to float once, at the end, so cost and value curves that share this
    // helper round alike.
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Nearest integer, ties to even (the default rounding mode).
float RoundHalfEven(float x) { return static_cast<float>(std::nearbyint(static_cast<double>(x))); }

// Float to int without leaving the int range; NaN gives 0.
int ToInt(double x) {
    // NaN has to be caught first: clamp would hand it through, and converting it to int is
    // undefined.
    if (std::isnan(x)) return 0;
    return static_cast<int>(std::clamp(x, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// 32-bit integer arithmetic that wraps as the hardware does instead of overflowing.
std::uint32_t Bits(std::int64_t v) { return static_cast<std::uint32_t>(v); }
// Reads the wrapped 32 bits as a signed number, so a sum past 2147483647 comes out negative.
float Int32ToFloat(std::uint32_t bits) { return static_cast<float>(static_cast<std::int32_t>(bits)); }

// The parameters every formula type may read.
struct Coefficients {
    // Both callers fill this struct by position from their own parameters. The fields are all
    // float, so a changed order here would still compile and silently mix up the coefficients.
    float initialValue;
    float valueMultiplier;
    float valueAdditioner;
    float X3, X2, X1, A;
    float logBase, midpoint, steepness, maxValue;
};

// Evaluated in float from left to right. CalculateValue rounds this result up, while CalculateCost
// returns it as it is.
float Polynomial(float l, const Coefficients& c) { return c.X3 * l * l * l + c.X2 * l * l + c.X1 * l + c.A; }

float BlackMarket(int level, float factor) {
    // The added 1 keeps level 0 from giving 0: there the result is the factor itself. At level 31
    // with factor 2 it is 32^0.8 * 2 = 32.
    return RoundHalfEven(Pow(static_cast<float>(level) + 1.0f, 0.8f) * factor);
}

// Values carry the tier as a float and costs as an int, hence two overloads with the same steps;
// change them together. The match here is exact, so 2.5, 0 and NaN all end at 50.
float MarketFactor(float tier) {
    if (tier == 1.0f) return 1.0f;
    if (tier == 2.0f) return 2.0f;
    if (tier == 3.0f) return 5.0f;
    if (tier == 4.0f) return 15.0f;
    if (tier == 5.0f) return 25.0f;
    return 50.0f;
}

float MarketFactor(int tier) {
    switch (tier) {
        case 1: return 1.0f;
        case 2: return 2.0f;
        case 3: return 5.0f;
        case 4: return 15.0f;
        case 5: return 25.0f;
        default: return 50.0f;
    }
}

// `row` is the wanted row counted from 0, before clamping; NaN picks the first.
float SetOfValues(const std::vector<ValueField>* rows, double row, std::int64_t offset) {
    // A level below the default level has a negative offset and reads as 0, just like a missing or
    // empty list.
    if (rows == nullptr || rows->empty() || offset < 0) return 0.0f;
    const double lastRow = static_cast<double>(rows->size() - 1);
    // The row is limited while still a double, so a huge tier can't leave the range of size_t.
    // With 3 rows, tier 5 asks for row 4 and gets row 2, the last. NaN fails the comparison and so
    // lands on row 0.
    const std::size_t r = row > 0.0 ? static_cast<std::size_t>(std::min(row, lastRow)) : 0;
    const std::vector<float>& values = (*rows)[r].value;
    if (values.empty()) return 0.0f;
    // Past the end of a row its last entry repeats, so a short row holds its final value for
    // higher levels.
    return values[std::min(static_cast<std::size_t>(offset), values.size() - 1)];
}

// The formula types whose value and cost read alike; 0 for a type outside the list.
float SharedFormula(FormulaType type, int level, std::int64_t offset, const Coefficients& c) {
    const float l = static_cast<float>(level);
    switch (type) {
        case FormulaType::ValueAdditioner:
            // At or below the default level the base value holds. With base 10, step 3 and default
            // level 1, level 4 has offset 3 and gives 19.
            return offset > 0 ? c.initialValue + static_cast<float>(offset) * c.valueAdditioner : c.initialValue;
        case FormulaType::ValueMultiplier:
            // The exponent is held at 0 or above so that levels under the default don't divide the
            // base. Base 10, multiplier 2 and offset 3 give 80.
            return c.initialValue * Pow(c.valueMultiplier, static_cast<float>(std::max<std::int64_t>(offset, 0)));
        // The base here is A and initialValue plays no part; PowerLaw below is the same curve with
        // initialValue in place of A.
        case FormulaType::Exponential: return c.A * Pow(l, c.X1);
        case FormulaType::Logarithmic:
            // A base of 1 or below (or NaN) has no logarithm: keep the base value.
            if (level < 2 || !(c.logBase > 1.0f)) return c.initialValue;
            // Levels 0 and 1 have already returned the base, so the logarithm is positive here.
            // Base value 5, A 2 and logBase 2 give 5 + 2 * 3 = 11 at level 8.
            return c.initialValue + c.A * static_cast<float>(std::log(static_cast<double>(l)) /
                                                             std::log(static_cast<double>(c.logBase)));
        case FormulaType::Sigmoid:
            // At the midpoint the exponential is 1 and the result is half of maxValue. With a
            // positive steepness it climbs towards maxValue above that level and falls towards 0
            // below it.
            return c.maxValue /
                   (1.0f + static_cast<float>(std::exp(static_cast<double>(-c.steepness * (l - c.midpoint)))));
        case FormulaType::StepFunction:
            // Without a step length there are no steps: keep the base value.
            if (c.X2 == 0.0f || std::isnan(c.X2)) return c.initialValue;
            // Steps are counted from level 1: with X2 = 5, levels 1 to 5 have no step and level 6
            // has the first. Base 10 and X1 = 3 give 16 at level 11. ToInt keeps a tiny X2 from
            // pushing the count out of the int range.
            return c.initialValue + c.X1 * static_cast<float>(ToInt(std::floor((l - 1.0f) / c.X2)));
        case FormulaType::PowerLaw: return c.initialValue * Pow(l, c.X1);
        default: return 0.0f;
    }
}

float TableValue(std::span<const double> table, int level, int maxlvl, float initialValue) {
    if (level < 1) return initialValue;
    if (table.empty()) return 0.0f;
    const std::size_t n = table.size();
    // This test comes before the lookup, so from maxlvl on the last entry is used even if the
    // table has an entry for that level. The fraction is dropped here but kept in the branches
    // below.
    if (level >= maxlvl) return static_cast<float>(std::trunc(table.back()));
    const auto l = static_cast<std::size_t>(level);
    // Tables hold level 1 at index 0, and level 0 was answered above with initialValue, so l - 1
    // can't wrap.
    if (l <= n) return static_cast<float>(table[l - 1]);
    // Between the table's end and maxlvl each further level adds 5% of the last entry, without
    // compounding: a last entry of 200 becomes 220 two levels later.
    return static_cast<float>(table.back() * (1.0f + 0.05f * static_cast<float>(l - n)));
}

// Takes the same path as TableValue with two differences: the last entry keeps its fraction at
// maxlvl, and growth past the table compounds by 10% a level, so 100 becomes 121 two levels on.
float TableCost(std::span<const double> table, int level, int maxlvl, float initialValue) {
    if (level < 1) return initialValue;
    if (table.empty()) return 0.0f;
    const std::size_t n = table.size();
    if (level >= maxlvl) return static_cast<float>(table.back());
    const auto l = static_cast<std::size_t>(level);
    if (l <= n) return static_cast<float>(table[l - 1]);
    return static_cast<float>(table.back() * Pow(1.1f, static_cast<float>(l - n)));
}

float CustomCost(FormulaTypeCustom custom, int level, int maxlvl, float initialValue, float valueMultiplier, int tier) {
    // The level is already 0 or above when CalculateCost passes it in; the table index and the
    // casts to size_t further down depend on that.
    const float l = static_cast<float>(level);
    switch (custom) {
        case FormulaTypeCustom::CacthingTentacle:
            return TableCost(FormulaTables::costCatchingTentacles(), level, maxlvl, initialValue);
        case FormulaTypeCustom::GroupAttack:
            return TableCost(FormulaTables::costGroupAttack(), level, maxlvl, initialValue);
        // The exponent counts from level 1, where the cost equals initialValue. A base of 100
        // gives 144 at level 3.
        case FormulaTypeCustom::Energy: return initialValue * Pow(1.2f, l - 1.0f);
        case FormulaTypeCustom::Durability: return initialValue * Pow(1.3f, l - 1.0f);
        case FormulaTypeCustom::CriticalChance:
            // The exponent has the form of the CriticalChance value, half a point per level up to
            // 50, but starts from the cost's own base. Base 10 at level 20 gives 10 * 1.5^2 =
            // 22.5. Once the 50 is reached the cost stays at base * 1.5^5.
            return initialValue * Pow(1.5f, std::min(initialValue + 0.5f * l, 50.0f) / 10.0f);
        case FormulaTypeCustom::ResourceGathering: {
            const float cost = initialValue * Pow(valueMultiplier, l);
            // Multiples of 25 cost double for that one level and the next returns to the plain
            // curve. With base 10 and multiplier 1, level 25 costs 20 and level 26 costs 10. Level
            // 0 counts as a multiple too.
            return level % 25 == 0 ? cost * 2.0f : cost;
        }
        case FormulaTypeCustom::Farm_Chip_1_Income:
        case FormulaTypeCustom::Farm_Chip_1_Capacity:
            if (tier == 1) {
                const std::span<const double> costs = FormulaTables::farmChipTier1Costs();
                // This table is indexed by the level itself, from 0, unlike those read through
                // TableCost. Past its end the cost follows 1000 * 1.2^(level - 10), which is 1440
                // at level 12.
                if (static_cast<std::size_t>(level) < costs.size()) return static_cast<float>(costs[level]);
                return static_cast<float>(1000.0 * std::pow(1.2, static_cast<double>(level - 10)));
            }
            // Income and capacity upgrades share this price. Level 5 at tier 3 costs (500 + 1000)
            // * 2 = 3000; the sum and product are taken in wrapping arithmetic.
            return Int32ToFloat((Bits(100) * Bits(level) + Bits(1000)) * (Bits(tier) - Bits(1)));
        // Custom types without a case above cost initialValue at level 0 and nothing from level 1
        // on.
        default: return TableCost(kZeroTable, level, maxlvl, initialValue);
    }
}

// Stops at the largest int instead of overflowing. CalculateROI then compares that level with
// itself and sees no gain.
int NextLevel(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

// Sample i of numPoints from x = 1 to maxLevel + 1; a single sample sits at x = 1.
float SampleX(int i, int numPoints, int maxLevel) {
    if (numPoints < 2) return 1.0f;
    // The step is maxLevel / (numPoints - 1), so both ends are sampled. With maxLevel 10 and 6
    // points the step is 2 and x runs 1, 3, 5, 7, 9, 11. The early return above avoids dividing by
    // zero.
    return 1.0f + static_cast<float>(i) * (static_cast<float>(maxLevel) / static_cast<float>(numPoints - 1));
}

// Ties go to the even level: x = 2.5 samples level 2 and x = 3.5 samples level 4.
int SampleLevel(float x) { return ToInt(std::nearbyint(static_cast<double>(x))); }

}  // namespace

float FormulaCalculator::CalculateValue(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl,
                                        int maxlvl, float initialValue, float valueMultiplier, float valueAdditioner,
                                        float X3, float X2, float X1, float A, int defaultLevel, float tier,
                                        float logBase, float midpoint, float steepness, float maxValue,
                                        const std::vector<ValueField>* valuesListByMarketLevel) {
    const int level = std::max(currentlvl, 0);
    // Taken in 64 bits because a large level minus a negative default level can exceed an int.
    const std::int64_t offset = std::int64_t{level} - defaultLevel;
    const Coefficients c{
        initialValue, valueMultiplier, valueAdditioner, X3, X2, X1, A, logBase, midpoint, steepness, maxValue};
    switch (formulaType) {
        // Values are rounded up to a whole number, so 12.1 becomes 13.
        case FormulaType::Polynomial: return std::ceil(Polynomial(static_cast<float>(level), c));
        case FormulaType::Custom:
            return CalculateValueCustom(formulaTypeCustom, level, maxlvl, initialValue, valueAdditioner, tier);
        case FormulaType::BlackMarket: return BlackMarket(level, MarketFactor(tier));
        case FormulaType::SetOfValues:
            // The tier is a float here, so its fraction is dropped before it picks a row: tier 2.7
            // reads row 1, the same as tier 2.
            return SetOfValues(valuesListByMarketLevel, std::floor(static_cast<double>(tier)) - 1.0, offset);
        default: return SharedFormula(formulaType, level, offset, c);
    }
}

float FormulaCalculator::CalculateValueCustom(FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                                              float initialValue, float valueAdditioner, float tier) {
    // Clamped again because this function is public and can be called without going through
    // CalculateValue.
    const int level = std::max(currentlvl, 0);
    const float l = static_cast<float>(level);
    switch (formulaTypeCustom) {
        case FormulaTypeCustom::MoveSpeed:
            // Gains 1 per level up to 15, 0.5 up to 60 and 0.2 after that. The later segments
            // start from fixed numbers and ignore initialValue: 52.5 is 30 + 0.5 * 45, and the
            // first segment reaches 30 at level 15 when initialValue is 16.
            if (level <= 15) return initialValue + (l - 1.0f);
            if (level <= 60) return 30.0f + 0.5f * (l - 15.0f);
            return 52.5f + 0.2f * (l - 60.0f);
        case FormulaTypeCustom::CathingSpeed:
            return TableValue(FormulaTables::valuesCatchingSpeed(), level, maxlvl, initialValue);
        case FormulaTypeCustom::Cargo: return TableValue(FormulaTables::valuesCargo(), level, maxlvl, initialValue);
        case FormulaTypeCustom::CatchingRadius:
            return TableValue(FormulaTables::valuesCatchingRadius(), level, maxlvl, initialValue);
        case FormulaTypeCustom::HP: return TableValue(FormulaTables::valuesHP(), level, maxlvl, initialValue);
        case FormulaTypeCustom::CacthingTentacle:
        // These two have cost tables but no value curve: the value is initialValue at level 0 and
        // 0 above.
        case FormulaTypeCustom::GroupAttack: return TableValue(kZeroTable, level, maxlvl, initialValue);
        case FormulaTypeCustom::Energy:
            // With base 100, level 20 gives 290, level 21 gives 305, level 50 gives 450 and level
            // 51 gives 452. The first two products are bounded by their level tests; the last one
            // has no upper bound and is therefore taken in 64 bits.
            if (level <= 20) return initialValue + static_cast<float>(10 * (level - 1));
            if (level <= 50) return initialValue + 200.0f + static_cast<float>(5 * level - 100);
            return initialValue + 350.0f + static_cast<float>(2 * std::int64_t{level} - 100);
        case FormulaTypeCustom::Durability:
            // log2 of level 0 is minus infinity: below level 1 the curve holds its level-1 value.
            if (level < 1) return RoundHalfEven(initialValue);
            // Each doubling of the level adds half the base: base 100 gives 100 at level 1, 150 at
            // level 2 and 200 at level 4.
            return RoundHalfEven((0.5f * static_cast<float>(std::log2(static_cast<double>(l))) + 1.0f) * initialValue);
        case FormulaTypeCustom::CriticalChance: return std::min(initialValue + 0.5f * l, 50.0f);
        case FormulaTypeCustom::ResourceGathering: {
            float value = initialValue + (l - 1.0f) * valueAdditioner;
            // The bonuses stack, so from level 76 the factor is 1.5 * 1.3 * 1.2 = 2.34. With base
            // 10 and valueAdditioner 1, level 26 gives 35 * 1.5 = 52.5.
            if (level >= 26) value *= 1.5f;
            if (level >= 51) value *= 1.3f;
            if (level >= 76) value *= 1.2f;
            return value;
        }
        case FormulaTypeCustom::Farm_Chip_1_Income: {
            if (tier == 1.0f) {
                const std::span<const double> income = FormulaTables::farmChipTier1Income();
                // Indexed by the level from 0. After the table, income is 250 plus 50 for each
                // level above 10, so level 12 would give 350 by that line.
                if (static_cast<std::size_t>(level) < income.size()) return static_cast<float>(income[level]);
                return Int32ToFloat(Bits(250) + (Bits(level) - Bits(10)) * Bits(50));
            }
            const std::uint32_t l32 = Bits(level);
            // Each tier is a straight line in the level: tier 2 at level 3 gives 300 + 500 = 800.
            // A tier that isn't exactly 1, 2, 3 or 4 falls to the last line.
            if (tier == 2.0f) return Int32ToFloat(Bits(100) * l32 + Bits(500));
            if (tier == 3.0f) return Int32ToFloat(Bits(200) * l32 + Bits(3200));
            if (tier == 4.0f) return Int32ToFloat(Bits(300) * l32 + Bits(6000));
            return Int32ToFloat(Bits(400) * l32 + Bits(10000));
        }
        case FormulaTypeCustom::Farm_Chip_1_Capacity: {
            if (tier == 1.0f) {
                const std::span<const double> capacity = FormulaTables::farmChipTier1Capacity();
                if (static_cast<std::size_t>(level) < capacity.size()) return static_cast<float>(capacity[level]);
                return Int32ToFloat(Bits(3000) + (Bits(level) - Bits(10)) * Bits(500));
            }
            const std::uint32_t l32 = Bits(level);
            // In these four lines the constant is twice the slope, so capacity is slope * (level +
            // 2). Tier 2 at level 1 gives 9000.
            if (tier == 2.0f) return Int32ToFloat(Bits(3000) * l32 + Bits(6000));
            if (tier == 3.0f) return Int32ToFloat(Bits(32000) * l32 + Bits(64000));
            if (tier == 4.0f) return Int32ToFloat(Bits(256000) * l32 + Bits(512000));
            // The steepest line passes the int range first: level 1046 gives 2146304000, while
            // level 1047 makes 2148352000 and wraps to a negative number.
            return Int32ToFloat(Bits(2048000) * l32 + Bits(4096000));
        }
        default: return 0.0f;
    }
}

float FormulaCalculator::CalculateCost(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl,
                                       int maxlvl, bool nonLinearCostMultiplier,
                                       std::span<const std::int32_t> firstLevelsValues, float initialValue,
                                       float valueMultiplier, float valueAdditioner, float X3, float X2, float X1,
                                       float A, int defaultLevel, int tier, float logBase, float midpoint,
                                       float steepness, float maxValue,
                                       const std::vector<ValueField>* costsListByMarketLevel) {
    const int level = std::max(currentlvl, 0);
    const std::int64_t offset = std::int64_t{level} - defaultLevel;
    const Coefficients c{
        initialValue, valueMultiplier, valueAdditioner, X3, X2, X1, A, logBase, midpoint, steepness, maxValue};
    switch (formulaType) {
        case FormulaType::ValueMultiplier: {
            // Leaving the switch here falls back to the plain multiplier curve in SharedFormula.
            if (!nonLinearCostMultiplier || firstLevelsValues.empty()) break;
            // With an explicit list, levels below the default cost nothing, whereas the plain
            // curve charges the base there. The check also keeps the unsigned comparison below
            // from seeing a negative offset.
            if (offset < 0) return 0.0f;
            const std::size_t n = firstLevelsValues.size();
            if (static_cast<std::uint64_t>(offset) < n) return static_cast<float>(firstLevelsValues[offset]);
            // Continues from the last listed cost. For the list 10, 20, 40 and multiplier 1.5,
            // offset 4 has exponent 4 - 3 + 1 = 2 and costs 90. The list's size is made signed so
            // the subtraction stays signed.
            return static_cast<float>(firstLevelsValues[n - 1]) *
                   Pow(valueMultiplier, static_cast<float>(offset - static_cast<std::int64_t>(n) + 1));
        }
        case FormulaType::Polynomial: return Polynomial(static_cast<float>(level), c);
        case FormulaType::Custom:
            return CustomCost(formulaTypeCustom, level, maxlvl, initialValue, valueMultiplier, tier);
        case FormulaType::BlackMarket: return BlackMarket(level, MarketFactor(tier));
        case FormulaType::SetOfValues:
            // One is subtracted as a double, so even the smallest int tier can't overflow; it
            // simply selects the first row.
            return SetOfValues(costsListByMarketLevel, static_cast<double>(tier) - 1.0, offset);
        default: break;
    }
    return SharedFormula(formulaType, level, offset, c);
}

float FormulaCalculator::CalculateTotalCostToLevel(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom,
                                                   int startLevel, int targetLevel, int maxLevel,
                                                   bool nonLinearCostMultiplier,
                                                   std::span<const std::int32_t> firstLevelsValues, float initialValue,
                                                   float valueMultiplier, float valueAdditioner, float X3, float X2,
                                                   float X1, float A, int defaultLevel, int tier, float logBase,
                                                   float midpoint, float steepness, float maxValue) {
    float total = 0.0f;
    // A 64-bit counter lets the loop end when targetLevel is the largest int; an int counter would
    // overflow on its last increment.
    for (std::int64_t level = std::int64_t{startLevel} + 1; level <= targetLevel; ++level) {
        total +=
            CalculateCost(formulaType, formulaTypeCustom, static_cast<int>(level), maxLevel, nonLinearCostMultiplier,
                          firstLevelsValues, initialValue, valueMultiplier, valueAdditioner, X3, X2, X1, A,
                          defaultLevel, tier, logBase, midpoint, steepness, maxValue, nullptr);
    }
    return total;
}

int FormulaCalculator::CalculateMaxLevelForBudget(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom,
                                                  int currentLevel, int maxLevel, bool nonLinearCostMultiplier,
                                                  std::span<const std::int32_t> firstLevelsValues, float initialValue,
                                                  float valueMultiplier, float valueAdditioner, float X3, float X2,
                                                  float X1, float A, int defaultLevel, int tier, float logBase,
                                                  float midpoint, float steepness, float maxValue, float budget) {
    int level = currentLevel;
    float remaining = budget;
    // A currentLevel at or above maxLevel comes back unchanged. The test also makes level + 1 safe
    // from overflow. With a budget of 100 and costs 30, 40 and 50, two levels are bought and the
    // 30 left over can't pay for the third.
    while (level < maxLevel) {
        const float cost = CalculateCost(formulaType, formulaTypeCustom, level + 1, maxLevel, nonLinearCostMultiplier,
                                         firstLevelsValues, initialValue, valueMultiplier, valueAdditioner, X3, X2, X1,
                                         A, defaultLevel, tier, logBase, midpoint, steepness, maxValue, nullptr);
        // Written so that a NaN cost or budget buys nothing.
        if (!(cost <= remaining)) break;
        remaining -= cost;
        ++level;
    }
    return level;
}

float FormulaCalculator::CalculateROI(FormulaType valueFormulaType, FormulaType costFormulaType,
                                      FormulaTypeCustom valueFormulaTypeCustom, FormulaTypeCustom costFormulaTypeCustom,
                                      int currentLevel, int maxLevel, bool nonLinearCostMultiplier,
                                      std::span<const std::int32_t> firstLevelsCosts, float initialValue,
                                      float initialCost, float valueMultiplier, float costMultiplier,
                                      float valueAdditioner, float costAdditioner, float vX3, float vX2, float vX1,
                                      float vA, float cX3, float cX2, float cX1, float cA, int defaultLevel, int tier,
                                      float valueLogBase, float costLogBase, float valueMidpoint, float costMidpoint,
                                      float valueSteepness, float costSteepness, float valueMax, float costMax) {
    const int next = NextLevel(currentLevel);
    // CalculateValue takes the tier as a float and CalculateCost as an int, so one tier serves
    // both sides.
    const float valueTier = static_cast<float>(tier);
    const float now = CalculateValue(valueFormulaType, valueFormulaTypeCustom, currentLevel, maxLevel, initialValue,
                                     valueMultiplier, valueAdditioner, vX3, vX2, vX1, vA, defaultLevel, valueTier,
                                     valueLogBase, valueMidpoint, valueSteepness, valueMax, nullptr);
    const float then = CalculateValue(valueFormulaType, valueFormulaTypeCustom, next, maxLevel, initialValue,
                                      valueMultiplier, valueAdditioner, vX3, vX2, vX1, vA, defaultLevel, valueTier,
                                      valueLogBase, valueMidpoint, valueSteepness, valueMax, nullptr);
    const float cost = CalculateCost(costFormulaType, costFormulaTypeCustom, next, maxLevel, nonLinearCostMultiplier,
                                     firstLevelsCosts, initialCost, costMultiplier, costAdditioner, cX3, cX2, cX1, cA,
                                     defaultLevel, tier, costLogBase, costMidpoint, costSteepness, costMax, nullptr);
    // Values going from 10 to 15 at a cost of 20 give 0.25. A negative or NaN cost fails this test
    // as well and gets the largest float.
    if (cost > 0.0f) return (then - now) / cost;
    return std::numeric_limits<float>::max();
}

std::vector<engine::Vec2> FormulaCalculator::GenerateValueCurvePoints(
    FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int maxLevel, float initialValue,
    float valueMultiplier, float valueAdditioner, float X3, float X2, float X1, float A, int defaultLevel, float tier,
    float logBase, float midpoint, float steepness, float maxValue, int numPoints) {
    std::vector<engine::Vec2> points;
    // Returns before the cast in reserve, which would turn a negative count into an enormous size.
    if (numPoints < 1) return points;
    points.reserve(static_cast<std::size_t>(numPoints));
    for (int i = 0; i < numPoints; ++i) {
        const float x = SampleX(i, numPoints, maxLevel);
        // The curve is evaluated at the nearest whole level while the point keeps its unrounded x,
        // so dense sampling draws flat runs in which neighbouring points share a y.
        const float y = CalculateValue(formulaType, formulaTypeCustom, SampleLevel(x), maxLevel, initialValue,
                                       valueMultiplier, valueAdditioner, X3, X2, X1, A, defaultLevel, tier, logBase,
                                       midpoint, steepness, maxValue, nullptr);
        points.emplace_back(x, y);
    }
    return points;
}

std::vector<engine::Vec2> FormulaCalculator::GenerateCostCurvePoints(
    FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int maxLevel, bool nonLinearCostMultiplier,
    std::span<const std::int32_t> firstLevelsValues, float initialValue, float valueMultiplier, float valueAdditioner,
    float X3, float X2, float X1, float A, int defaultLevel, int tier, float logBase, float midpoint, float steepness,
    float maxValue, int numPoints) {
    std::vector<engine::Vec2> points;
    if (numPoints < 1) return points;
    points.reserve(static_cast<std::size_t>(numPoints));
    for (int i = 0; i < numPoints; ++i) {
        // Uses the same sampling as the value curve, so both curves line up in x when maxLevel and
        // numPoints match. The last of several samples lies at maxLevel + 1, where table costs
        // return their last entry.
        const float x = SampleX(i, numPoints, maxLevel);
        const float y = CalculateCost(formulaType, formulaTypeCustom, SampleLevel(x), maxLevel, nonLinearCostMultiplier,
                                      firstLevelsValues, initialValue, valueMultiplier, valueAdditioner, X3, X2, X1, A,
                                      defaultLevel, tier, logBase, midpoint, steepness, maxValue, nullptr);
        points.emplace_back(x, y);
    }
    return points;
}
