/*
 * Checks that random streams replay from their seed and keep to the requested bounds, for whole
 * numbers and floats. Streams are compared by drawing equal counts from each, since every draw
 * moves a stream on. The last test covers the static calls, which go to the current world's stream
 * and leave other worlds' streams alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using Engine::RandomStream;

// Advances the stream it is given by n values, so a second call on the same stream continues where
// the first ended.
std::vector<uint32_t> Draw(RandomStream& s, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(s.Next());
    return out;
}

TEST(RandomStream, EqualSeedsReplayAndNearSeedsDiffer) {
    RandomStream a(42), b(42), c(43);
    const auto first = Draw(a, 8);
    EXPECT_EQ(first, Draw(b, 8));
    EXPECT_NE(first, Draw(c, 8));
    // Seeding again restarts the sequence, although eight values were already drawn.
    a.Seed(42);
    EXPECT_EQ(Draw(a, 8), first);
}

TEST(RandomStream, WholeRangesStayInsideTheirBoundsAndReachBothEnds) {
    struct Case {
        int min, maxExclusive;
    } cases[] = {{0, 2}, {-3, 4}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    RandomStream s(7);
    for (const Case& k : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = s.Range(k.min, k.maxExclusive);
            ASSERT_GE(v, k.min);
            ASSERT_LT(v, k.maxExclusive);
            seen.insert(v);
        }
        // Bounds were asserted per draw, so a full count of distinct values means that both ends
        // came up. For -3 to 4 that is 7 values, from -3 to 3.
        EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t{k.maxExclusive} - k.min)) << k.min;
    }
    // The whole int range does not overflow.
    for (int i = 0; i < 100; ++i) s.Range(INT_MIN, INT_MAX);
}

TEST(RandomStream, EmptyRangesGiveTheirLowerEnd) {
    RandomStream s(1);
    EXPECT_EQ(s.Range(5, 5), 5);
    EXPECT_EQ(s.Range(5, -2), 5);
    EXPECT_EQ(s.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(s.Range(2.5f, -1.0f), 2.5f);
}

TEST(RandomStream, FloatRangesStayInsideTheirBounds) {
    RandomStream s(9);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = s.Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.11f);
    EXPECT_GT(high, 0.29f);
}

TEST(Random, StaticCallsDrawFromTheCurrentWorldsStream) {
    Engine::World older, newer;
    older.random().Seed(5);
    newer.random().Seed(5);
    RandomStream expected(5);
    // The world made last is the current one, which decides where the static calls below go.
    ASSERT_EQ(Engine::World::Current(), &newer);
    Engine::Random::InitState(11);  // the current world's stream only
    expected.Seed(11);
    EXPECT_EQ(Engine::Random::Range(0, 1000), expected.Range(0, 1000));
    // A fresh stream with seed 5 gives the value the older world must still have next.
    RandomStream untouched(5);
    EXPECT_EQ(older.random().Next(), untouched.Next());
}

}  // namespace
