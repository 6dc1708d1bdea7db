// The general plot frame's window scale and graduations.

#include "display/PlotFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// For x from 0 over 2e-3, the frame starts 15% of the extent to the left (-0.3e-3) and spans 130%
// of it (2.6e-3). For y, the top lies 10% of 2300 above 2300 (2530) and the height is -125% of
// 2300 (-2875). The height is negative so that ordinates grow upwards.
TEST(PlotFrameScale, MarginsAroundTheFrameAndRefusedScales) {
    const auto e = display::frameScale(0.0, 2e-3, 2300.0, 2300.0);
    ASSERT_TRUE(e.has_value());
    EXPECT_DOUBLE_EQ(e->left, -0.3e-3);
    EXPECT_DOUBLE_EQ(e->width, 2.6e-3);
    EXPECT_DOUBLE_EQ(e->top, 2530.0);
    EXPECT_DOUBLE_EQ(e->height, -2875.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Refused {
        double XMini, EtendueX, YMaxi, EtendueY;
    };
    // Zero extents, a huge top or extent, infinity, NaN and a subnormal extent each yield no
    // scale.
    for (const Refused& r :
         {Refused{0, 0, 1, 1}, Refused{0, 1, 1, 0}, Refused{0, 1, 1e39, 1}, Refused{0, 1, 1, 1e300},
          Refused{0, inf, 1, 1}, Refused{0, 1, nan, 1}, Refused{0, 1e-320, 1, 1}})
        EXPECT_FALSE(display::frameScale(r.XMini, r.EtendueX, r.YMaxi, r.EtendueY).has_value())
            << r.XMini << " " << r.EtendueX << " " << r.YMaxi << " " << r.EtendueY;
}

TEST(PlotFrameScale, Graduations) {
    EXPECT_EQ(display::graduations(0, 1, 0.25), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    // A step longer than the range still gives the mark at the start. A reversed range or a zero,
    // negative or NaN step gives none, and a billion steps are cut to kMaxGraduations.
    EXPECT_EQ(display::graduations(0, 1, 2).size(), 1u);
    EXPECT_TRUE(display::graduations(1, 0, 0.25).empty());
    EXPECT_TRUE(display::graduations(0, 1, 0).empty());
    EXPECT_TRUE(display::graduations(0, 1, -1).empty());
    EXPECT_TRUE(display::graduations(0, 1, std::nan("")).empty());
    EXPECT_EQ(display::graduations(0, 1e9, 1).size(), display::kMaxGraduations);
}
