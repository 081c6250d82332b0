#pragma once

#include <string>

// How numbers read on the interface.
class UITools {
public:
    // "3" for a whole number, "2.5" from 0.1 up, "0.05" below (damage numbers).
    static std::string ConvertDecimalValue(float value);
};
