#include "random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

void expectUnitDraw(float u)
{
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    // Whole multiples of 2^-24: exact in single precision, so u * 6 + 1
    // never rounds up to 7.
    const float scaled = u * 0x1p24f;
    ASSERT_EQ(scaled, std::floor(scaled)) << u;
}

TEST(RandomGenerator, DrawsLieInTheUnitIntervalOnA24BitGrid)
{
    tk::Random& rng = tk::randomGenerator();
    int rolls[7] = {};
    for (int i = 0; i < 60000; ++i) {
        if (i % 7 == 0)
            rng.reseedFromClock();
        const float u = rng.next();
        expectUnitDraw(u);
        const int roll = int(std::floor(u * 6 + 1));
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 6);
        ++rolls[roll];
    }
    // Each face within a wide band of its share: catches a stuck or skewed
    // generator, not a fair one.
    for (int face = 1; face <= 6; ++face)
        EXPECT_NEAR(rolls[face], 10000, 1000) << "face " << face;
}

TEST(RandomGenerator, ReseedsUnderAStoppedClockStillGiveFreshDraws)
{
    tk::Random rng([] { return std::uint64_t(1234567); });
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) {
        rng.reseedFromClock();
        const float u = rng.next();
        expectUnitDraw(u);
        seen.insert(u);
    }
    // 1000 draws of 2^24 values: a handful of repeats at most.
    EXPECT_GE(seen.size(), 990u);
}

TEST(RandomGenerator, BackToBackReseedsWithoutADrawStillMoveOn)
{
    tk::Random a([] { return std::uint64_t(42); });
    tk::Random b([] { return std::uint64_t(42); });
    a.reseedFromClock();
    b.reseedFromClock();
    b.reseedFromClock();
    EXPECT_NE(a.next(), b.next());
}

TEST(RandomGenerator, TheNextDrawDependsOnTheClock)
{
    std::uint64_t now = 1000;
    tk::Random a([&now] { return now; });
    tk::Random b([] { return std::uint64_t(1000); });
    a.reseedFromClock();
    b.reseedFromClock();
    EXPECT_EQ(a.next(), b.next());  // same state, same clock: same draw

    now = 1001;  // one clock step apart
    a.reseedFromClock();
    b.reseedFromClock();
    EXPECT_NE(a.next(), b.next());
}

// Draws go on from one call of randomGenerator() to the next, and a generator
// put in its place serves until nullptr brings the same standard one back.
TEST(RandomGenerator, OneGeneratorServesEveryCallUntilReplaced)
{
    tk::Random fresh;
    tk::randomGenerator().next();
    EXPECT_NE(tk::randomGenerator().next(), fresh.next());  // the second draw, not a first one again

    tk::Random& standard = tk::randomGenerator();
    tk::Random installed([] { return std::uint64_t(7); });
    tk::setRandomGenerator(&installed);
    EXPECT_EQ(&tk::randomGenerator(), &installed);
    tk::setRandomGenerator(nullptr);
    EXPECT_EQ(&tk::randomGenerator(), &standard);
}

}  // namespace
