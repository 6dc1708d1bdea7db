/*
 * Tests of the table lookups the solver relies on. splint interpolates linearly in a 1-based
 * table, returning the value and the slope of the interval it finds, and extrapolates past either
 * end along the end interval. A zero-width interval around x, a single point or a count beyond the
 * rows abandons the operation with one OK-only message. The accessor form linearLookUp reads only
 * the rows its bisection probes. bracketNear finds the same interval as bracketOf from any
 * starting row, and mixableRisingRow picks the rows that may be searched that way.
 */
#include "jet/TableLookup.h"
#include "jet/SolverState.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// One interpolation case: xa and ya are 1-based, and y and dy are the expected value and slope.
struct LookUpCase {
    const char* name;
    std::vector<double> xa; // element 0 unused
    std::vector<double> ya;
    double x;
    double y;
    double dy;
};

class SolverLookUp : public testing::TestWithParam<LookUpCase> {};

} // namespace

TEST_P(SolverLookUp, InterpolatesLinearlyWithTheSlopeOfTheIntervalFound) {
    const LookUpCase& c = GetParam();
    double y = 0.0;
    double dy = 0.0;
    // The point count is the vector size less one because element 0 is not a point: {0, 0, 1, 2}
    // holds three points, at 0, 1 and 2.
    jet::Vortrun::splint(c.xa, c.ya, static_cast<int>(c.xa.size()) - 1, c.x, y, dy);
    EXPECT_DOUBLE_EQ(y, c.y);
    EXPECT_DOUBLE_EQ(dy, c.dy);
}

// Worked cases. At x = 1.0 the interval [1, 2] is taken, so y = 10 and the slope is -10. Below the
// table, x = -1 follows the first interval: 0 + 10 × (-1) = -10. Above it, x = 3 follows the last
// interval: 10 - 10 × 2 = -10. The bisection case finds [6, 7] for x = 6.25: 36 + 13 × 0.25 =
// 39.25.
INSTANTIATE_TEST_SUITE_P(
    TableLookup, SolverLookUp,
    testing::Values(LookUpCase{"InsideTheFirstInterval", {0, 0, 1, 2}, {0, 0, 10, 0}, 0.5, 5.0, 10.0},
                    LookUpCase{"InsideTheLastInterval", {0, 0, 1, 2}, {0, 0, 10, 0}, 1.5, 5.0, -10.0},
                    // A point on a table abscissa belongs to the interval that starts there.
                    LookUpCase{"OnAnInnerAbscissa", {0, 0, 1, 2}, {0, 0, 10, 0}, 1.0, 10.0, -10.0},
                    LookUpCase{"BelowTheTable", {0, 0, 1, 2}, {0, 0, 10, 0}, -1.0, -10.0, 10.0},
                    LookUpCase{"AboveTheTable", {0, 0, 1, 2}, {0, 0, 10, 0}, 3.0, -10.0, -10.0},
                    LookUpCase{"OnTheLastAbscissa", {0, 0, 1, 2}, {0, 0, 10, 0}, 2.0, 0.0, -10.0},
                    // Equal abscissas away from x do no harm.
                    LookUpCase{"EqualAbscissasAwayFromX", {0, 0, 0, 1}, {0, 5, 7, 9}, 0.5, 8.0, 2.0},
                    LookUpCase{"BisectionOverEightIntervals",
                               {0, 1, 2, 3, 4, 5, 6, 7, 8},
                               {0, 1, 4, 9, 16, 25, 36, 49, 64},
                               6.25,
                               39.25,
                               13.0}),
    [](const testing::TestParamInfo<LookUpCase>& info) { return std::string(info.param.name); });

// Each x falls in a zero-width interval. With xa {0, 1, 1}, x = 2 extrapolates along the last
// interval [1, 1]. With {0, 0, 1}, x = -1 uses the first interval [0, 0]. With {5, 5, 5}, every
// interval is empty.
TEST(TableLookup, EqualAbscissasAroundXAbandonTheComputationNotTheProgram) {
    struct BadCase {
        std::vector<double> xa;
        double x;
    };
    const std::vector<double> ya{0, 1, 2, 3};
    for (const BadCase& c :
         {BadCase{{0, 0, 1, 1}, 2.0}, BadCase{{0, 0, 0, 1}, -1.0}, BadCase{{0, 5, 5, 5}, 5.0}}) {
        testsupport::ScriptedServices services;
        double y = 0.0;
        double dy = 0.0;
        EXPECT_THROW(jet::Vortrun::splint(c.xa, ya, 3, c.x, y, dy), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, "bad xa input in splint");
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
        EXPECT_EQ(services.endProgramCalls, 0);
    }
}

TEST(TableLookup, TablesThatCannotBeReadAreRefused) {
    testsupport::ScriptedServices services;
    double y = 0.0;
    double dy = 0.0;
    const std::vector<double> two{0, 1, 2};
    // The count 1 gives a single point with no interval. The count 5 exceeds the two rows the
    // vector holds. Each refusal posts its own message, hence two.
    EXPECT_THROW(jet::Vortrun::splint(two, two, 1, 0.5, y, dy), ui::OperationAbandoned); // one point
    EXPECT_THROW(jet::Vortrun::splint(two, two, 5, 0.5, y, dy),
                 ui::OperationAbandoned); // count beyond the rows
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST(TableLookup, AccessorFormReadsOnlyWhatTheBisectionProbes) {
    // 1000 points: the bisection needs about log2(1000) probes plus the two ends of the interval.
    int reads = 0;
    // The x accessor counts its calls. The y accessor is not counted, since only the probes of x
    // decide the interval.
    const auto xAt = [&reads](int k) {
        ++reads;
        return 2.0 * k;
    };
    const auto yAt = [](int k) { return 3.0 * k; };
    double y = 0.0;
    double dy = 0.0;
    // x = 777 lies between rows 388 and 389 (x 776 and 778, y 1164 and 1167), so y = 1164 + 1.5 ×
    // 1 = 1165.5 and the slope is 3 / 2 = 1.5.
    jet::linearLookUp(xAt, yAt, 1000, 777.0, y, dy);
    EXPECT_DOUBLE_EQ(y, 1165.5);
    EXPECT_DOUBLE_EQ(dy, 1.5);
    EXPECT_LE(reads, 12);
}

TEST(TableLookup, SearchFromAnyRowFindsTheBisectionsInterval) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> tables{
        {0, 300, 500, 700, 900, 1100, 1300, 1500, 1700, 1900},
        {0, -4, -1, 0, 0, 0, 2.5, 2.5, 9}, // plateaus, one of them at x = 0
        {0, 1, 2},                         // a single interval
        {0, 5, 5, 7},                      // equal abscissas at the first end
    };
    for (const auto& xa : tables) {
        const int n = static_cast<int>(xa.size()) - 1;
        const auto xAt = [&xa](int k) { return xa[k]; };
        // The probes include the infinities, NaN and values near the double limits, as well as
        // each row, its nearest neighbours either side and each interval's midpoint.
        std::vector<double> xs{-inf, inf, nan, -1e300, 1e300};
        for (int k = 1; k <= n; ++k) {
            xs.push_back(xa[k]); // on a row, and just either side of it
            xs.push_back(std::nextafter(xa[k], -inf));
            xs.push_back(std::nextafter(xa[k], inf));
            if (k < n) xs.push_back(0.5 * (xa[k] + xa[k + 1]));
        }
        for (const double x : xs) {
            // The plain bisection gives the reference interval that every starting row must
            // reproduce.
            const jet::Bracket expected = jet::bracketOf(xAt, n, x);
            // Rows out of range too: a hint is only where the search starts.
            for (int hint = -2; hint <= n + 2; ++hint) {
                const jet::Bracket b = jet::bracketNear(xAt, n, x, hint);
                EXPECT_EQ(b.klo, expected.klo) << "n " << n << " x " << x << " hint " << hint;
                EXPECT_EQ(b.khi, expected.khi) << "n " << n << " x " << x << " hint " << hint;
            }
        }
    }
}

// A row counts as rising only when its first n values never fall and are all finite. A fall beyond
// row n does not count, a row shorter than n is refused, and -max to 1 is refused while ±max/8 is
// accepted.
TEST(TableLookup, OnlyRowsThatNeverFallAndCannotOverflowAMixtureAreSearchedFromAHint) {
    const double big = std::numeric_limits<double>::max();
    struct RowCase {
        std::vector<double> row; // element 0 unused
        int n;
        bool rising;
    };
    const RowCase cases[] = {
        {{0, 1, 2, 3}, 3, true},
        {{0, 1, 1, 3}, 3, true},  // a plateau
        {{0, 1, 3, 2}, 3, false}, // falls at the end
        {{0, 2, 1, 3}, 3, false}, // falls at the start
        {{0, 1, 3, 2}, 2, true},  // the fall lies beyond the rows read
        {{0, 1, std::nan(""), 3}, 3, false},
        {{0, 1, 2, std::numeric_limits<double>::infinity()}, 3, false},
        {{0, -big, 0, 1}, 3, false},
        {{0, -big / 8, 0, big / 8}, 3, true},
        {{0, 1, 2}, 3, false}, // shorter than its count
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(jet::mixableRisingRow(c.row, c.n), c.rising) << c.row.size() << " rows, n " << c.n;
}
