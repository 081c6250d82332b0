#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"

// How an upgradeable property's value or cost grows with its level.
enum class FormulaType : std::int32_t {
    ValueAdditioner = 0,
    ValueMultiplier = 1,
    Polynomial = 2,
    Exponential = 3,
    Custom = 4,
    BlackMarket = 5,
    Logarithmic = 6,
    Sigmoid = 7,
    StepFunction = 8,
    PowerLaw = 9,
    SetOfValues = 10,
};
ENGINE_ENUM(FormulaType, ValueAdditioner, ValueMultiplier, Polynomial, Exponential, Custom, BlackMarket, Logarithmic,
            Sigmoid, StepFunction, PowerLaw, SetOfValues)
