#include <gtest/gtest.h>

#include <limits>

#include "game/economy/UITools.h"

namespace {

TEST(UITools, DecimalValuesShowAsManyPlacesAsTheyNeed) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {3.0f, "3"},     {2.5f, "2.5"},   {0.05f, "0.05"}, {0.1f, "0.1"},   {12.34f, "12.3"},
        {150.0f, "150"}, {0.0f, "0"},     {-4.0f, "-4"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(UITools::ConvertDecimalValue(c.value), c.text) << c.value;
}

}  // namespace
