/*
 * Checks the min/max helpers and the spline pair. spline and splint use 1-based tables: index 0 of
 * x, y and y2 is unused, and n counts points from index 1. spline replaces y2 with n + 1 second
 * derivatives, and splint evaluates the value and, when asked, the slope. An interval of zero
 * width reports a message through the scripted services and throws OperationAbandoned.
 */
#include "shell/MathHelpers.h"

#include "support/ScriptedServices.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(MathMinMax, TiesReturnTheFirstArgument) {
    // Signed zeros compare equal, so the sign shows which argument came back.
    EXPECT_FALSE(std::signbit(Mini(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(Mini(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(Maxi(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(Maxi(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(MiniD(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(MaxiD(-0.0, 0.0)));
    EXPECT_EQ(Mini(2, 2), 2);
    EXPECT_EQ(Maxi(2, 2), 2);
}

TEST(MathMinMax, MixedTypesCompareByValue) {
    EXPECT_EQ(Mini(3, 2.5), 2.5);
    EXPECT_EQ(Maxi(3, 2.5), 3.0);
    EXPECT_EQ(Mini(static_cast<std::int16_t>(7), 100000L), 7L);
    EXPECT_EQ(Maxi(-1, 0.5), 0.5);
    EXPECT_EQ(MiniI(3, -4), -4);
    EXPECT_EQ(MaxiI(3, -4), 3);
    EXPECT_EQ(MiniD(1.5, 2.5), 1.5);
    EXPECT_EQ(MaxiD(1.5, 2.5), 2.5);
}

TEST(MathMinMax, UnorderedDoublesGiveFirstForMiniDAndSecondForMaxiD) {
    // Every comparison with NaN is false, so MiniD keeps its first argument and MaxiD yields its
    // second: MiniD(NaN, 1) is NaN, but MaxiD(NaN, 1) is 1.
    EXPECT_TRUE(std::isnan(MiniD(kNaN, 1.0)));
    EXPECT_EQ(MiniD(1.0, kNaN), 1.0);
    EXPECT_EQ(MaxiD(kNaN, 1.0), 1.0);
    EXPECT_TRUE(std::isnan(MaxiD(1.0, kNaN)));
}

TEST(MathSpline, NaturalSplineThroughThreePoints) {
    const std::vector<double> x = {0, 0, 1, 2};
    const std::vector<double> y = {0, 0, 1, 0};
    std::vector<double> y2 = {7, 7}; // replaced whole
    // Boundary values of 1e30 ask for natural ends, with zero second derivative there. With unit
    // spacing the middle equation is (2/3)·y2[2] = (0 − 1) − (1 − 0), giving −3.
    spline(x, y, 3, 1e30, 1e30, y2);
    ASSERT_EQ(y2.size(), 4u);
    EXPECT_DOUBLE_EQ(y2[1], 0);
    EXPECT_DOUBLE_EQ(y2[2], -3);
    EXPECT_DOUBLE_EQ(y2[3], 0);

    const struct {
        double x, y, dy;
    } cases[] = {{1, 1, 0}, {0.5, 0.6875, 1.125}, {1.5, 0.6875, -1.125}, {0, 0, 1.5}, {2, 0, -1.5}};
    for (const auto& c : cases) {
        double value = 0, slope = 0;
        splint(x, y, y2, 3, c.x, value, &slope);
        EXPECT_DOUBLE_EQ(value, c.y) << c.x;
        EXPECT_DOUBLE_EQ(slope, c.dy) << c.x;
    }
}

TEST(MathSpline, ClampedSplineReproducesACubicAndExtrapolates) {
    std::vector<double> x(6), y(6);
    for (int i = 1; i <= 5; ++i) {
        x[i] = i - 1;
        y[i] = x[i] * x[i] * x[i];
    }
    std::vector<double> y2;
    // 0 and 48 are the exact slopes of x³ at 0 and 4, so the clamped spline is the cubic itself;
    // −1 and 5 lie outside the table and test extrapolation.
    spline(x, y, 5, 0.0, 48.0, y2);
    for (double at : {0.25, 1.5, 2.5, 3.9, -1.0, 5.0}) {
        double value = 0, slope = 0;
        splint(x, y, y2, 5, at, value, &slope);
        EXPECT_NEAR(value, at * at * at, 1e-9) << at;
        EXPECT_NEAR(slope, 3 * at * at, 1e-9) << at;
    }
    double value = 0;
    splint(x, y, y2, 5, 2.5, value); // the slope is optional
    EXPECT_NEAR(value, 15.625, 1e-12);
}

TEST(MathSpline, EqualAbscissasAbandonTheOperationWithTheMessage) {
    testsupport::ScriptedServices services;
    // Here x2 = x3 = 1, so 0.5, which lies below the table, falls into the zero-width first
    // interval.
    const std::vector<double> xa = {0, 1, 1, 2};
    const std::vector<double> ya = {0, 0, 1, 2};
    const std::vector<double> y2a(4, 0.0);
    double y = -1;
    EXPECT_THROW(splint(xa, ya, y2a, 3, 0.5, y), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "bad Xa input in splint");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
    EXPECT_EQ(services.endProgramCalls, 0);
    EXPECT_EQ(y, -1);

    // Away from the repeated abscissa the table still answers.
    splint(xa, ya, y2a, 3, 1.5, y);
    // 1.5 lies in [1, 2], where y2 is all zero, so the result is plain linear interpolation
    // between 1 and 2.
    EXPECT_DOUBLE_EQ(y, 1.5);

    const std::vector<double> single = {0, 1};
    // A single point leaves no interval at all.
    EXPECT_THROW(splint(single, single, single, 1, 0.5, y), ui::OperationAbandoned);
}
