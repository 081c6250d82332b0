/*
 * Checks the two UITools functions that turn floats into short display text. ConvertDecimalValue
 * picks the number of places from the size of the value; ConvertValue divides large values down
 * and appends K, M, B, T or Q. The tables hold the boundaries, ties and non-finite values, and a
 * separate test repeats two conversions under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "game/economy/UITools.h"
#include "tests/support/CommaLocale.h"

namespace {

// Whole numbers show no decimals, magnitudes below 0.1 show two, and other values show one, so
// 12.34 becomes 12.3. The choice is made before rounding. NaN and infinity show as 0.
TEST(UITools, DecimalValuesShowAsManyPlacesAsTheyNeed) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {3.0f, "3"},
        {2.5f, "2.5"},
        {0.05f, "0.05"},
        {0.1f, "0.1"},
        {12.34f, "12.3"},
        {150.0f, "150"},
        {0.0f, "0"},
        {-4.0f, "-4"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
        {2.25f, "2.3"},    // ties go away from zero
        {0.099f, "0.10"},  // below 0.1 keeps two places even when rounding reaches it
        {-0.04f, "-0.04"},
        {-0.001f, "0.00"},  // shows as zero, so no sign
        {-7.25f, "-7.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(UITools::ConvertDecimalValue(c.value), c.text) << c.value;
}

TEST(UITools, DecimalValuesIgnoreTheMachineLocale) {
    std::optional<testsupport::CommaLocale> comma(std::in_place);
    const char* found = comma->name();
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = UITools::ConvertDecimalValue(2.5f);
    const std::string large = UITools::ConvertValue(1500.0f, "F1", "F0");
    comma.reset();
    EXPECT_EQ(text, "2.5") << found;
    EXPECT_EQ(large, "1.5K") << found;
}

// F formats a value that was divided, firstDecimal one that was not: 1500 is divided to 1.5 and
// uses F1, while 999 uses F0. The suffix is chosen before rounding, so 999999 becomes 1000.0K, not
// 1.0M. Q is the last suffix, so 3.5e18 shows as 3500.0Q.
TEST(UITools, ConvertValueDividesDownAndAddsTheSuffix) {
    struct Case {
        float value;
        const char* F;
        const char* firstDecimal;
        const char* text;
    };
    const Case cases[] = {
        {999.0f, "F1", "F0", "999"},
        {1500.0f, "F1", "F0", "1.5K"},
        {2500000.0f, "F1", "F0", "2.5M"},
        {999.99f, "F1", "F0", "1000"},  // still below the limit, then rounded up
        {1000.0f, "F1", "F0", "1.0K"},
        {999999.0f, "F1", "F0", "1000.0K"},
        {1e6f, "F1", "F0", "1.0M"},
        {3e9f, "F1", "F0", "3.0B"},
        {1e9f, "F1", "F0", "1.0B"},
        {1e12f, "F1", "F0", "1.0T"},  // the float nearest 1e12 is the limit itself
        {1e15f, "F1", "F0", "1.0Q"},
        {3.5e18f, "F1", "F0", "3500.0Q"},
        {1234567.0f, "F8", "F0", "1.23456705M"},  // divided in float, not double
        {2000.0f, "0.#", "F0", "2K"},
        {12.345f, "F1", "0.##", "12.35"},
        {0.4f, "F1", "F0", "0"},
        {-1500.0f, "F1", "F0", "-1500"},  // negative values are never divided down
        {-2500000.0f, "F1", "F0", "-2500000"},
        {std::numeric_limits<float>::quiet_NaN(), "F1", "F0", "NaN"},
        {std::numeric_limits<float>::infinity(), "F1", "F0", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "F1", "F0", "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(UITools::ConvertValue(c.value, c.F, c.firstDecimal), c.text) << c.value;
}

TEST(UITools, ConvertValueLimitsAreTheFloatsJustAboveTheLastValueOfEachRange) {
    // nextafter gives the largest float below the limit. Each of the three must still fall in the
    // lower range, although two of them round up to 1000.0 in the text.
    const float belowThousand = std::nextafter(1000.0f, 0.0f);
    const float belowMillion = std::nextafter(1e6f, 0.0f);
    const float belowTrillion = std::nextafter(1e12f, 0.0f);
    EXPECT_EQ(UITools::ConvertValue(belowThousand, "F1", "F4"), "999.9999");
    EXPECT_EQ(UITools::ConvertValue(belowMillion, "F1", "F2"), "1000.0K");
    EXPECT_EQ(UITools::ConvertValue(belowTrillion, "F1", "F2"), "1000.0B");
}

}  // namespace
