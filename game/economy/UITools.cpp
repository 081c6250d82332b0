#include "game/economy/UITools.h"

#include <cmath>
#include <cstdio>

std::string UITools::ConvertDecimalValue(float value) {
    if (!std::isfinite(value)) return "0";
    const char* format = value == std::floor(value) ? "%.0f" : std::abs(value) >= 0.1f ? "%.1f" : "%.2f";
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}
