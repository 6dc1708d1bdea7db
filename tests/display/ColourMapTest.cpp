#include "display/ColourMap.h"

#include "SyntheticField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using display::CellBox;
using displaytest::steps;
using displaytest::SyntheticField;

TEST(ColourMap, ColourIndexOfAValue) {
    struct Case {
        double v, vmin, vmax;
        int colours, index;
    };
    const Case cases[] = {
        {300, 300, 12000, 100, 1},     // the minimum
        {12000, 300, 12000, 100, 100}, // the maximum
        {50, 0, 100, 100, 50},         // 49.5 + 1 = 50.5, to the even 50
        {25, 0, 100, 100, 26},         // 24.75 + 1 rounds up
        {0.5, 0, 1, 2, 2},             // 1.5 to the even 2
        {-5, -10, 0, 200, 100},        // 99.5 + 1 = 100.5, to the even 100
        {7, 7, 7, 100, 1},             // a constant function: every cell in colour 1
        {120, 0, 100, 100, 100},       // beyond the range: the last colour
        {-1, 0, 100, 100, 1},
        {100, 0, 100, 0, 1},     // no palette built yet: the table's first entry
        {100, 0, 100, 500, 200}, // a count beyond the table stays in it
        {std::numeric_limits<double>::quiet_NaN(), 0, 1, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::colourIndex(c.v, c.vmin, c.vmax, c.colours), c.index)
            << c.v << " on " << c.vmin << ".." << c.vmax << " with " << c.colours;
}

TEST(ColourMap, PaletteColoursArePacked) {
    display::PaletteRecord p;
    p.PaletteR[3] = 10, p.PaletteV[3] = 20, p.PaletteB[3] = 30;
    p.PaletteR[1] = 255;
    EXPECT_EQ(display::paletteColour(3, p), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(display::paletteColour(0, p), 255) << "brought within the table";
}

// Stations at x = 0, 1, 2, points at y = -2, -1, 0, 1, 2; the value is x + |y|.
struct StripFixture : ::testing::Test {
    SyntheticField s{3, steps(3), {-2, -1, 0, 1, 2}};
    display::ColourMapField field{s.cube, 1, 2, 3, 3, 5, -10, 10, -10, 10, 0, 4, 5, true};
    void SetUp() override {
        s.set(3, [](double x, double y) { return x + std::abs(y); });
    }
    std::vector<CellBox> strip(int i) const {
        std::vector<CellBox> boxes;
        display::stripBoxes(field, i, boxes);
        return boxes;
    }
};

TEST_F(StripFixture, EachCellTakesTheColourOfItsMean) {
    // With 5 colours over 0..4 the index is the mean + 1. Strip 1: cells j = 1..4 have means
    // 2, 1, 1, 2 (x 0..1, |y| 2..1, 1..0, 0..1, 1..2), indices 3, 2, 2, 3.
    const std::vector<CellBox> boxes = strip(1);
    ASSERT_EQ(boxes.size(), 3u) << "the two middle cells share a colour and abscissas: one box";
    const int colours[] = {3, 2, 3};
    const double spans[][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_EQ(boxes[k].colour, colours[k]);
        EXPECT_EQ(boxes[k].x1, 0);
        EXPECT_EQ(boxes[k].x2, 1);
        EXPECT_EQ(boxes[k].ylo, spans[k][0]);
        EXPECT_EQ(boxes[k].yhi, spans[k][1]);
    }
}

TEST_F(StripFixture, CellsLeavingTheWindowAreLeftOutWhole) {
    // The window ends at y = 0.5: the cells reaching y = 1 and 2 are not drawn, and the cell that
    // crosses x = 1.5 neither.
    field.yMax = 0.5;
    std::vector<CellBox> boxes = strip(1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().yhi, 0);
    field.xMax = 1.5;
    EXPECT_TRUE(strip(2).empty());
}

TEST_F(StripFixture, AFlameLeavesTheAxisCellWhiteWhenTheSectionIsEven) {
    struct Case {
        bool plasma;
        int points;
        bool coloured; // cell 2, from y = -1 to 0
    };
    // Four points: cell 2 is the middle one, left white by a flame; five points have no middle cell.
    const Case cases[] = {{false, 4, false}, {true, 4, true}, {false, 5, true}};
    for (const Case& c : cases) {
        field.torchePlasma = c.plasma;
        field.nbPointsProfil = c.points;
        bool coloured = false;
        for (const CellBox& b : strip(1))
            coloured = coloured || (b.ylo <= -0.5 && -0.5 <= b.yhi);
        EXPECT_EQ(coloured, c.coloured) << "plasma " << c.plasma << ", " << c.points << " points";
    }
}

TEST(ColourMap, ABoxSpansItsDiagonalAbscissasAndAllFourOrdinates) {
    // The section widens downstream: points at y = j at station 1 and 2 j at station 2.
    SyntheticField s(3, {0, 1}, {0, 1});
    s.cube(2, 2, 1) = 0, s.cube(2, 2, 2) = 2;
    s.cube(2, 1, 1) = 0.5;
    const display::ColourMapField field{s.cube, 1, 2, 3, 2, 2, -10, 10, -10, 10, 0, 1, 100, true};
    std::vector<CellBox> boxes;
    display::stripBoxes(field, 1, boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, 0);
    EXPECT_EQ(boxes[0].x2, 1);
    EXPECT_EQ(boxes[0].ylo, 0);
    EXPECT_EQ(boxes[0].yhi, 2);
}

TEST(ColourMap, LegendStrips) {
    struct Case {
        int colours, strip;
        bool shown;
        int index;
    };
    const Case cases[] = {
        {200, 1, true, 10}, {200, 20, true, 200}, {100, 7, true, 35}, {100, 20, true, 100},
        {30, 1, true, 2},   {30, 2, true, 3},     {30, 3, true, 4}, // 1.5 to 2, 4.5 to 4
        {2, 1, false, 0},   {2, 5, false, 0},     {2, 6, true, 1},    {2, 14, true, 1},
        {2, 15, true, 2},   {2, 20, true, 2},     {10, 1, false, 0}, // 0.5 to the even 0
        {10, 2, true, 1},   {0, 20, false, 0},
    };
    for (const Case& c : cases) {
        const display::LegendStrip s = display::legendStrip(c.strip, c.colours, 0, 1);
        EXPECT_EQ(s.shown, c.shown) << c.colours << " colours, strip " << c.strip;
        if (c.shown) {
            EXPECT_EQ(s.colour, c.index) << c.colours << " colours, strip " << c.strip;
        }
    }
    EXPECT_DOUBLE_EQ(display::legendStrip(20, 100, 300, 12300).value, 300 + 0.975 * 12000);
    EXPECT_DOUBLE_EQ(display::legendStrip(1, 100, 300, 12300).value, 300 + 0.025 * 12000);
}

// Labels hang from the tops of their strips: each strip of a legend tall enough for 20 lines keeps
// its label; a lower legend labels every n-th strip from the top, n strips holding a line, and
// none whose label would run out of its bottom.
TEST(ColourMap, LegendLabelsNeverCoverEachOther) {
    struct Case {
        const char* what;
        double strip, line; // heights, same units
        std::vector<int> labelled;
    };
    const auto all = [] {
        std::vector<int> k;
        for (int s = display::kLegendStrips; s >= 1; --s)
            k.push_back(s);
        return k;
    }();
    const Case cases[] = {
        {"a line per strip and to spare", 16.5, 14, all},
        {"a line that fills its strip exactly", 14, 14, all},
        {"two strips to a line", 7, 14, {20, 18, 16, 14, 12, 10, 8, 6, 4, 2}},
        {"a line a hair over two strips", 6.2, 14, {20, 17, 14, 11, 8, 5}},
        {"a line taller than the legend: the top label alone", 0.5, 14, {20}},
        {"no height to measure: the top label alone", 0, 14, {20}},
        {"a text without height: every label", 5, 0, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int every = display::legendLabelStep(c.strip, c.line);
        std::vector<int> labelled;
        for (int k = display::kLegendStrips; k >= 1; --k)
            if (display::legendStripLabelled(k, every)) labelled.push_back(k);
        EXPECT_EQ(labelled, c.labelled);
        // Each label ends above the next one's top and above the legend's bottom.
        if (c.strip > 0 && c.line > 0 && labelled.size() > 1)
            for (std::size_t i = 0; i < labelled.size(); ++i) {
                const double bottom = labelled[i] * c.strip - c.line;
                const double next = i + 1 < labelled.size() ? labelled[i + 1] * c.strip : 0;
                EXPECT_GE(bottom, next - 1e-9) << "strip " << labelled[i];
            }
    }
}

// A legend of its least width shows each label whole: the label column's right end (the number
// pattern's width right of the strips) and the widest label's left end lie inside it, a pixel or
// two off its edges; one of the two touches that clearance, so no narrower legend would do.
TEST(ColourMap, TheLeastLegendWidthShowsEveryLabelWhole) {
    struct Case {
        const char* what;
        double pattern, widest; // pixels
    };
    const Case cases[] = {
        {"temperatures, \" #####\", labels narrower than the pattern", 47, 33},
        {"labels as wide as the pattern", 40, 40},
        {"\"0.00\" with five-figure values: labels wider than the pattern", 24, 52},
        {"an empty pattern", 0, 30},
        {"nothing to show", 0, 0},
        {"a width that cannot be measured", std::nan(""), 30},
    };
    const double column =
        (display::kLegendStripRight + display::kLegendLabelGap) / display::kLegendUnitsAcross;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double W = display::legendLeastWidth(c.pattern, c.widest);
        ASSERT_TRUE(std::isfinite(W));
        const double w0 = std::isfinite(c.pattern) ? c.pattern : 0;
        const double right = column * W + w0, left = right - c.widest;
        EXPECT_LE(right, W - 2 + 1e-9);
        EXPECT_GE(left, 2 - 1e-9);
        EXPECT_TRUE(std::abs(right - (W - 2)) < 1e-9 || std::abs(left - 2) < 1e-9);
    }
}

} // namespace
