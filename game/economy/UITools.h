#pragma once

#include <string>
#include <string_view>

// How numbers read on the interface.
class UITools {
public:
    // Below 1000 formatted with `firstDecimal`; above, divided down and
    // formatted with `F`, then "K", "M", "B", "T" or "Q" ("1.5K").
    static std::string ConvertValue(float value, std::string_view F, std::string_view firstDecimal);
    // "3" for a whole number, "2.5" from 0.1 up, "0.05" below (damage numbers).
    static std::string ConvertDecimalValue(float value);
};
