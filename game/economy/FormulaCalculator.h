#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "game/economy/FormulaType.h"
#include "game/economy/FormulaTypeCustom.h"
#include "game/economy/ValueField.h"

// Turns an upgradeable property's parameters into its value at a level and the
// cost of reaching a level. Stateless: the built-in curve tables are made on
// first use and never change. A null row list means "no list".
//
// Two parameter sets have no meaning and would give infinity or NaN: a step
// length X2 of 0 (or NaN) for StepFunction and a base of 1 or below (or NaN)
// for Logarithmic. Content checks reject them; if one arrives anyway the
// formula answers its base value (the initial value, or the initial cost).
class FormulaCalculator {
public:
    static float CalculateValue(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl,
                                int maxlvl, float initialValue, float valueMultiplier, float valueAdditioner,
                                float X3, float X2, float X1, float A, int defaultLevel, float tier, float logBase,
                                float midpoint, float steepness, float maxValue,
                                const std::vector<ValueField>* valuesListByMarketLevel);

    static float CalculateValueCustom(FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                                      float initialValue, float valueAdditioner, float tier);

    static float CalculateCost(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl,
                               int maxlvl, bool nonLinearCostMultiplier, std::span<const std::int32_t> firstLevelsValues,
                               float initialValue, float valueMultiplier, float valueAdditioner, float X3, float X2,
                               float X1, float A, int defaultLevel, int tier, float logBase, float midpoint,
                               float steepness, float maxValue, const std::vector<ValueField>* costsListByMarketLevel);

    // Sum of the costs of levels startLevel + 1 .. targetLevel; 0 when there are none.
    static float CalculateTotalCostToLevel(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom,
                                           int startLevel, int targetLevel, int maxLevel, bool nonLinearCostMultiplier,
                                           std::span<const std::int32_t> firstLevelsValues, float initialValue,
                                           float valueMultiplier, float valueAdditioner, float X3, float X2, float X1,
                                           float A, int defaultLevel, int tier, float logBase, float midpoint,
                                           float steepness, float maxValue);

    // The highest level reachable from currentLevel, paying level by level.
    static int CalculateMaxLevelForBudget(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom,
                                          int currentLevel, int maxLevel, bool nonLinearCostMultiplier,
                                          std::span<const std::int32_t> firstLevelsValues, float initialValue,
                                          float valueMultiplier, float valueAdditioner, float X3, float X2, float X1,
                                          float A, int defaultLevel, int tier, float logBase, float midpoint,
                                          float steepness, float maxValue, float budget);

    // Value gained by the next level per unit of its cost; the largest float when it costs nothing.
    static float CalculateROI(FormulaType valueFormulaType, FormulaType costFormulaType,
                              FormulaTypeCustom valueFormulaTypeCustom, FormulaTypeCustom costFormulaTypeCustom,
                              int currentLevel, int maxLevel, bool nonLinearCostMultiplier,
                              std::span<const std::int32_t> firstLevelsCosts, float initialValue, float initialCost,
                              float valueMultiplier, float costMultiplier, float valueAdditioner, float costAdditioner,
                              float vX3, float vX2, float vX1, float vA, float cX3, float cX2, float cX1, float cA,
                              int defaultLevel, int tier, float valueLogBase, float costLogBase, float valueMidpoint,
                              float costMidpoint, float valueSteepness, float costSteepness, float valueMax,
                              float costMax);

    // numPoints samples from level 1 to maxLevel + 1, for previews and charts.
    static std::vector<engine::Vec2> GenerateValueCurvePoints(FormulaType formulaType,
                                                              FormulaTypeCustom formulaTypeCustom, int maxLevel,
                                                              float initialValue, float valueMultiplier,
                                                              float valueAdditioner, float X3, float X2, float X1,
                                                              float A, int defaultLevel, float tier, float logBase,
                                                              float midpoint, float steepness, float maxValue,
                                                              int numPoints);
    static std::vector<engine::Vec2> GenerateCostCurvePoints(FormulaType formulaType,
                                                             FormulaTypeCustom formulaTypeCustom, int maxLevel,
                                                             bool nonLinearCostMultiplier,
                                                             std::span<const std::int32_t> firstLevelsValues,
                                                             float initialValue, float valueMultiplier,
                                                             float valueAdditioner, float X3, float X2, float X1,
                                                             float A, int defaultLevel, int tier, float logBase,
                                                             float midpoint, float steepness, float maxValue,
                                                             int numPoints);
};
