/*
 * Checks Random against pinned numbers, saved states and range limits. Each generator is given a
 * fixed seed or state, so a run draws the same values every time and the checks on extremes cannot
 * fail by chance. Draw collects raw output so that whole sequences can be compared. The last test
 * reseeds the generator shared by the process, which changes what later users of it draw.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/base/errors.h"

namespace engine {
namespace {

std::vector<uint32_t> Draw(Random& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.NextUInt());
    return values;
}

TEST(RandomTest, SeedFixesTheSequence) {
    Random random(42);
    EXPECT_EQ(Draw(random, 4), (std::vector<uint32_t>{4076870683u, 2922739962u, 1700172395u, 2620808347u}));
    Random negative(-7);
    EXPECT_EQ(Draw(negative, 2), (std::vector<uint32_t>{2253860592u, 3560950474u}));
    Random again(42);
    std::vector<int> ranges;
    for (int i = 0; i < 8; ++i)
        ranges.push_back(again.Range(0, 100));
    // These are draws scaled to the range, not remainders: the first draw for seed 42, 4076870683,
    // is about 0.949 of 2^32 and gives 94, where a remainder by 100 would give 83.
    EXPECT_EQ(ranges, (std::vector<int>{94, 68, 39, 61, 43, 41, 73, 58}));

    // By now this generator has made 8 draws, so reseeding must drop its position as well as set
    // the seed.
    again.InitState(42);
    Random fresh(42);
    EXPECT_EQ(Draw(again, 100), Draw(fresh, 100));
    EXPECT_NE(Draw(again, 4), Draw(negative, 4));
}

TEST(RandomTest, StateResumesTheSequence) {
    Random random(1234);
    Draw(random, 10);
    Random::State saved = random.state();
    std::vector<uint32_t> expected = Draw(random, 20);
    Random other(1);
    other.setState(saved);
    EXPECT_EQ(Draw(other, 20), expected);
    EXPECT_THROW(other.setState({}), ArgumentError);
}

TEST(RandomTest, IntegerRangeExcludesMax) {
    struct Case {
        int min, max, low, high;
    };
    // Reversed bounds still exclude the second argument, so 10, 0 gives 1 to 10. Equal bounds
    // return that one value, although it is also the excluded max.
    const Case cases[] = {{0, 6, 0, 5}, {-3, 3, -3, 2}, {10, 0, 1, 10},
                          {5, 6, 5, 5}, {7, 7, 7, 7},   {0, 0, 0, 0}};
    Random random(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.low) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.min << ".." << c.max;
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.min << ".." << c.max;
    }
    // The widest ranges wrap through unsigned arithmetic, never overflow.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_GT(random.Range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random random(7);
    // Both start outside what the loop can leave them at, so the first draw replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = random.Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float reversed = random.Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_LT(lowest, 1.001f);
    EXPECT_GT(highest, 1.999f);
    EXPECT_EQ(random.Range(5.0f, 5.0f), 5.0f);
    // value() reaches 1 when the next draw's low 23 bits are all set, and 0 when none are.
    Random edge(1);
    edge.setState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(edge.value(), 1.0f);
    edge.setState({0x80000000u, 0, 0, 0});
    EXPECT_EQ(edge.value(), 0.0f);
}

TEST(RandomTest, SharedIsOneProcessWideGenerator) {
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
    Random::Shared().InitState(5);
    Random same(5);
    EXPECT_EQ(Random::Shared().NextUInt(), same.NextUInt());
}

}  // namespace
}  // namespace engine
