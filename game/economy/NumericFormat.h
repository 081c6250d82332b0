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
//
// "F" gives fixed-point, "N" the same with "," groups; digit counts above 99 are cut to
// 99. Any other letter, with or without digits, and the empty pattern give the shortest
// text that reads back as the same value. In a custom pattern "," between integer places
// groups thousands, quoted text and a backslash-escaped character are literal, and an
// unquoted ";" ends the pattern. Rounding is half away from zero on the exact value; a
// value that shows as zero has no sign. NaN and infinities read "NaN", "Infinity",
// "-Infinity".
class NumericFormat {
public:
    static std::string Format(double value, std::string_view pattern);
};
