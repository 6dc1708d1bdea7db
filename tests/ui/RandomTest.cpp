#include "ui/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// The generator's published check sequence: seeded with state 42 on stream 54.
TEST(Random, GeneratorGivesItsPublishedSequence) {
    ui::Random random;
    random.seedState(42, 54);
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(random.next32(), expected);
}

// Golden first draws, in units of 2^-24, so that a stored powder regenerates the same everywhere.
TEST(Random, GoldenDrawsAfterResetAndAfterSeedOne) {
    ui::Random random;
    for (std::uint32_t units : {1818292u, 15216265u, 6823165u, 14684066u})
        EXPECT_EQ(random.draw(), static_cast<float>(units) * 0x1p-24f);
    random.seed(1.0);
    for (std::uint32_t units : {6231451u, 7798266u, 16204779u, 11693710u})
        EXPECT_EQ(random.draw(), static_cast<float>(units) * 0x1p-24f);
}

TEST(Random, SeedAloneDecidesTheSequence) {
    ui::Random a;
    ui::Random b;
    for (int i = 0; i < 37; ++i)
        b.draw();
    a.seed(2.0);
    b.seed(2.0);
    std::array<float, 8> first{};
    for (float& d : first) {
        d = a.draw();
        EXPECT_EQ(d, b.draw());
    }
    a.seed(1.0);
    bool differs = false;
    for (float d : first)
        differs = differs || a.draw() != d;
    EXPECT_TRUE(differs);
    a.reset();
    b.reset();
    EXPECT_EQ(a.draw(), b.draw());
}

TEST(Random, DrawsStayInUnitIntervalAndSpreadEvenly) {
    ui::Random random;
    random.seed(7.0);
    constexpr int kDraws = 100000;
    std::array<int, 10> deciles{};
    for (int i = 0; i < kDraws; ++i) {
        const float d = random.draw();
        ASSERT_GE(d, 0.0f);
        ASSERT_LT(d, 1.0f);
        ++deciles[static_cast<std::size_t>(d * 10.0f)];
    }
    // Each tenth holds 10 000 draws give or take about 95 (one standard deviation).
    for (int count : deciles)
        EXPECT_NEAR(count, kDraws / 10, 500);
}

} // namespace
