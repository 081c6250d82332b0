#pragma once

#include <string>
#include <string_view>

class UpgradeProperty;

// A picture of one stat for designers: its value and the cost of each level
// over the stat's levels, with the levels that ask for more than coins marked.
// Drawn from the formulas' own curve points, as an SVG document.
class UpgradeCurveChart {
public:
    static std::string Svg(const UpgradeProperty& property, std::string_view title);
};
