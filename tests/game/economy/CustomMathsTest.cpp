/*
 * Pins down number helpers through tables of inputs and expected results: range mapping, short
 * display text for large amounts, decimal rounding and a minutes-and-seconds clock. Each table
 * pairs ordinary values with the boundaries where rounding, units or floating-point limits change
 * the answer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/economy/CustomMaths.h"

namespace {

TEST(CustomMaths, RemapingMapsOneRangeOntoAnotherUnclamped) {
    struct Case {
        float from, fromMin, fromMax, toMin, toMax, expected;
    };
    // Either range may run backwards. Mapping 2 from 0..10 onto 100..0 gives 80, and 0.5 from 1..0
    // is halfway, so it gives 0 on -1..1.
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
        {15.0f, 0.0f, 10.0f, 0.0f, 100.0f, 150.0f},
        {-5.0f, 0.0f, 10.0f, 0.0f, 100.0f, -50.0f},
        {2.0f, 0.0f, 10.0f, 100.0f, 0.0f, 80.0f},
        {0.5f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f},
        {3.0f, 3.0f, 3.0f, 7.0f, 9.0f, 7.0f},    // empty source range: its start, not NaN
        {8.0f, 2.0f, 2.0f, -1.0f, 1.0f, -1.0f},  // nor infinity
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CustomMaths::Remaping(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
            << c.from << " from [" << c.fromMin << ", " << c.fromMax << "]";
}

TEST(CustomMaths, HideBigNumberShortensByMagnitude) {
    struct Case {
        int number;
        const char* text;
    };
    // Thousands keep one decimal below 10000, two below 100000 and one above, and trailing zeros
    // are dropped. The unit is picked before rounding, so 999999 becomes 1000k and not 1M.
    // Negative numbers are written out in full.
    const Case cases[] = {
        {0, "0"},
        {950, "950"},
        {999, "999"},
        {1000, "1k"},
        {5432, "5.4k"},
        {1250, "1.3k"},  // ties go away from zero
        {1150, "1.1k"},  // 1.15 is just below the tie as a double
        {9999, "10k"},
        {10000, "10k"},
        {54321, "54.32k"},
        {99999, "100k"},
        {100000, "100k"},
        {123456, "123.5k"},
        {999999, "1000k"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {1005000, "1M"},  // likewise 1.005
        {99999999, "100M"},
        {100000000, "100M"},
        {150000000, "150M"},
        {123456789, "123.5M"},
        {INT_MAX, "2147.5M"},
        {-5000, "-5000"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(CustomMaths::HideBigNumber(c.number), c.text) << c.number;
}

TEST(CustomMaths, RoundTakesTiesToEven) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // Negative digits round to the left of the point: 1250 with -2 is 12.5 hundreds, and the tie
    // goes to 12, giving 1200. The values 0.125 and 0.375 are exact in binary, so they are true
    // ties.
    const Case cases[] = {
        {2.5f, 0, 2.0f},
        {3.5f, 0, 4.0f},
        {-2.5f, 0, -2.0f},
        {2.6f, 0, 3.0f},
        {0.125f, 2, 0.12f},
        {0.375f, 2, 0.38f},
        {1.26f, 1, 1.3f},
        {-1.24f, 1, -1.2f},
        {1250.0f, -2, 1200.0f},
        {1350.0f, -2, 1400.0f},
        // More places than a float holds leave the value as it is; fewer than none leave nothing.
        {7.25f, 60, 7.25f},
        {123.0f, -60, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CustomMaths::Round(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
    // NaN is unequal even to itself, so it cannot go in the table.
    EXPECT_TRUE(std::isnan(CustomMaths::Round(std::numeric_limits<float>::quiet_NaN(), 2)));
}

TEST(CustomMaths, DisplayTimeShowsMinutesAndSeconds) {
    struct Case {
        float time;
        const char* text;
    };
    // Fractions are cut off, so the float just below 180 stays at 02:59. Minutes do not roll over
    // into hours, so 6000 s reads 100:00.
    const Case cases[] = {
        {125.0f, "02:05"},
        {0.0f, "00:00"},
        {0.5f, "00:00"},
        {59.99f, "00:59"},
        {60.0f, "01:00"},
        {3599.0f, "59:59"},
        {6000.0f, "100:00"},
        {std::nextafter(180.0f, 0.0f), "02:59"},
        {-5.0f, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(CustomMaths::DisplayTime(c.time), c.text) << c.time;
}

}  // namespace
