/*
 * Tests the numeric kernels of the heating model. These are a scaled approximation of erfc, the
 * evaporation-fraction table, the Knudsen-layer root for the evaporation flux (capped at
 * sonicFlux), the evaporation coefficient as a function of pressure ratio, and a tridiagonal
 * solver that refuses a zero pivot.
 */
#include "heating/Kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace heating;

TEST(PolyErfc, FollowsTheScaledComplementaryErrorFunction) {
    // PolyErfc(x) follows exp(x²)·erfc(x), so it is multiplied by exp(-x²) before being compared
    // with std::erfc.
    EXPECT_NEAR(PolyErfc(0.0), 1.0, 1e-5);
    // Its erfc is good to 2.5e-5.
    for (double x : {0.1, 0.5, 0.9129, 1.5, 3.0})
        EXPECT_NEAR(PolyErfc(x) * std::exp(-x * x), std::erfc(x), 2.5e-5) << x;
}

TEST(FractionEvaporation, InterpolatesItsTable) {
    struct Case {
        double x, fraction;
    };
    for (const Case& c :
         {Case{0.0, 0.0}, Case{0.05, 0.148}, Case{0.3, 0.5765}, Case{0.7, 0.8015}, Case{1.0, 0.816}})
        EXPECT_NEAR(FractionEvaporation(c.x), c.fraction, 1e-12) << c.x;
    // This argument reaches the same top value, 0.816, as 1.0 does.
    EXPECT_NEAR(FractionEvaporation(std::sqrt(2.0 / kVapourGamma) * sonicFlux()), 0.816, 1e-12);
}

TEST(RacineKnudsen, FindsNoFluxAtSaturationAndMoreFluxBelowIt) {
    EXPECT_NEAR(RacineKnudsen(1.0), 0.0, 1e-6);
    double previous = 0.0;
    for (double P : {0.9, 0.7, 0.5, 0.3, 0.2}) {
        const double m = RacineKnudsen(P);
        EXPECT_GT(m, previous) << P;
        EXPECT_LE(m, sonicFlux()) << P;
        previous = m;
    }
}

TEST(RacineKnudsen, StopsAtTheSonicFlux) {
    EXPECT_NEAR(RacineKnudsen(1e-3), sonicFlux(), 1e-12);
}

TEST(CoefEvaporation, VanishesBelowBoilingAndChokesFarAbove) {
    EXPECT_NEAR(SonicPressureRatio(), 0.108, 0.005);
    // At or below the ambient 101325 the coefficient is zero. At a ratio of 0.05, below the sonic
    // ratio of about 0.108, the flow is choked at 0.32554. A ratio of 0.5 gives a value between
    // zero and that.
    EXPECT_EQ(CoefEvaporation(5e4, 101325.0), 0.0);
    EXPECT_EQ(CoefEvaporation(101325.0, 101325.0), 0.0);
    EXPECT_NEAR(CoefEvaporation(101325.0 / 0.05, 101325.0), 0.32554, 1e-5);
    const double partial = CoefEvaporation(101325.0 / 0.5, 101325.0);
    EXPECT_GT(partial, 0.0);
    EXPECT_LT(partial, 0.32554);
}

TEST(ResoutTridiagChaleur, SolvesUncoupledAndCoupledRows) {
    std::vector<double> below{0, 0, 0}, diag{2, 4, 5}, above{0, 0, 0}, sm{2, 8, -5}, x;
    // With zero off-diagonals each x is sm/diag: 2/2 = 1, 8/4 = 2 and -5/5 = -1. The last argument
    // is the last row index.
    ASSERT_TRUE(ResoutTridiagChaleur(below, diag, above, sm, x, 2));
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], 2.0);
    EXPECT_DOUBLE_EQ(x[2], -1.0);
    // 2 x0 = x1 + 1, 3 x1 = x0 + x2 + 1, 2 x2 = x1 + 2.
    below = {0, 1, 1};
    diag = {2, 3, 2};
    above = {1, 1, 0};
    sm = {1, 1, 2};
    ASSERT_TRUE(ResoutTridiagChaleur(below, diag, above, sm, x, 2));
    EXPECT_NEAR(2 * x[0], x[1] + 1, 1e-12);
    EXPECT_NEAR(3 * x[1], x[0] + x[2] + 1, 1e-12);
    EXPECT_NEAR(2 * x[2], x[1] + 2, 1e-12);
}

TEST(ResoutTridiagChaleur, RefusesAVanishingPivot) {
    std::vector<double> below{0, 1}, diag{1, 1}, above{1, 0}, sm{1, 1}, x{7, 7};
    // Eliminating row 0 leaves the second pivot at 1 - 1·1/1 = 0. The solver returns false, and x
    // keeps its old values.
    EXPECT_FALSE(ResoutTridiagChaleur(below, diag, above, sm, x, 1));
    EXPECT_EQ(x[0], 7.0);
}
