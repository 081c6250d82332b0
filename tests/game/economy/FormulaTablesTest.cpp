/*
 * Checks the tables that FormulaTables returns against known sizes, end entries and step patterns.
 * Long tables are sampled at both ends and at the points where their step changes, then walked
 * pair by pair; the short lists are compared whole. Exact comparison is used where the expected
 * numbers are listed, and a tolerance where a difference of two entries is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>

#include "game/economy/FormulaTables.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Requires a strict rise, so two equal neighbours fail. A table with fewer than two entries passes
// unchecked, which is why the callers assert the size first.
void ExpectTableRising(std::span<const double> table) {
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1], table[i]) << "entry " << i;
}

TEST(FormulaTables, HpRisesFrom22To4230WithItsFixedPoints) {
    const std::span<const double> hp = FormulaTables::valuesHP();
    // ASSERT ends the test on a wrong size; first, last and indexing on a shorter span would be
    // undefined.
    ASSERT_EQ(hp.size(), 100u);
    EXPECT_THAT(hp.first(10), ElementsAre(22, 25, 28, 31, 34, 38, 41, 45, 49, 53));
    EXPECT_THAT(hp.last(3), ElementsAre(3910, 4070, 4230));
    EXPECT_EQ(hp[37], 210);
    EXPECT_EQ(hp[42], 396);
    EXPECT_EQ(hp[43], 396);
    // ExpectTableRising cannot serve here, since entries 42 and 43 are both 396.
    for (std::size_t i = 1; i < hp.size(); ++i) {
        if (i != 43) {
            EXPECT_LT(hp[i - 1], hp[i]) << "only entry 43 repeats the one before; entry " << i;
        }
    }
}

TEST(FormulaTables, CatchingSpeedClimbsByTwoThenSteeplyToAMillion) {
    const std::span<const double> speed = FormulaTables::valuesCatchingSpeed();
    ASSERT_EQ(speed.size(), 447u);
    // Entry 65 is 5 + 2 * 65 = 135; entry 66 then jumps to 140.625, where the even steps end.
    for (std::size_t i = 0; i < 66; ++i) EXPECT_EQ(speed[i], 5.0 + 2.0 * static_cast<double>(i)) << "entry " << i;
    EXPECT_THAT(speed.subspan(66, 5), ElementsAre(140.625, 147.5, 154.6875, 162.5, 170));
    EXPECT_THAT(speed.last(3), ElementsAre(982421.875, 996796.875, 1011296.875));
    ExpectTableRising(speed);
}

TEST(FormulaTables, CargoRisesFrom4To4350) {
    const std::span<const double> cargo = FormulaTables::valuesCargo();
    ASSERT_EQ(cargo.size(), 130u);
    EXPECT_THAT(cargo.first(10), ElementsAre(4, 6, 9, 12, 15, 18, 22, 26, 31, 35));
    EXPECT_THAT(cargo.last(3), ElementsAre(4130, 4240, 4350));
    ExpectTableRising(cargo);
}

TEST(FormulaTables, CatchingRadiusStepsByHalvesQuartersThenTenths) {
    const std::span<const double> radius = FormulaTables::valuesCatchingRadius();
    ASSERT_EQ(radius.size(), 180u);
    EXPECT_THAT(radius.first(12), ElementsAre(15.5, 16, 16.5, 17, 17.5, 18, 18.5, 19, 19.2, 19.5, 19.7, 20));
    EXPECT_EQ(radius[49], 29.5);
    EXPECT_THAT(radius.subspan(50, 2), ElementsAre(29.6, 29.7));
    EXPECT_EQ(radius.back(), 42.5);
    // Quarter steps kept to one decimal alternate between 0.2 and 0.3: 42 of them lead from 19 at
    // entry 7 to 29.5 at entry 49.
    for (std::size_t i = 8; i <= 49; ++i) {
        const double step = radius[i] - radius[i - 1];
        EXPECT_TRUE(step >= 0.2 - 1e-9 && step <= 0.3 + 1e-9) << "entry " << i << " steps by " << step;
    }
    // 0.1 has no exact binary form, so the differences need the tolerance.
    for (std::size_t i = 50; i < radius.size(); ++i) {
        EXPECT_NEAR(radius[i] - radius[i - 1], 0.1, 1e-9) << "entry " << i;
    }
}

TEST(FormulaTables, CostAndFarmTablesHoldTheirListedEntries) {
    EXPECT_THAT(FormulaTables::costCatchingTentacles(),
                ElementsAreArray({200.0,    1000.0,  2500.0,  8000.0,  22000.0, 68000.0, 140000.0, 200000.0,
                                  600000.0, 1.8e6,   5.4e6,   1.62e7,  4.86e7,  1.46e8,  4.37e8,   1.31e9,
                                  3.94e9,   1.18e10, 3.54e10, 1.06e11, 3.19e11, 9.57e11, 2.87e12,  8.61e12}));
    // 4.2e9 stands twice in a row, so this list does not rise strictly.
    EXPECT_THAT(FormulaTables::costGroupAttack(),
                ElementsAre(6000, 75000, 700000, 6e6, 5.5e7, 4.8e8, 4.2e9, 4.2e9, 5.04e10, 6.05e11, 7.26e12));
    EXPECT_THAT(FormulaTables::farmChipTier1Costs(), ElementsAre(20, 30, 50, 80, 120, 170, 250, 400, 550, 700, 1000));
    EXPECT_THAT(FormulaTables::farmChipTier1Income(), ElementsAre(0, 10, 15, 25, 35, 50, 70, 100, 150, 200, 250));
    EXPECT_THAT(FormulaTables::farmChipTier1Capacity(),
                ElementsAre(10, 40, 140, 240, 400, 600, 1000, 1500, 2000, 2500, 3000));
}

}  // namespace
