#pragma once

#include <string>

// Small number helpers for the interface.
class CustomMaths {
public:
    // Maps i_From from [i_FromMin, i_FromMax] onto [i_ToMin, i_ToMax], unclamped.
    static float Remaping(float i_From, float i_FromMin, float i_FromMax, float i_ToMin, float i_ToMax);
    // "950", "5.4k", "54.32k", "150M".
    static std::string HideBigNumber(int i_Num);
    // Rounds to `digits` decimals, ties to even.
    static float Round(float value, int digits);
    // "mm:ss".
    static std::string DisplayTime(float timeToDisplay);
};
