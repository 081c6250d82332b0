/*
 * Checks an in-place list shuffle that takes its draws from the engine's shared random source.
 * Each shuffle runs while an Engine built with a chosen seed is alive, so the seed alone fixes the
 * resulting order. The tests cover lists too short to shuffle, preservation of the elements, and
 * the exact sequence of draws, replayed on a separate RandomSource.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "game/core/InGameExtension.h"

namespace {

engine::EngineOptions Seeded(std::uint64_t seed) {
    engine::EngineOptions options;
    options.seed = seed;
    return options;
}

std::vector<int> Numbers(int count) {
    std::vector<int> list(static_cast<std::size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

// The list comes in by value, so the caller's copy stays untouched as a reference. A new engine
// per call restarts the draws from the seed.
std::vector<int> ShuffledWithSeed(std::uint64_t seed, std::vector<int> list) {
    engine::Engine engine(Seeded(seed));
    InGameExtension::ShuffleList(list);
    return list;
}

TEST(ShuffleList, ListsOfFewerThanTwoAreLeftAloneAndDrawNothing) {
    engine::Engine engine(Seeded(5));
    std::vector<std::string> none;
    std::vector<std::string> one{"only"};
    InGameExtension::ShuffleList(none);
    InGameExtension::ShuffleList(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    // A new source with seed 5 gives the same first number only if neither call above consumed a
    // draw.
    EXPECT_EQ(engine::Random::Source().NextU32(), engine::RandomSource(5).NextU32());
}

TEST(ShuffleList, KeepsEveryElementOnceForEverySize) {
    for (int count : {2, 3, 7, 50}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << count << " elements, seed " << seed);
            std::vector<int> list = Numbers(count);
            list.push_back(0);  // a repeated value must stay repeated
            const std::vector<int> shuffled = ShuffledWithSeed(seed, list);
            EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin(), list.end()));
        }
    }
}

TEST(ShuffleList, TheSameSeedGivesTheSameOrderDrawnFromTheEngineSource) {
    const std::vector<int> a = ShuffledWithSeed(42, Numbers(20));
    EXPECT_EQ(ShuffledWithSeed(42, Numbers(20)), a);

    // The draws are Range(0, n) for n from the count down to 2, each swapped with the last place.
    engine::RandomSource replay(42);
    std::vector<int> expected = Numbers(20);
    // The first pass swaps a place from 0 to 19 with place 19, and the last pass settles places 0
    // and 1.
    for (int n = 20; n >= 2; --n) std::swap(expected[replay.Range(0, n)], expected[n - 1]);
    EXPECT_EQ(a, expected);

    bool anyOtherOrder = false;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) anyOtherOrder |= ShuffledWithSeed(seed, Numbers(20)) != a;
    EXPECT_TRUE(anyOtherOrder) << "other seeds give other orders";
}

}  // namespace
