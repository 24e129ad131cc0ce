/*
 * Checks the random numbers in two ways: exact sequences for known seeds, and the spread of many
 * draws within bounds. Each stream has a fixed seed, so even the statistical checks give the same
 * result on every run. Several tests also rely on how much of the sequence a call uses up, since
 * one extra or missing draw shifts everything after it. Random is the process-wide source and must
 * behave just like a RandomStream with the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/RandomStream.h"

namespace engine {
namespace {

// Mixes every kind of draw so a change in any of them shows up.
std::vector<double> Transcript(RandomStream& stream, int count) {
    // A double holds the int, float and 0-or-1 results exactly, so two transcripts can be compared
    // with plain equality.
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(stream.RangeInclusive(-10, 9));
        out.push_back(stream.Range(-2.5f, 7.0f));
        out.push_back(stream.Value());
        out.push_back(stream.Chance(0.3) ? 1 : 0);
    }
    return out;
}

TEST(RandomTest, GeneratorMatchesReferenceOutput) {
    // splitmix64-seeded xoshiro256**, worked out independently of this code; any change here changes
    // every recorded scenario transcript.
    struct Case {
        std::uint64_t seed;
        std::uint64_t first[4];
    };
    // Seed 0 is worth its own row: xoshiro can never leave an all-zero state, so the seeding step
    // must turn 0 into something else.
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull, 0x6aa594f1262d2d2cull}},
        {42, {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull, 0xecb8ad4703b360a1ull}},
    };
    for (const Case& c : cases) {
        RandomStream stream(c.seed);
        for (std::uint64_t expected : c.first) EXPECT_EQ(stream.NextU64(), expected) << "seed " << c.seed;
    }
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    RandomStream a(1234);
    RandomStream b(1234);
    EXPECT_EQ(Transcript(a, 200), Transcript(b, 200));

    RandomStream c(1235);
    // Transcript advances its stream, so a and b are no longer at the start and a fresh stream is
    // needed.
    RandomStream d(1234);
    EXPECT_NE(Transcript(c, 200), Transcript(d, 200));

    // Reseeding restarts the sequence.
    RandomStream e(99);
    const std::vector<double> first = Transcript(e, 50);
    e.Seed(99);
    EXPECT_EQ(Transcript(e, 50), first);
    EXPECT_EQ(e.CurrentSeed(), 99u);
}

TEST(RandomTest, GlobalSourceFollowsItsSeed) {
    Random::Seed(777);
    EXPECT_EQ(Random::CurrentSeed(), 777u);
    RandomStream reference(777);
    // Both sources make the same kinds of draw in the same order, so a call that used up a
    // different amount on one side would throw off the comparisons after it.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Random::RangeInclusive(0, 8), reference.RangeInclusive(0, 8));
        ASSERT_EQ(Random::Range(-1.0f, 1.0f), reference.Range(-1.0f, 1.0f));
        ASSERT_EQ(Random::Value(), reference.Value());
        ASSERT_EQ(Random::Chance(0.5), reference.Chance(0.5));
    }
}

TEST(RandomTest, RangeInclusiveHitsBothEndsUniformly) {
    struct Case {
        int a, b;
    };
    // Small ranges as the game draws them (1..3, a reversed pair, the -10..9 wander offsets).
    const Case cases[] = {{1, 3}, {3, 1}, {-10, 9}, {0, 1}};
    RandomStream stream(2024);
    for (const Case& c : cases) {
        const int low = std::min(c.a, c.b);
        const int high = std::max(c.a, c.b);
        const int width = high - low + 1;
        // Draws scale with the width so that each value expects 10000: for -10..9 the width is 20
        // and there are 200000 draws. The standard deviation of a count is below 100, so the 600
        // allowed either way is ample.
        const int draws = 10000 * width;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[stream.RangeInclusive(c.a, c.b)];
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(width)) << c.a << ".." << c.b;
        for (const auto& [value, count] : counts) {
            EXPECT_GE(value, low);
            EXPECT_LE(value, high);
            // Expected 10000 each; a fair source lands within a few percent.
            EXPECT_GT(count, 9400) << c.a << ".." << c.b << " value " << value;
            EXPECT_LT(count, 10600) << c.a << ".." << c.b << " value " << value;
        }
    }
}

TEST(RandomTest, RangeInclusiveDegenerateAndExtremeRanges) {
    RandomStream stream(5);
    for (int v : {0, -7, INT_MIN, INT_MAX}) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(stream.RangeInclusive(v, v), v);
    }

    struct Case {
        int a, b;
    };
    // These pairs touch the ends of int, where working out high + 1 or low - 1 in int would
    // overflow.
    const Case edges[] = {{INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 1}, {INT_MAX, INT_MAX - 1}};
    for (const Case& c : edges) {
        std::map<int, int> counts;
        for (int i = 0; i < 200; ++i) ++counts[stream.RangeInclusive(c.a, c.b)];
        EXPECT_EQ(counts.size(), 2u) << c.a << ".." << c.b;
        for (const auto& entry : counts) {
            EXPECT_GE(entry.first, std::min(c.a, c.b));
            EXPECT_LE(entry.first, std::max(c.a, c.b));
        }
    }

    // The whole int range: 2^32 values, so an overflowing width would collapse it to one value or a
    // narrow band. Each quarter of the range should get about a quarter of the draws.
    int quarters[4] = {};
    for (int i = 0; i < 40000; ++i) {
        // The draw is widened to long long so that subtracting INT_MIN cannot overflow. The
        // difference runs from 0 to 2^32 - 1, and shifting by 30 gives the quarter: -1 becomes
        // 2^31 - 1 and lands in 1, while 0 becomes 2^31 and lands in 2.
        const long long v = stream.RangeInclusive(INT_MIN, INT_MAX);
        ++quarters[(v - INT_MIN) >> 30];
    }
    for (int q : quarters) {
        EXPECT_GT(q, 9400);
        EXPECT_LT(q, 10600);
    }
}

TEST(RandomTest, FloatDrawsStayInRange) {
    struct Case {
        float a, b;
    };
    // The third pair is reversed. The fourth spans more than a float can express, so computing b -
    // a in float would give infinity. The last has ends far below 1, where a fixed rounding error
    // would show.
    const Case cases[] = {{0.0f, 1.0f}, {-3.0f, 5.0f}, {5.0f, -3.0f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}};
    RandomStream stream(11);
    for (const Case& c : cases) {
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        // The sum is a double because adding values near FLT_MAX would overflow a float.
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            const float v = stream.Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v)) << c.a << ".." << c.b;
            ASSERT_GE(v, low) << c.a << ".." << c.b;
            ASSERT_LE(v, high) << c.a << ".." << c.b;
            sum += v;
        }
        const double mid = (static_cast<double>(low) + high) / 2;
        const double width = static_cast<double>(high) - low;
        // The mean may be off by 2% of the width, for example 1 ± 0.16 for -3..5. That is about
        // ten times its standard deviation over 20000 draws.
        EXPECT_NEAR(sum / 20000, mid, width * 0.02) << c.a << ".." << c.b;
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(stream.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ValueCoversTheUnitInterval) {
    RandomStream stream(3);
    float lowest = 1;
    float highest = 0;
    int below = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        if (v < 0.5f) ++below;
    }
    // Of 100000 draws about 100 should fall in each outer thousandth, so both ends are certain to
    // be reached by a fair source.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_GT(below, 48500);
    EXPECT_LT(below, 51500);
}

TEST(RandomTest, ChanceFollowsProbability) {
    struct Case {
        double p;
        int minHits, maxHits;  // out of 10000
    };
    // Probabilities at or below 0 never hit and those at or above 1 always do, so out-of-range
    // values act like the nearest end. The other two rows allow 200 hits either side of 2500 and
    // 5000.
    const Case cases[] = {{0.0, 0, 0},         {-1.0, 0, 0},       {1.0, 10000, 10000},
                          {2.0, 10000, 10000}, {0.25, 2300, 2700}, {0.5, 4800, 5200}};
    RandomStream stream(8);
    for (const Case& c : cases) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) hits += stream.Chance(c.p) ? 1 : 0;
        EXPECT_GE(hits, c.minHits) << "p " << c.p;
        EXPECT_LE(hits, c.maxHits) << "p " << c.p;
    }

    // A certain or impossible chance still uses its draw, so what follows does not shift.
    RandomStream a(21);
    RandomStream b(21);
    // If a chance of 0.0 returned early without drawing, a would be one step behind b and the next
    // values would differ.
    a.Chance(0.0);
    b.Chance(0.7);
    EXPECT_EQ(a.NextU64(), b.NextU64());
}

}  // namespace
}  // namespace engine
