/*
 * Checks that integer ranges include the lower bound and leave out the upper one, and that a seed
 * fixes the sequence. The generator's state is shared, so tests that depend on the draws seed it
 * first.
 */
#include "engine/base/Random.h"

#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Random;

std::vector<int> Draws(int count, int minInclusive, int maxExclusive) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Range(minInclusive, maxExclusive));
    }
    return draws;
}

TEST(RandomTest, RangeCoversEveryValueBelowTheExclusiveBoundAndNoOther) {
    Random::InitState(5);
    // There are 19 possible values, 1 to 19, so 2000 draws leave practically no chance of missing
    // one, and the fixed seed makes the outcome repeatable.
    const std::vector<int> draws = Draws(2000, 1, 20);
    const std::set<int> seen(draws.begin(), draws.end());
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 19);
    EXPECT_EQ(seen.size(), 19u);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const std::vector<int> first = Draws(50, -1000, 1000);
    Random::InitState(42);
    EXPECT_EQ(Draws(50, -1000, 1000), first);
    Random::InitState(43);
    EXPECT_NE(Draws(50, -1000, 1000), first);
}

TEST(RandomTest, AnEmptyOrReversedRangeAnswersItsLowerBound) {
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(7, 3), 7);
}

} // namespace
