#include "display/Interpole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using display::Interpole;

constexpr double kUntouched = -999.0;

// What a call leaves, indexed from 1 like the routine's arrays.
struct Result {
    std::int16_t code;
    std::vector<double> YI, WK;
    std::vector<int> IWK;
};

std::vector<double> indexedFromOne(const std::vector<double>& v) {
    std::vector<double> r{0.0};
    r.insert(r.end(), v.begin(), v.end());
    return r;
}

// One call with arrays indexed from 1 (entry 0 carries nothing) and work areas of the declared
// sizes.
struct Call {
    std::vector<double> X, Y, XI;
    int method = display::kLinearInterpolation;
    int NWK = -1;  // -1: 4M
    int NIWK = -1; // -1: M
    int N = -1;    // -1: the samples given
    int M = -1;    // -1: the points given

    Result run() const {
        const int n = N >= 0 ? N : static_cast<int>(X.size());
        const int m = M >= 0 ? M : static_cast<int>(XI.size());
        const int nwk = NWK >= 0 ? NWK : 4 * m;
        const int niwk = NIWK >= 0 ? NIWK : m;
        const std::vector<double> x = indexedFromOne(X), y = indexedFromOne(Y), xi = indexedFromOne(XI);
        Result r{0, std::vector<double>(xi.size(), kUntouched),
                 std::vector<double>(static_cast<std::size_t>(nwk) + 1, kUntouched),
                 std::vector<int>(static_cast<std::size_t>(niwk) + 1, -1)};
        r.code = Interpole(n, x, y, m, xi, r.YI, method, r.WK, nwk, r.IWK, niwk);
        return r;
    }
};

Call sampled(const std::vector<double>& X, const std::function<double(double)>& f,
             const std::vector<double>& XI, int method) {
    Call c;
    c.X = X;
    for (double x : X)
        c.Y.push_back(f(x));
    c.XI = XI;
    c.method = method;
    return c;
}

TEST(Interpole, ResultCodes) {
    const std::vector<double> X{0, 1, 2, 3, 4}, Y{0, 10, 20, 30, 40};
    const struct {
        const char* name;
        Call call;
        int code;
        bool interpolates;
    } cases[] = {
        {"no output point", {X, Y, {1.0}, 1, -1, -1, -1, 0}, 1, false},
        {"method 2", {X, Y, {1.0}, 2}, 6, false},
        {"method 1 with one sample", {X, Y, {0.0}, 1, -1, -1, 1}, 2, false},
        {"method 3 with three samples", {X, Y, {1.0}, 3, -1, -1, 3}, 2, false},
        {"method 3 with four samples", {X, Y, {1.0}, 3, -1, -1, 4}, 0, true},
        {"first point below the samples", {X, Y, {-0.1, 2.0}, 1}, 3, false},
        {"last point above the samples", {X, Y, {1.0, 4.1}, 1}, 3, false},
        {"linear work area too small", {X, Y, {1.0, 2.0}, 1, 1}, 3, false},
        {"cubic work area too small", {X, Y, {1.0, 2.0}, 3, 7}, 3, false},
        {"interval work area too small", {X, Y, {1.0, 2.0}, 1, -1, 1}, 3, false},
        {"samples out of order, work area too small", {{0, 2, 1, 3, 4}, Y, {1.0, 2.0}, 1, 1}, 4, false},
        {"points out of order, work area too small", {X, Y, {2.0, 1.0}, 1, 1}, 4, false},
        {"points out of order, work areas enough", {X, Y, {2.0, 1.0}, 1}, 0, true},
        {"last two samples at one abscissa", {{0, 1, 2, 4, 4}, Y, {0.0, 3.0, 4.0}, 1}, 0, true},
    };
    for (const auto& c : cases) {
        const Result r = c.call.run();
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.YI[1] != kUntouched, c.interpolates) << c.name;
    }
}

TEST(Interpole, LinearIsExactOnALineAndTakesTheIntervalThatReachesThePoint) {
    const auto line = [](double x) { return 3.0 * x - 2.0; };
    const std::vector<double> XI{0.0, 0.1, 0.3, 0.3, 0.5, 1.0, 3.9, 4.0};
    const Result r = sampled({0.0, 0.3, 0.35, 1.0, 2.5, 4.0}, line, XI, display::kLinearInterpolation).run();
    ASSERT_EQ(r.code, 0);
    for (std::size_t i = 1; i <= XI.size(); ++i)
        EXPECT_NEAR(r.YI[i], line(XI[i - 1]), 1e-12) << XI[i - 1];
    // A point on a sample closes the interval before it (fraction 1); the first sample opens the
    // first interval (fraction 0).
    EXPECT_EQ(r.IWK[1], 1);
    EXPECT_EQ(r.WK[1], 0.0);
    EXPECT_EQ(r.IWK[3], 1);
    EXPECT_EQ(r.WK[3], 1.0);
    EXPECT_EQ(r.IWK[8], 5);
    EXPECT_EQ(r.WK[8], 1.0);
}

TEST(Interpole, CubicIsExactOnACubic) {
    const auto cubic = [](double x) { return x * x * x - 2.0 * x * x + 0.5 * x + 1.0; };
    const std::vector<double> XI{-1.0, -0.9, -0.2, 0.0, 0.45, 1.2, 2.0, 2.7, 3.0};
    const Result many =
        sampled({-1.0, -0.5, 0.1, 0.4, 1.0, 1.7, 2.2, 3.0}, cubic, XI, display::kCubicInterpolation).run();
    ASSERT_EQ(many.code, 0);
    for (std::size_t i = 1; i <= XI.size(); ++i)
        EXPECT_NEAR(many.YI[i], cubic(XI[i - 1]), 1e-12) << XI[i - 1];
    // The Lagrange samples stay inside the table near its ends.
    EXPECT_EQ(many.IWK[1], 2);
    EXPECT_EQ(many.IWK[9], 6);

    const Result four = sampled({-1.0, 0.5, 2.0, 3.0}, cubic, XI, display::kCubicInterpolation).run();
    ASSERT_EQ(four.code, 0);
    for (std::size_t i = 1; i <= XI.size(); ++i) {
        EXPECT_NEAR(four.YI[i], cubic(XI[i - 1]), 1e-12) << XI[i - 1];
        EXPECT_EQ(four.IWK[i], 2);
    }
}

// Samples sharing an abscissa never divide by zero: a zero-length interval takes its left sample,
// and four Lagrange samples that are not distinct fall back on their own interval's line.
TEST(Interpole, SamplesAtOneAbscissaGiveFiniteValues) {
    const struct {
        const char* name;
        Call call;
        std::vector<double> expected;
    } cases[] = {
        {"linear, zero-length first interval", {{0, 0, 1}, {5, 7, 9}, {0.0, 0.5}, 1}, {5.0, 8.0}},
        {"linear, a point on two samples takes the interval before them",
         {{0, 1, 1}, {5, 7, 9}, {1.0}, 1},
         {7.0}},
        {"cubic, first two samples together",
         {{0, 0, 1, 2, 3}, {5, 7, 9, 11, 13}, {0.0, 0.5, 2.5}, 3},
         {5.0, 8.0, 12.0}},
        {"cubic, middle samples together",
         {{0, 1, 1, 2, 3}, {0, 10, 20, 30, 40}, {0.5, 1.0, 1.5}, 3},
         {5.0, 10.0, 25.0}},
    };
    for (const auto& c : cases) {
        const Result r = c.call.run();
        EXPECT_EQ(r.code, 0) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_DOUBLE_EQ(r.YI[i + 1], c.expected[i]) << c.name << " point " << i + 1;
    }
}

// Only the first and last points are checked against the samples: one beyond them in between
// (points out of order) takes the last interval instead of an interval the search never found.
TEST(Interpole, APointBeyondTheSamplesAmongUnorderedPointsTakesTheLastInterval) {
    const auto line = [](double x) { return 2.0 * x; };
    for (const int method : {display::kLinearInterpolation, display::kCubicInterpolation}) {
        const Result r = sampled({0, 1, 2, 3, 4}, line, {1.0, 6.0, 2.0}, method).run();
        EXPECT_EQ(r.code, 0) << method;
        EXPECT_DOUBLE_EQ(r.YI[2], 12.0) << method;
        EXPECT_EQ(r.IWK[2], method == display::kLinearInterpolation ? 4 : 3) << method;
        EXPECT_DOUBLE_EQ(r.YI[3], 4.0) << method;
    }
}

} // namespace
