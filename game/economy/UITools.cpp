#include "game/economy/UITools.h"

#include <cmath>

#include "game/economy/NumericFormat.h"

namespace {

struct Magnitude {
    float limit;
    float divisor;
    const char* suffix;
};

// Each row holds values below `limit`; the last one takes everything above.
constexpr Magnitude kMagnitudes[] = {
    {1e6f, 1e3f, "K"},
    {1e9f, 1e6f, "M"},
    {1e12f, 1e9f, "B"},
    {1e15f, 1e12f, "T"},
};
constexpr Magnitude kLargest{0.0f, 1e15f, "Q"};

}  // namespace

std::string UITools::ConvertValue(float value, std::string_view F, std::string_view firstDecimal) {
    // Negative values count as small: they are never divided down. Non-finite ones show as they are.
    if (value < 1000.0f || !std::isfinite(value)) return NumericFormat::Format(value, firstDecimal);
    const Magnitude* magnitude = &kLargest;
    for (const Magnitude& row : kMagnitudes) {
        if (value < row.limit) {
            magnitude = &row;
            break;
        }
    }
    const float divided = value / magnitude->divisor;
    return NumericFormat::Format(divided, F) + magnitude->suffix;
}

std::string UITools::ConvertDecimalValue(float value) {
    if (!std::isfinite(value)) return "0";
    const char* pattern = value == std::floor(value) ? "0" : std::abs(value) >= 0.1f ? "0.0" : "0.00";
    return NumericFormat::Format(value, pattern);
}
