/*
 * Tests the contour-line code on small synthetic fields. Each law of a stored set (arithmetic,
 * geometric or explicit) gives a list of levels, and endless laws are capped. For given levels, a
 * sweep over the grid cells cuts out the pieces, which are dropped when they leave the window.
 * Other tests cover where a piece meets the value line, each set's pen and the copy of the set
 * being drawn. The helpers oneSet, piecesOf and levelsOf build the record a call needs and collect
 * what it reports.
 */
#include "display/ContourLines.h"

#include "SyntheticField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using display::ContourPiece;
using displaytest::steps;
using displaytest::SyntheticField;

// Stored as an explicit level to check that levelsOf drops a value that is not a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One set, number 1, with the given law and levels.
display::ContourSetsRecord oneSet(std::int16_t law, double first, double last, double step,
                                  std::vector<double> values = {}) {
    display::ContourSetsRecord sets;
    // Sets are numbered from 1, so three entries leave index 1 valid; every entry gets the same
    // law and levels.
    const std::size_t n = 3;
    sets.NbIsos = 1;
    sets.FonctionIso.assign(n, 3);
    sets.NiveauDebut.assign(n, first);
    sets.NiveauFin.assign(n, last);
    sets.NiveauPas.assign(n, step);
    sets.LoiNiveaux.assign(n, law);
    // The count recorded is the number of values given, even when it exceeds what the loop below
    // can store.
    sets.NbValeursIso.assign(n, static_cast<std::int16_t>(values.size()));
    sets.ValeursIso.assign(n, {});
    // Values past kMaxIsoValues are dropped; the rest go into set 1's row from index 1.
    for (std::size_t k = 0; k < values.size() && k < display::kMaxIsoValues; ++k)
        sets.ValeursIso[1][k + 1] = values[k];
    return sets;
}

std::vector<ContourPiece> piecesOf(const display::ContourField& field, const std::vector<double>& levels) {
    std::vector<ContourPiece> out;
    // Pieces arrive through the callback and are kept in the order reported, which the sweep-order
    // test relies on.
    display::contourPieces(field, levels, [&out](const ContourPiece& p) { out.push_back(p); });
    return out;
}

std::vector<double> levelsOf(const display::ContourSetsRecord& sets) {
    // Levels are computed from the drawing copies of set 1 together with the sets record.
    return display::contourLevels(display::traceIsoCopies(1, sets), sets);
}

TEST(ContourLines, LevelsOfEachLaw) {
    struct Case {
        const char* name;
        display::ContourSetsRecord sets;
        std::vector<double> levels;
    };
    const Case cases[] = {
        {"arithmetic", oneSet(display::kArithmeticLevels, 0, 10, 2.5), {0, 2.5, 5, 7.5, 10}},
        {"arithmetic downwards", oneSet(display::kArithmeticLevels, 3, 1, -1), {3, 2, 1}},
        {"a step pointing away", oneSet(display::kArithmeticLevels, 0, 10, -1), {}},
        {"a step of 0", oneSet(display::kArithmeticLevels, 0, 10, 0), {}},
        {"geometric", oneSet(display::kGeometricLevels, 1, 100, 10), {1, 10, 100}},
        {"geometric from above its end", oneSet(display::kGeometricLevels, 200, 100, 10), {}},
        {"explicit, as stored", oneSet(display::kExplicitLevels, 0, 0, 0, {5, 1, 5, 3}), {5, 1, 5, 3}},
        {"explicit, none", oneSet(display::kExplicitLevels, 0, 10, 1), {}},
        {"a level that is not a number", oneSet(display::kExplicitLevels, 0, 0, 0, {1, kNaN, 2}), {1, 2}},
        {"an unknown law", oneSet(7, 0, 10, 1), {}},
    };
    // Explicit levels come back in stored order with duplicates kept; a step pointing away from
    // the last level, a zero step or an unknown law gives no level.
    for (const Case& c : cases)
        EXPECT_EQ(levelsOf(c.sets), c.levels) << c.name;

    // The running level: 0.1 added three times lands above 0.3, which is left out.
    EXPECT_EQ(levelsOf(oneSet(display::kArithmeticLevels, 0, 0.3, 0.1)).size(), 3u);
}

TEST(ContourLines, EndlessLawsStopAtTheEditorsLimits) {
    struct Case {
        const char* name;
        display::ContourSetsRecord sets;
        std::size_t count;
    };
    const Case cases[] = {
        {"a step too small for its range", oneSet(display::kArithmeticLevels, 0, 1, 1e-9), 75},
        {"a step lost against its level", oneSet(display::kArithmeticLevels, 1e20, 2e20, 1), 75},
        {"a ratio of 1", oneSet(display::kGeometricLevels, 1, 100, 1), 74},
        {"a first level of 0", oneSet(display::kGeometricLevels, 0, 100, 10), 74},
        {"a negative first level", oneSet(display::kGeometricLevels, -1, 100, 2), 74},
        {"a ratio below 1", oneSet(display::kGeometricLevels, 1, 100, 0.5), 74},
    };
    // Arithmetic laws stop at 75 levels and geometric ones at 74, whether the step vanishes, the
    // ratio is 1 or below, or the first level is 0 or less.
    for (const Case& c : cases)
        EXPECT_EQ(levelsOf(c.sets).size(), c.count) << c.name;

    // More explicit levels than a set holds, as a damaged file may claim.
    display::ContourSetsRecord sets = oneSet(display::kExplicitLevels, 0, 0, 0, std::vector<double>(25, 1));
    // A claimed count of 300 yields only the 25 values stored, and a negative count yields none.
    sets.NbValeursIso[1] = 300;
    EXPECT_EQ(levelsOf(sets).size(), 25u);
    sets.NbValeursIso[1] = -4;
    EXPECT_TRUE(levelsOf(sets).empty());
}

// v = x over stations x = 0..4 and points y = 0..3.
struct LinearField : ::testing::Test {
    SyntheticField s{3, steps(5), steps(4)};
    // Five stations by four points, with the window exactly the grid: 0..4 across and 0..3 up.
    display::ContourField field{s.cube, 1, 2, 3, 5, 4, 0, 4, 0, 3};
    void SetUp() override {
        s.set(3, [](double x, double) { return x; });
    }
    std::vector<ContourPiece> pieces(const std::vector<double>& levels) const {
        return piecesOf(field, levels);
    }
};

TEST_F(LinearField, OnVEqualXTheLinesStandAtTheirLevels) {
    const std::vector<ContourPiece> out = pieces({0.5, 2.25, 3.75});
    // Level 0.5 lies between stations 0 and 1 and crosses the three point intervals there, so it
    // gives three pieces; the three levels give nine.
    ASSERT_EQ(out.size(), 9u) << "three cells across for each level";
    for (std::size_t k = 0; k < out.size(); ++k) {
        const ContourPiece& p = out[k];
        EXPECT_DOUBLE_EQ(p.x1, p.level);
        EXPECT_DOUBLE_EQ(p.x2, p.level);
        EXPECT_EQ(p.y2 - p.y1, 1) << "from the cell's lower side to its upper side";
        EXPECT_TRUE(p.labelled);
    }
    // In sweep order: stations first, then points, then levels.
    EXPECT_EQ(out[0].level, 0.5);
    EXPECT_EQ(out[0].y1, 0);
    // The first three pieces are level 0.5 in the cells starting at y = 0, 1 and 2; the fourth
    // begins the next level.
    EXPECT_EQ(out[2].y1, 2);
    EXPECT_EQ(out[3].level, 2.25);
}

TEST_F(LinearField, ALevelOnANodeValueCrossesNoEdgeThere) {
    // Level 2 equals every node value at station x = 2, and a level equal to a node value does not
    // count as crossing that node's edges.
    EXPECT_TRUE(pieces({2}).empty());
    s.set(3, [](double, double) { return 1.5; });
    EXPECT_TRUE(pieces({1.5}).empty()) << "all four nodes at the level";
}

TEST_F(LinearField, APieceLeavingTheWindowByAHairIsLeftOut) {
    // The piece at x = 2.25 overshoots this window by 1e-12 and is dropped whole; at exactly 2.25
    // all three pieces stay.
    field.xMax = 2.25 - 1e-12;
    EXPECT_TRUE(pieces({2.25}).empty());
    field.xMax = 2.25;
    EXPECT_EQ(pieces({2.25}).size(), 3u);
    field.yMax = 2.5;
    EXPECT_EQ(pieces({2.25}).size(), 2u) << "the upper cell's piece reaches y = 3";
}

TEST(ContourLines, CellsCrossedOnOneSideOrOnAllFour) {
    // One cell: A = (0, 0), B = (0, 1), C = (1, 0), D = (1, 1).
    SyntheticField s(3, {0, 1}, {0, 1});
    // The window reaches past the cell on every side, so no piece is clipped.
    const display::ContourField field{s.cube, 1, 2, 3, 2, 2, -1, 2, -1, 2};
    const auto values = [&s](double a, double b, double c, double d) {
        s.cube(3, 1, 1) = a, s.cube(3, 1, 2) = b, s.cube(3, 2, 1) = c, s.cube(3, 2, 2) = d;
    };
    values(0.5, 1, 0, 0); // E4 alone crossed: A is on the level
    EXPECT_TRUE(piecesOf(field, {0.5}).empty());

    // A saddle: E3 to E4, then E1 to E2, neither labelled.
    values(1, 0, 0, 1);
    // The saddle's two pieces come out with the vertical one (E3 to E4) first, then the horizontal
    // one (E1 to E2).
    std::vector<ContourPiece> out = piecesOf(field, {0.5});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].x1, 0.5);
    EXPECT_EQ(out[0].y1, 0);
    EXPECT_EQ(out[0].x2, 0.5);
    EXPECT_EQ(out[0].y2, 1);
    EXPECT_EQ(out[1].x1, 0);
    EXPECT_EQ(out[1].y1, 0.5);
    EXPECT_EQ(out[1].x2, 1);
    EXPECT_EQ(out[1].y2, 0.5);
    EXPECT_FALSE(out[0].labelled || out[1].labelled);

    // Two crossed edges: the first end on E1, then E3, then E2, then E4.
    struct Case {
        double a, b, c, d;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 0, 0.5, 1, 0.5}, // E1 and E2
        {1, 0, 0, 0, 0, 0.5, 0.5, 0}, // E1 and E3
        {0, 1, 0, 0, 0, 0.5, 0.5, 1}, // E1 and E4
        {0, 0, 1, 0, 0.5, 0, 1, 0.5}, // E3 and E2
        {0, 0, 0, 1, 1, 0.5, 0.5, 1}, // E2 and E4
        {0, 0, 1, 1, 0.5, 0, 0.5, 1}, // E3 and E4
    };
    for (const Case& c : cases) {
        values(c.a, c.b, c.c, c.d);
        out = piecesOf(field, {0.5});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].x1, c.x1);
        EXPECT_EQ(out[0].y1, c.y1);
        EXPECT_EQ(out[0].x2, c.x2);
        EXPECT_EQ(out[0].y2, c.y2);
    }
}

TEST(ContourLines, AFieldWithoutCellsHasNoLine) {
    // A single station leaves no cell between stations, so no piece is drawn even though the
    // values cross the level along the points.
    SyntheticField s(3, {0}, {0, 1, 2});
    s.set(3, [](double, double y) { return y; });
    EXPECT_TRUE(piecesOf({s.cube, 1, 2, 3, 1, 3, -1, 1, -1, 3}, {0.5}).empty());
}

TEST(ContourLines, WhereAPieceMeetsTheValueLine) {
    // A vertical piece at x = 1 running from y = 0 to y = 2.
    const ContourPiece vertical{1, 0, 1, 2, 0, true};
    struct Case {
        const char* name;
        ContourPiece piece;
        double x1v, y1v, x2v, y2v;
        bool meets;
        double x, y;
    };
    const Case cases[] = {
        {"crossing", vertical, 0, 0, 2, 2, true, 1, 1},
        {"through the piece's end", vertical, 0, 2, 2, 2, true, 1, 2},
        {"value line ending short", vertical, 0, 0, 0.5, 0.5, false, 0, 0},
        {"past the piece's end", vertical, 0, 3, 2, 3, false, 0, 0},
        {"a vertical value line", vertical, 1, 0, 1, 2, false, 0, 0},
        {"parallel", {0, 0, 1, 1, 0, true}, 0, 1, 1, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No point is found when the value line stops short, passes beyond the piece's end, lies
        // along a vertical piece or is parallel to it.
        const auto at = display::labelPoint(c.piece, c.x1v, c.y1v, c.x2v, c.y2v);
        ASSERT_EQ(at.has_value(), c.meets) << c.name;
        if (!at) continue;
        EXPECT_DOUBLE_EQ(at->x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(at->y, c.y) << c.name;
    }
}

TEST(ContourLines, PenOfEachSet) {
    // Sets 1 to 7 each have a fixed pen colour.
    const long colours[] = {255, 65280, 16711680, 0, 65535, 16711935, 16776960};
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(display::couleur(s), colours[s - 1]) << s;
    // Any other value, including 0, 8, a negative one or a fraction, gives no pen.
    for (const double other : {0.0, 8.0, -1.0, 2.5})
        EXPECT_FALSE(display::couleur(other).has_value()) << other;
}

TEST(ContourLines, CopiesOfTheSetBeingDrawn) {
    display::ContourSetsRecord sets = oneSet(display::kGeometricLevels, 2, 50, 3);
    sets.FonctionIso[1] = 12;
    // The drawing record takes the set number and copies of set 1's quantity, first and last
    // levels and step.
    const display::TraceIsoRecord t = display::traceIsoCopies(1, sets);
    EXPECT_EQ(t.IsoTracee, 1);
    EXPECT_EQ(t.FonctionTracee, 12);
    EXPECT_EQ(t.NiveauDebutTrace, 2);
    EXPECT_EQ(t.NiveauFinTrace, 50);
    EXPECT_EQ(t.NiveauPasTrace, 3);
}

} // namespace
