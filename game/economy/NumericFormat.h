#pragma once

#include <string>
#include <string_view>

// Numbers as text for the interface, whatever the machine's locale: the
// decimal separator is always a dot.
//
// Patterns are the usual numeric ones: "F" followed by a digit count gives
// fixed-point with that many decimals ("F0", "F2"); a pattern of "0" and "#"
// places gives mandatory and optional digits ("0.0", "0.##"), and any other
// character (a letter such as "k") is copied as it stands.
class NumericFormat {
public:
    static std::string Format(double value, std::string_view pattern);
};
