#include "display/PlotOutlines.h"

#include "SyntheticField.h"
#include "jet/NozzleProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using displaytest::steps;
using displaytest::SyntheticField;

TEST(PlotOutlines, WallAbscissasIn200Steps) {
    const std::vector<double> forwards = display::wallAbscissas(0, 0.02);
    EXPECT_EQ(forwards.front(), 0);
    EXPECT_GE(forwards.size(), 200u);
    EXPECT_LE(forwards.size(), 201u);
    EXPECT_LE(forwards.back(), 0.02);
    EXPECT_NEAR(forwards[100], 0.01, 1e-12);

    // A wall whose last abscissa lies before its first is drawn backwards.
    const std::vector<double> backwards = display::wallAbscissas(0.01, 0);
    EXPECT_EQ(backwards.front(), 0.01);
    EXPECT_GE(backwards.back(), 0);
    EXPECT_LT(backwards[1], backwards[0]);

    EXPECT_EQ(display::wallAbscissas(0.005, 0.005), std::vector<double>{0.005});
    EXPECT_TRUE(display::wallAbscissas(0, NAN).empty());
}

TEST(PlotOutlines, NozzleWallsOnBothSidesOfTheAxis) {
    // An inner wall on the axis and an outer wall converging to 1 cm, then straight to 5 cm.
    jet::GeometrieTuyereRecord g;
    g.HIN0 = 0, g.DecalageXInterne = 0, g.XENDInterne = 0.005, g.AInterne = g.BInterne = g.CInterne = 0;
    g.HEX0 = 0.01, g.DecalageXExterne = 0, g.XENDExterne = 0.05, g.XLAST = 0.02;
    g.AExterne = -0.2, g.BExterne = 5, g.CExterne = 0;
    const std::vector<display::PlotLine> walls = display::nozzleWalls(g);
    ASSERT_EQ(walls.size(), 4u);
    const double sides[] = {-1, 1, -1, 1};
    for (std::size_t w = 0; w < 4; ++w) {
        for (const display::PlotPoint& p : walls[w]) {
            const double r =
                w < 2 ? 0 : jet::ProfilTuyere(std::min(p.x, g.XLAST), g.HEX0, g.AExterne, g.BExterne, 0);
            EXPECT_DOUBLE_EQ(p.y, sides[w] * r) << "wall " << w << " at " << p.x;
        }
    }
    // Beyond the end of the convergent the outer wall is parallel to the axis.
    const display::PlotPoint last = walls[3].back();
    EXPECT_GT(last.x, 0.049);
    EXPECT_DOUBLE_EQ(last.y, jet::ProfilTuyere(g.XLAST, g.HEX0, g.AExterne, g.BExterne, 0));
    EXPECT_NE(walls[3][10].y, last.y);
}

// Stations at x = 0..3, points at y = j, so that a line's ordinate names its point.
std::set<int> gridPoints(int N, double xMax = 10) {
    std::vector<double> ys;
    for (int j = 1; j <= N; ++j)
        ys.push_back(j);
    SyntheticField s(2, steps(4), ys);
    std::set<int> points;
    for (const display::PlotLine& line : display::gridLines({s.cube, 1, 2, 4, N, 0, xMax, 0, 1000})) {
        EXPECT_GE(line.size(), 2u);
        for (const display::PlotPoint& p : line) {
            EXPECT_EQ(p.y, line.front().y) << "a line keeps its point";
            points.insert(static_cast<int>(p.y));
        }
    }
    return points;
}

TEST(PlotOutlines, EveryFifteenthLineFromEachEdge) {
    EXPECT_EQ(gridPoints(60), (std::set<int>{1, 16, 30, 45, 60}));
    EXPECT_EQ(gridPoints(61), (std::set<int>{1, 16, 31, 46, 61})) << "the middle 30.5 goes to the even 30";
}

TEST(PlotOutlines, GridLinesBreakWhereTheyLeaveTheWindow) {
    std::vector<double> ys;
    for (int j = 1; j <= 20; ++j)
        ys.push_back(j);
    SyntheticField s(2, steps(6), ys);
    // Stations 0..5; the window ends at x = 3.5: segments 0-1, 1-2 and 2-3 of each line stay.
    const auto lines = display::gridLines({s.cube, 1, 2, 6, 20, 0, 3.5, 0, 100});
    ASSERT_EQ(lines.size(), 2u); // points 1 and 20
    EXPECT_EQ(lines[0].size(), 4u);
    EXPECT_EQ(lines[0].back().x, 3);

    // A window starting at x = 1.5 and ending at 3.5 keeps segment 2-3 only.
    const auto middle = display::gridLines({s.cube, 1, 2, 6, 20, 1.5, 3.5, 0, 100});
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].front().x, 2);
    EXPECT_EQ(middle[0].back().x, 3);
}

} // namespace
