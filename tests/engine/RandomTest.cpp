/*
 * Checks the random source by drawing from fixed seeds, so a failure repeats on the next run. It
 * covers repeatable sequences, the bounds of each kind of draw, and ranges that are empty or
 * reversed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/runtime/Random.h"

namespace {

TEST(RandomSource, TheSameSeedGivesTheSameSequence) {
    engine::RandomSource a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.NextU32());
        sb.push_back(b.NextU32());
        sc.push_back(c.NextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(RandomSource, IntegerRangeCoversEveryValueAndExcludesTheMaximum) {
    engine::RandomSource r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values are -2, -1, 0, 1 and 2. With 2000 draws, missing one of them by chance is
    // practically impossible.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(RandomSource, FloatDrawsStayInTheirRange) {
    engine::RandomSource r(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float w = r.Range(2.5f, 3.5f);
        ASSERT_GE(w, 2.5f);
        // The upper end is allowed for a float range, unlike Value() above, which must stay below
        // 1.
        ASSERT_LE(w, 3.5f);
        ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.0f);
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
    }
}

TEST(RandomSource, EmptyRangesGiveTheirMinimum) {
    engine::RandomSource r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A maximum below the minimum counts as empty and gives 5; the ends are not swapped.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.Range(2.0f, 1.0f), 2.0f);
}

}  // namespace
