// What the coating view works out before it draws: the plot frame of the curves, the group under
// the mouse and the read-out's texts and impact picture.

#include "coating/CoatCurves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using coating::RegimeImpact;
using coating::RelireDepotRecord;

// Groups 1..3 over x: [1, 2], [2, 4], a gap, [5, 5].
RelireDepotRecord threeGroups() {
    // Each per-group array keeps index 0 unused, so group g sits at index g and the group numbers
    // start at 1.
    RelireDepotRecord e;
    e.NbGroupes = 3;
    e.MiniGroupeX = {0, 1, 2, 5};
    e.MaxiGroupeX = {0, 2, 4, 5};
    e.MoyenneGroupeX = {0, 1.5, 3, 5};
    e.MiniGroupeY = {0, 10, 20, 30};
    e.MaxiGroupeY = {0, 12, 26, 30};
    e.MoyenneGroupeY = {0, 0.34, 21, 30};
    // With these counts the mass sum over all groups is 10 × 0.34 + 10 × 21 + 1 × 30 = 243.4,
    // which the read-out shows as 243 %.
    e.EffectifGroupe = {0, 10, 10, 1};
    // MiniY and MaxiY span all groups and are what the frame must enclose vertically.
    e.MiniY = 10;
    e.MaxiY = 30;
    return e;
}

// At x = 2.0, which ends group 1 and starts group 2, group 1 wins; the gap at 4.5 and any x
// outside the groups give 0.
TEST(CoatCurves, TheGroupUnderTheMouseHasTheLowerNumberOnASharedBound) {
    const RelireDepotRecord e = threeGroups();
    const std::pair<double, int> cases[] = {
        {0.999, 0}, {1.0, 1}, {2.0, 1}, {2.001, 2}, {4.0, 2}, {4.5, 0}, {5.0, 3}, {5.001, 0},
    };
    for (const auto& [x, group] : cases)
        EXPECT_EQ(coating::groupUnderCursor(x, e), group) << x;
    // A record with no groups never finds one, so the answer is 0.
    EXPECT_EQ(coating::groupUnderCursor(1.0, RelireDepotRecord{}), 0);
}

// Each threshold belongs to the higher regime: 3.0 is already Depot and 57.0 already Splashing.
TEST(CoatCurves, TheImpactRegimeChangesAtThreeAndFiftySeven) {
    const std::pair<double, RegimeImpact> cases[] = {
        {0.0, RegimeImpact::Rebond},   {2.999, RegimeImpact::Rebond},   {3.0, RegimeImpact::Depot},
        {56.999, RegimeImpact::Depot}, {57.0, RegimeImpact::Splashing}, {1e6, RegimeImpact::Splashing},
    };
    for (const auto& [k, regime] : cases)
        EXPECT_EQ(coating::regimeImpact(k), regime) << k;
}

TEST(CoatCurves, MassReadOutGivesTheGroupsShareAndTheWholeInPercent) {
    RelireDepotRecord e = threeGroups();
    // 10 particles of 0.34 % make 3 %; the three groups 3.4 + 210 + 30.
    EXPECT_EQ(coating::ySumText(1, e), "YSum: 3%/243%");
    // Only columns 6 and 22 to 24 count as mass columns; the loop checks every column for that.
    for (int j = 1; j <= coating::kCoatingColumns; ++j)
        EXPECT_EQ(coating::isMassColumn(j), j == 6 || j == 22 || j == 23 || j == 24) << j;
}

TEST(CoatCurves, CountsAndStatisticsReadAsTheViewShowsThem) {
    // The two blanks after "N=" stay the same whatever the number of digits.
    EXPECT_EQ(coating::countText(1), "N=  1");
    EXPECT_EQ(coating::countText(153), "N=  153");
    // Statistics show three significant digits in exponent form, so 1234.5 reads 1.23E+3 and
    // -0.0125 reads -1.25E-2.
    EXPECT_EQ(coating::statisticText("mean=", 1234.5), "mean=1.23E+3");
    EXPECT_EQ(coating::statisticText("min: ", -0.0125), "min: -1.25E-2");
}

TEST(CoatCurves, TheFrameEnclosesTheGroupsWidensAConstantAndTrimsTheTitles) {
    RelireDepotRecord e = threeGroups();
    e.VariableX = 7;
    e.VariableY = 15;
    e.TitreColonne[7] = "  Radial Position             ";
    e.TitreColonne[15] = "K SOMMERFELD                  ";
    e.UniteColonne[7] = " (mm)";
    e.FormatColonne[7] = "##.00";
    e.FormatColonne[15] = "###0";
    display::CadreGrapheRecord c;
    coating::cadreStatDepot(e, c);
    // The X axis title is the trimmed column title followed by its unit.
    EXPECT_EQ(c.TitreAxeX, "Radial Position (mm)");
    EXPECT_EQ(c.TitreAxeY, "K SOMMERFELD");
    EXPECT_EQ(c.LegendeGraphe, "K SOMMERFELD");
    // The record's title loses its leading blanks in place, while trailing blanks stay.
    EXPECT_EQ(e.TitreColonne[7], "Radial Position               ");
    EXPECT_EQ(c.TitreGraphe, "##.00");
    EXPECT_EQ(c.FormatGradY, "###0");
    EXPECT_LE(c.XMini, 1.0);
    EXPECT_GE(c.XMaxi, 5.0);
    EXPECT_LE(c.YMini, 10.0);
    EXPECT_GE(c.YMaxi, 30.0);
    EXPECT_DOUBLE_EQ(c.EtendueX, c.XMaxi - c.XMini);
    EXPECT_DOUBLE_EQ(c.FacteurGradY, 10.0);
    // Rounding XMaxi up past 5 overshoots by less than one X step.
    EXPECT_LT(c.XMaxi - 5.0, c.PasGradX);
    // The view leaves a wider margin right of the frame, for the statistics frames.
    const auto v = coating::echelleVueDepot(c);
    // Stop here if there is no scale, so the checks below never read an empty result.
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->left, c.XMini - 0.15 * c.EtendueX, 1e-12);
    EXPECT_NEAR(v->left + v->width, c.XMaxi + 0.25 * c.EtendueX, 1e-12);
    EXPECT_NEAR(v->top, c.YMaxi + 0.1 * c.EtendueY, 1e-12);
    EXPECT_NEAR(v->top + v->height, c.YMini - 0.15 * c.EtendueY, 1e-12);

    // A single particle: both ranges are widened by 10 before rounding.
    RelireDepotRecord oneGroup;
    oneGroup.NbGroupes = 1;
    oneGroup.MiniGroupeX = oneGroup.MaxiGroupeX = {0, 7};
    oneGroup.MiniY = oneGroup.MaxiY = 2;
    oneGroup.VariableX = 7;
    oneGroup.VariableY = 15;
    // The same frame is reused, so every field checked below must be written again by this call.
    coating::cadreStatDepot(oneGroup, c);
    EXPECT_LE(c.XMini, 7.0);
    EXPECT_GE(c.XMaxi, 17.0);
    EXPECT_LE(c.YMini, 2.0);
    EXPECT_GE(c.YMaxi, 12.0);
    // The Y axis title is empty because this record sets no column titles.
    EXPECT_EQ(c.TitreAxeY, "");
}

} // namespace
