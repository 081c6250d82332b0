#include "game/economy/CustomMaths.h"

#include <cmath>

#include "game/economy/NumericFormat.h"

float CustomMaths::Remaping(float i_From, float i_FromMin, float i_FromMax, float i_ToMin, float i_ToMax) {
    // An empty source range has no inside to map from; its start stands for all of it.
    if (i_FromMax == i_FromMin) return i_ToMin;
    return (i_From - i_FromMin) / (i_FromMax - i_FromMin) * (i_ToMax - i_ToMin) + i_ToMin;
}

std::string CustomMaths::HideBigNumber(int i_Num) {
    if (i_Num < 1000) return NumericFormat::Format(i_Num, "0");
    const double value = i_Num;
    if (i_Num < 10000) return NumericFormat::Format(value / 1000.0, "0.#k");
    if (i_Num < 100000) return NumericFormat::Format(value / 1000.0, "0.##k");
    if (i_Num < 1000000) return NumericFormat::Format(value / 1000.0, "0.#k");
    if (i_Num < 100000000) return NumericFormat::Format(value / 1000000.0, "0.##M");
    return NumericFormat::Format(value / 1000000.0, "0.#M");
}

float CustomMaths::Round(float value, int digits) {
    if (!std::isfinite(value)) return value;
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    // Past the float's range the value has no digits left to drop, or none left to keep.
    if (scale == 0.0f) return 0.0f;
    const float scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    float rounded = std::round(scaled);
    if (std::abs(scaled - std::trunc(scaled)) == 0.5f) rounded = 2.0f * std::round(scaled / 2.0f);
    return rounded / scale;
}

std::string CustomMaths::DisplayTime(float timeToDisplay) {
    // A countdown past its end, or a broken clock, reads as zero.
    const double time = std::isfinite(timeToDisplay) && timeToDisplay > 0.0f ? timeToDisplay : 0.0;
    const double minutes = std::floor(time / 60.0);
    const double seconds = std::floor(std::fmod(time, 60.0));
    return NumericFormat::Format(minutes, "00") + ":" + NumericFormat::Format(seconds, "00");
}
