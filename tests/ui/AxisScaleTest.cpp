/*
 * Tests ExposantEntier, which gives the integer power of a base rounded up or down. It also tests
 * EchelleAxe, which turns a data range into axis ends, a minor step, a factor and an offset chosen
 * by a mode from 0 to 3. Both are checked against reference walks in this file: countedExponent
 * steps power by power, and echelleByAdditions moves the ends by repeated addition. On ordinary
 * ranges the results must agree within a billionth of a step. Other tests cover constant, huge,
 * infinite and NaN ranges, with a bound on processor time.
 */
#include "ui/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Thread processor time keeps the timing check from being stretched by other load on the machine.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

} // namespace

namespace {

// Counting power by power, as the exponent has always been defined.
int countedExponent(bool parExces, double base, double x) {
    // For x of at least 1, n is the smallest positive power with base^n >= x: 100 gives n = 2,
    // returned by excess, and one less, 1, by default.
    if (x >= 1) {
        int n = 1;
        while (std::pow(base, n) < x)
            ++n;
        return parExces ? n : n - 1;
    }
    // Below 1, n is the largest negative power with base^n <= x: 0.01 gives -2 by default and one
    // more, -1, by excess.
    int n = -1;
    while (std::pow(base, n) > x)
        --n;
    return parExces ? n + 1 : n;
}

} // namespace

TEST(MathExposantEntier, DocumentedValues) {
    const struct {
        double x;
        int byExcess;
        int byDefault;
    } cases[] = {
        {100, 2, 1}, {1, 1, 0},    {0.01, -1, -2},    {0.003, -2, -3},      {0.5, 0, -1},
        {47, 2, 1},  {46.7, 2, 1}, {1e300, 300, 299}, {1e-300, -299, -300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExposantEntier(true, 10, c.x), c.byExcess) << c.x;
        EXPECT_EQ(ExposantEntier(false, 10, c.x), c.byDefault) << c.x;
    }
}

TEST(MathExposantEntier, AgreesWithCountingAroundEveryPowerOfTen) {
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        // Each power and the doubles one step either side of it probe where floating-point
        // rounding could tip the exponent by one.
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, kInf), 2 * p, 5 * p, 9.99 * p}) {
            for (bool parExces : {true, false}) {
                EXPECT_EQ(ExposantEntier(parExces, 10, x), countedExponent(parExces, 10, x)) << x;
                EXPECT_EQ(ExposantEntier(parExces, 2, x), countedExponent(parExces, 2, x)) << x;
            }
        }
    }
}

TEST(MathExposantEntier, InvalidInputGivesZero) {
    for (double x : {0.0, -0.0, -5.0, kNaN, kInf, -kInf}) {
        EXPECT_EQ(ExposantEntier(true, 10, x), 0) << x;
        EXPECT_EQ(ExposantEntier(false, 10, x), 0) << x;
    }
    EXPECT_EQ(ExposantEntier(true, 1, 5), 0);
    EXPECT_EQ(ExposantEntier(true, kNaN, 5), 0);
}

namespace {

struct Axis {
    double bas, haut, pas, facteur, decalage;
};

// The offset starts at 123 so that a mode leaving it untouched shows in the result.
Axis echelle(double bas, double haut, int mode, double decalage = 123.0) {
    Axis a{bas, haut, 0, 0, decalage};
    EchelleAxe(a.bas, a.haut, a.pas, a.facteur, a.decalage, mode);
    return a;
}

// The graduation as it was always computed: every step by repeated addition.
Axis echelleByAdditions(double bas, double haut, int mode, double decalage = 123.0) {
    // A zero or inverted span is widened to one millionth, as the tests expect of EchelleAxe.
    if (haut - bas <= 1e-6) haut = bas + 1e-6;
    const double b0 = bas, h0 = haut;
    const double sB = bas < 0 ? -1 : 1, sH = haut < 0 ? -1 : 1;
    // Each nonzero end is pushed outward to a power of ten: for 0.3..47, bas becomes 0.1 and haut
    // 100.
    if (bas != 0) bas = sB * std::pow(10.0, countedExponent(bas < 0, 10, std::fabs(bas)));
    if (haut != 0) haut = sH * std::pow(10.0, countedExponent(haut > 0, 10, std::fabs(haut)));
    const double e = h0 - b0;
    // The minor step is ten to the span's exponent by excess less two, then halved or doubled to
    // keep 25 to 75 steps in the span: span 46.7 gives step 1.
    double pas = std::pow(10.0, countedExponent(true, 10, e) - 2);
    const double r = e / pas;
    if (r < 25)
        pas /= 2;
    else if (r > 75)
        pas *= 2;
    // A positive range whose rounded top exceeds twenty times its rounded bottom starts at zero;
    // mirrored, a negative range whose bottom is at most twenty times its top ends at zero.
    if (bas >= 0) {
        if (haut > 20 * bas) bas = 0;
    } else if (haut <= 0 && bas <= 20 * haut) {
        haut = 0;
    }
    const double s = pas * 10;
    // Both ends walk toward the data in major steps of ten minor steps, then go one step back so
    // they enclose it: for 0.3..47 that gives bas 0 and haut 50.
    while (bas <= b0)
        bas += s;
    bas -= s;
    while (haut >= h0)
        haut -= s;
    haut += s;
    if (mode == 0) decalage = 0;
    // Modes 1 and 3 tighten the bottom to the minor step and put in decalage its distance below
    // the next major mark: 0.3..47 keeps bas 0 with offset 10. Mode 0 zeroes the offset, and mode
    // 2 keeps the caller's.
    if (mode == 1 || mode == 3) {
        decalage = s;
        while (bas <= b0) {
            bas += pas;
            decalage -= pas;
        }
        bas -= pas;
        decalage += pas;
    }
    // Modes 2 and 3 tighten the top the same way: for 0.3..47, 50 walks down to 46 and back up to
    // 47.
    if (mode == 2 || mode == 3) {
        while (haut >= h0)
            haut -= pas;
        haut += pas;
    }
    return {bas, haut, pas, 10, decalage};
}

} // namespace

TEST(MathEchelleAxe, WorkedExampleInEveryMode) {
    const struct {
        int mode;
        double bas, haut, decalage;
    } cases[] = {
        {3, 0, 47, 10}, {0, 0, 50, 0}, {1, 0, 50, 10}, {2, 0, 47, 123}, // mode 2 leaves the offset alone
    };
    for (const auto& c : cases) {
        const Axis a = echelle(0.3, 47, c.mode);
        EXPECT_DOUBLE_EQ(a.bas, c.bas) << c.mode;
        EXPECT_DOUBLE_EQ(a.haut, c.haut) << c.mode;
        EXPECT_DOUBLE_EQ(a.pas, 1) << c.mode;
        EXPECT_EQ(a.facteur, 10) << c.mode;
        EXPECT_DOUBLE_EQ(a.decalage, c.decalage) << c.mode;
    }
}

// The rounded bottom, -10, is at most twenty times the top, -0.1, so the top becomes 0; the span
// of 2.9 holds 29 tenths, so the step is 0.1.
TEST(MathEchelleAxe, NegativeRangeSnapsItsTopToZero) {
    const Axis a = echelle(-3, -0.1, 0);
    EXPECT_DOUBLE_EQ(a.bas, -3);
    EXPECT_EQ(a.haut, 0);
    EXPECT_DOUBLE_EQ(a.pas, 0.1);
}

TEST(MathEchelleAxe, SameResultsAsTheStepByStepWalkForOrdinaryRanges) {
    const double ranges[][2] = {
        {0.3, 47},      {-3, -0.1},      {0.07, 0.93},  {-4.9, 5.3},       {2.7e-5, 1.13e-4},
        {300, 3500},    {0.001, 0.0123}, {-1200, 37},   {1, 1e4},          {-0.75, -0.002},
        {12.55, 13.71}, {0, 2400},       {-0.37, 12.2}, {273.15, 3273.15},
    };
    for (const auto& range : ranges) {
        for (int mode = 0; mode <= 3; ++mode) {
            const Axis got = echelle(range[0], range[1], mode);
            const Axis want = echelleByAdditions(range[0], range[1], mode);
            // The tolerance scales with the step, so it stays one billionth of a step at any
            // magnitude.
            const double tolerance = 1e-9 * want.pas;
            SCOPED_TRACE(testing::Message() << range[0] << ".." << range[1] << " mode " << mode);
            EXPECT_DOUBLE_EQ(got.pas, want.pas);
            EXPECT_NEAR(got.bas, want.bas, tolerance);
            EXPECT_NEAR(got.haut, want.haut, tolerance);
            EXPECT_NEAR(got.decalage, want.decalage, tolerance);
        }
    }
}

TEST(MathEchelleAxe, DataBoundsOnAGraduationAreTheAxisEnds) {
    // Rounding drift of a step-by-step walk used to push such an end one step further out.
    const struct {
        double bas, haut;
        int mode;
        double axisBas, axisHaut;
    } cases[] = {
        {-5, 5, 3, -5, 5},
        {12.5, 13.75, 3, 12.5, 13.75},
        {2.5e-5, 1.2e-4, 0, 2e-5, 1.2e-4},
    };
    for (const auto& c : cases) {
        const Axis a = echelle(c.bas, c.haut, c.mode);
        EXPECT_NEAR(a.bas, c.axisBas, 1e-9 * a.pas) << c.bas << ".." << c.haut;
        EXPECT_NEAR(a.haut, c.axisHaut, 1e-9 * a.pas) << c.bas << ".." << c.haut;
    }
}

// The span becomes one millionth, so the axis stays within two millionths of the value.
TEST(MathEchelleAxe, ConstantRangeIsWidenedByOneMillionth) {
    for (double v : {5.0, 0.0, -2.0}) {
        const Axis a = echelle(v, v, 3);
        EXPECT_LE(a.bas, v);
        EXPECT_GE(a.haut, v + 1e-6);
        EXPECT_LT(a.haut - a.bas, 2e-6);
        EXPECT_GT(a.pas, 0);
    }
}

TEST(MathEchelleAxe, NarrowRangesFarFromZeroFinishAtOnce) {
    // A constant temperature or pressure: billions of minor steps from the rounded power of ten.
    const double values[] = {3000.0, 111457.5, -111457.5, 1e12, -4.2e15, 1e300};
    // Measured on this thread's processor time, which other work on the machine does not stretch:
    // the axis takes microseconds, a walk through the minor steps minutes.
    const double start = threadCpuSeconds();
    for (double v : values) {
        for (int mode = 0; mode <= 3; ++mode) {
            const Axis a = echelle(v, v, mode);
            SCOPED_TRACE(testing::Message() << v << " mode " << mode);
            EXPECT_LE(a.bas, v);
            EXPECT_GT(a.haut, v);
            EXPECT_GT(a.pas, 0);
            // The minor step is a real step at this magnitude, and the axis spans a few of them.
            EXPECT_NE(a.bas + a.pas, a.bas);
            // At most 100 minor steps across the axis keeps it readable and bounds the work.
            EXPECT_LE((a.haut - a.bas) / a.pas, 100);
        }
    }
    // Ten seconds leaves a wide margin over the microseconds expected.
    EXPECT_LT(threadCpuSeconds() - start, 10.0);

    const Axis t = echelle(3000, 3000, 3);
    EXPECT_NEAR(t.bas, 3000, 1e-6);
    EXPECT_NEAR(t.haut, 3000.000001, 1e-6);
    const Axis big = echelle(1e12, 1e12, 0);
    EXPECT_GE(big.haut, 1e12 + 1e6); // widened by a millionth of the value
}

TEST(MathEchelleAxe, UnmeasurableRangesGiveAFiniteAxis) {
    const double cases[][2] = {{kNaN, 5}, {5, kNaN}, {-kInf, kInf}, {kNaN, kNaN}, {2, kInf}, {-1e308, 1e308}};
    for (const auto& c : cases) {
        const Axis a = echelle(c[0], c[1], 3);
        SCOPED_TRACE(testing::Message() << c[0] << ".." << c[1]);
        EXPECT_TRUE(std::isfinite(a.bas) && std::isfinite(a.haut) && std::isfinite(a.pas));
        EXPECT_LT(a.bas, a.haut);
        EXPECT_NE(a.bas + a.pas, a.bas);
        EXPECT_LE((a.haut - a.bas) / a.pas, 100);
    }
}
