#include "jet/TableLookup.h"
#include "jet/SolverState.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    jet::Vortrun::splint(c.xa, c.ya, static_cast<int>(c.xa.size()) - 1, c.x, y, dy);
    EXPECT_DOUBLE_EQ(y, c.y);
    EXPECT_DOUBLE_EQ(dy, c.dy);
}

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
    EXPECT_THROW(jet::Vortrun::splint(two, two, 1, 0.5, y, dy), ui::OperationAbandoned); // one point
    EXPECT_THROW(jet::Vortrun::splint(two, two, 5, 0.5, y, dy),
                 ui::OperationAbandoned); // count beyond the rows
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST(TableLookup, AccessorFormReadsOnlyWhatTheBisectionProbes) {
    // 1000 points: the bisection needs about log2(1000) probes plus the two ends of the interval.
    int reads = 0;
    const auto xAt = [&reads](int k) {
        ++reads;
        return 2.0 * k;
    };
    const auto yAt = [](int k) { return 3.0 * k; };
    double y = 0.0;
    double dy = 0.0;
    jet::linearLookUp(xAt, yAt, 1000, 777.0, y, dy);
    EXPECT_DOUBLE_EQ(y, 1165.5);
    EXPECT_DOUBLE_EQ(dy, 1.5);
    EXPECT_LE(reads, 12);
}
