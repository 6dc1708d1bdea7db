/*
 * Tests the read-out that display::Trace_Profil_et_Divers fills for a plot position. It reports
 * the cell under the pointer, the label's caption and place, a cross or axial profile, the colour
 * column and, during a replay, the station's section as rings. The fixture builds the rig first,
 * so the rig's results are in place when each test changes the shared trace state through `e` and
 * calls the function. Each test then reads only the `out` record.
 */
#include "display/ReadOut.h"

#include "display/ColourMap.h"
#include "support/ResultsWindowRig.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ResultsWindowRig;
using Profile = display::ReadOut::Profile;

class ReadOutTest : public testing::Test {
  protected:
    ResultsWindowRig rig;
    // A reference to the global trace state the function reads, so a test's changes to `e` steer
    // the call directly.
    display::EtatTraceRecord& e = display::EtatTrace;
    display::ReadOut out;
    // Station abscissa and point ordinate of the rig's grid, so expectations can name nodes
    // instead of coordinates.
    static double x(int i) { return ResultsWindowRig::x(i); }
    static double y(int i, int k) { return ResultsWindowRig::y(i, k); }
    static constexpr int kT = ResultsWindowRig::kTemperature;
};

// One pointer position and the station and point expected for it. A point of 0 means the position
// lies outside every cell.
struct NodeCase {
    const char* name;
    double X, Y;
    int station, point;
};

class NodeUnder : public ReadOutTest, public testing::WithParamInterface<NodeCase> {};

// Label visibility follows the point alone. OnTheLastPoint still finds station 2 but hides the
// label because its point is 0.
TEST_P(NodeUnder, IsTheLowerCornerOfTheCellAndOutsideOnTheLastStationOrPoint) {
    const NodeCase& c = GetParam();
    // With y(2, k) = (k - 3.5) × 0.0025, the ordinate 0.001 lies between y(2, 3) = -0.00125 and
    // y(2, 4) = 0.00125, so most cases expect point 3.
    display::Trace_Profil_et_Divers(c.X, c.Y, out);
    EXPECT_EQ(out.station, c.station);
    EXPECT_EQ(out.point, c.point);
    EXPECT_EQ(out.labelVisible, c.point != 0);
}

// Station 2 runs from x 0.01 with ordinates (k - 3.5) × 0.0025.
INSTANTIATE_TEST_SUITE_P(
    Edges, NodeUnder,
    testing::Values(NodeCase{"InsideACell", 0.015, 0.001, 2, 3}, NodeCase{"OnAStation", 0.01, 0.001, 2, 3},
                    NodeCase{"OnAGridOrdinateTakesTheCellAbove", 0.015, ResultsWindowRig::y(2, 4), 2, 4},
                    NodeCase{"OnTheLastStation", 0.04, 0.0, 0, 0},
                    NodeCase{"BeforeTheFirstStation", -0.001, 0.0, 0, 0},
                    NodeCase{"OnTheLastPoint", 0.015, ResultsWindowRig::y(2, 6), 2, 0},
                    NodeCase{"BelowTheFirstPoint", 0.015, -0.01, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The label sits a tenth of the window height below YMinFenetre and half the window width left of
// XMaxFenetre. The caption carries the function's catalogue name, its formatted node value and its
// unit.
TEST_F(ReadOutTest, TheLabelNamesTheColourMapFunctionAndShowsTheNodeValueInItsFormatAndUnit) {
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    EXPECT_EQ(out.function, kT);
    EXPECT_EQ(out.caption, "JET:  TEMPERATURE = 2330. (K)");
    EXPECT_EQ(out.profileCaption, "TEMPERATURE");
    EXPECT_DOUBLE_EQ(out.labelTop, e.YMinFenetre - e.HauteurFenetre / 10.0);
    EXPECT_DOUBLE_EQ(out.labelLeft, e.XMaxFenetre - e.LargeurFenetre / 2.0);
}

// X 0.05 lies past the last station at 0.04, so no cell is found. The caption still names the
// function but its value reads unknown.
TEST_F(ReadOutTest, OutsideTheLabelReadsUnknownAndStaysHidden) {
    display::Trace_Profil_et_Divers(0.05, 0.0, out);
    EXPECT_EQ(out.caption, "JET:  TEMPERATURE =  unknown");
    EXPECT_FALSE(out.labelVisible);
}

// With no colour-map function, the first contour set supplies the function. Renaming the set's
// NomIso entry shows that the caption's name and "0.0" format come from the catalogue, not from
// the set.
TEST_F(ReadOutTest, InContourModeTheFirstSetsFunctionIsReadWithTheCataloguesTexts) {
    e.FonctionCouleur = 0;
    ASSERT_TRUE(display::createContourSet(ResultsWindowRig::kVelocity));
    // The set's own texts at the function's entry are not what the read-out shows.
    display::ContourSets.NomIso[ResultsWindowRig::kVelocity] = "a set's own name";
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    EXPECT_EQ(out.function, ResultsWindowRig::kVelocity);
    EXPECT_EQ(out.caption,
              "JET:  AXIAL VELOCITY = " + ui::Format(ResultsWindowRig::velocity(2, 3), "0.0") + " (m/s)");
}

// With neither a colour map nor a set, the function stays 0 and the caption is only "0".
TEST_F(ReadOutTest, WithoutColourMapOrSetTheLabelShowsEntryZeroAndNoProfile) {
    e.FonctionCouleur = 0;
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    EXPECT_EQ(out.function, 0);
    EXPECT_EQ(out.caption, "0");
    EXPECT_EQ(out.profile, Profile::None);
}

// The horizontal scale starts one range below the minimum and spans two ranges. With 1310 to 5360
// K the range is 4050, so left is -2740 and the values fill the right half. The negative height
// runs the ordinates from y(2, 6) down to y(2, 1).
TEST_F(ReadOutTest, CrossProfileSpansTheStationsSectionWithTheValuesInTheRightHalf) {
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    ASSERT_EQ(out.profile, Profile::Cross);
    const auto& c = display::FieldValues;
    const double range = c.MaxFonction[kT] - c.MinFonction[kT];
    EXPECT_DOUBLE_EQ(out.scale.left, c.MinFonction[kT] - range);
    EXPECT_DOUBLE_EQ(out.scale.width, 2.0 * range);
    EXPECT_DOUBLE_EQ(out.scale.top, y(2, 6));
    EXPECT_DOUBLE_EQ(out.scale.height, -(y(2, 6) - y(2, 1)));
    ASSERT_EQ(out.points.size(), 6u);
    EXPECT_EQ(out.points[0].x, ResultsWindowRig::temperature(2, 1));
    EXPECT_EQ(out.points[5].y, y(2, 6));
}

// Red components 1 to 3 make the three palette colours distinct. The first box spans station 2 to
// station 3 across and y(3, 1) to y(2, 2) vertically. The column's scale is ten cell widths wide.
TEST_F(ReadOutTest, TheColourColumnHoldsTheVisibleCellsOfTheStationWithTheMiddleOneTwice) {
    display::Palette.NbCouleurs = 3;
    for (int k = 1; k <= 3; ++k)
        display::Palette.PaletteR[k] = static_cast<std::int16_t>(k);
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    ASSERT_TRUE(out.column);
    // Cells 1..3, then 5 down to 3.
    ASSERT_EQ(out.boxes.size(), 6u);
    EXPECT_EQ(out.boxes[0].x1, x(2));
    EXPECT_EQ(out.boxes[0].x2, x(3));
    EXPECT_EQ(out.boxes[0].y1, y(3, 1));
    EXPECT_EQ(out.boxes[0].y2, y(2, 2));
    EXPECT_EQ(out.boxes[2].y1, out.boxes[5].y1);
    EXPECT_DOUBLE_EQ(out.columnScale.width, 10.0 * (x(3) - x(2)));
    // A zoom that cuts the station's outer cells leaves them out.
    e.YMaxFenetre = 0.002;
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    EXPECT_LT(out.boxes.size(), 6u);
}

// Leaving out cell 3 from both passes turns the six boxes of a plasma torch into four.
TEST_F(ReadOutTest, AFlameTorchLeavesTheMiddleCellOut) {
    display::ReadOutSources flame;
    flame.torchePlasma = false;
    display::Trace_Profil_et_Divers(0.015, 0.001, out, flame);
    // Cell 3 (6 points: 6 / 2) is skipped both times.
    EXPECT_EQ(out.boxes.size(), 4u);
}

// A frozen profile suppresses only the drawing. The cell lookup and label are unaffected.
TEST_F(ReadOutTest, AFrozenProfileDrawsNothingButTheLabelStillReads) {
    e.ProfilFige = true;
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    EXPECT_EQ(out.profile, Profile::None);
    EXPECT_TRUE(out.labelVisible);
}

// Pressure has equal minimum and maximum, so neither the cross nor the axial direction has a range
// to draw.
TEST_F(ReadOutTest, AConstantFunctionHasNoProfile) {
    e.FonctionCouleur = ResultsWindowRig::kPressure;
    for (bool direction : {true, false}) {
        e.ProfilSens = direction;
        display::Trace_Profil_et_Divers(0.015, 0.001, out);
        EXPECT_EQ(out.profile, Profile::None);
        EXPECT_TRUE(out.labelVisible);
    }
}

// The vertical scale runs from the maximum at the top down to the minimum. The horizontal scale
// runs from 0 to the last station's abscissa.
TEST_F(ReadOutTest, AxialProfileSpansTheFunctionsRangeNotZeroToTheRange) {
    e.ProfilSens = false;
    display::Trace_Profil_et_Divers(0.015, 0.001, out);
    ASSERT_EQ(out.profile, Profile::Axial);
    const auto& c = display::FieldValues;
    EXPECT_EQ(out.scale.top, c.MaxFonction[kT]);
    EXPECT_EQ(out.scale.top + out.scale.height, c.MinFonction[kT]);
    EXPECT_EQ(out.scale.left, 0.0);
    EXPECT_EQ(out.scale.width, x(5));
    EXPECT_EQ(out.penWidth, 2);
    // Every drawn value lies inside the picture's range.
    for (const auto& p : out.points) {
        EXPECT_GE(p.y, c.MinFonction[kT]);
        EXPECT_LE(p.y, c.MaxFonction[kT]);
    }
}

// X 0.05 is beyond the stations, yet the axial profile is still drawn. Ordinate 0.0005 lies
// between points 3 and 4 at every station, so each of stations 5 down to 1 gives its point-3
// temperature.
TEST_F(ReadOutTest, AxialProfileWalksUpstreamThroughTheCellsThatBracketTheOrdinate) {
    e.ProfilSens = false;
    display::Trace_Profil_et_Divers(0.05, 0.0005, out); // also outside the stations
    ASSERT_EQ(out.profile, Profile::Axial);
    ASSERT_EQ(out.points.size(), 5u);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(out.points[n].x, x(5 - n));
        EXPECT_EQ(out.points[n].y, ResultsWindowRig::temperature(5 - n, 3));
    }
}

// Stations 5 to 3 give points 0 to 2. Station 2 adds both point 3 and point 4, and station 1
// continues from point 4.
TEST_F(ReadOutTest, AxialProfileOnAGridOrdinateDrawsBothBracketingPointsAndGoesOnFromTheUpperOne) {
    e.ProfilSens = false;
    // y(2, 4) = 0.00125 lies between points 3 and 4 of the other stations and is exactly a grid
    // ordinate of station 2, where points 3 and 4 both bracket it.
    display::Trace_Profil_et_Divers(0.015, y(2, 4), out);
    ASSERT_EQ(out.points.size(), 6u);
    EXPECT_EQ(out.points[3].x, x(2));
    EXPECT_EQ(out.points[3].y, ResultsWindowRig::temperature(2, 3));
    EXPECT_EQ(out.points[4].y, ResultsWindowRig::temperature(2, 4));
    EXPECT_EQ(out.points[5].y, ResultsWindowRig::temperature(1, 4));
}

// Ordinate 0.02 lies above y(2, 6) = 0.00625, so the axial picture is set up but holds no points.
TEST_F(ReadOutTest, AxialProfileOutsideTheLastSectionClearsThePictureOnly) {
    e.ProfilSens = false;
    display::Trace_Profil_et_Divers(0.015, 0.02, out);
    EXPECT_EQ(out.profile, Profile::Axial);
    EXPECT_TRUE(out.points.empty());
}

} // namespace

namespace {

// Red components 10, 20 and 30 separate the three palette colours. Replay is the only source
// changed; the function is temperature and the profile is not frozen.
TEST_F(ReadOutTest, DuringAReplayOfAColourMapTheStationsSectionComesAsRingsFromTheOutsideIn) {
    display::Palette.NbCouleurs = 3;
    for (int k = 1; k <= 3; ++k)
        display::Palette.PaletteR[k] = static_cast<std::int16_t>(10 * k);
    display::ReadOutSources replay;
    replay.rejeuEnCours = true;
    for (bool direction : {true, false}) {
        e.ProfilSens = direction;
        display::Trace_Profil_et_Divers(0.015, 0.001, out, replay);
        ASSERT_TRUE(out.section) << direction;
        // Points 5 down to 3 of 6: the outer half of station 2, each ring out to the cell's upper
        // point. The cells' mean temperatures, 2835 to 2855 K, lie near 0.38 of the field's 1310 to
        // 5360 K: the middle colour of three.
        ASSERT_EQ(out.rings.size(), 3u);
        EXPECT_EQ(out.rings[0].radius, y(2, 6));
        EXPECT_EQ(out.rings[2].radius, y(2, 4));
        for (const auto& ring : out.rings)
            EXPECT_EQ(ring.colour, display::paletteColour(2));
    }

    // One condition that must suppress the section. Every field is set for each case, but
    // ProfilSens stays false from the direction loop above, so these run with the axial direction.
    struct Case {
        const char* name;
        bool replaying;
        int couleur;
        bool frozen;
        double X;
    };
    for (const Case& c :
         {Case{"no replay", false, kT, false, 0.015}, Case{"contour mode", true, 0, false, 0.015},
          Case{"frozen profile", true, kT, true, 0.015}, Case{"outside", true, kT, false, 0.05},
          Case{"constant function", true, ResultsWindowRig::kPressure, false, 0.015}}) {
        replay.rejeuEnCours = c.replaying;
        e.FonctionCouleur = static_cast<std::int16_t>(c.couleur);
        e.ProfilFige = c.frozen;
        // The X of 0.015 finds cell 3 of station 2, as above. The "outside" case uses 0.05, past
        // the last station.
        display::Trace_Profil_et_Divers(c.X, 0.001, out, replay);
        EXPECT_FALSE(out.section) << c.name;
        EXPECT_TRUE(out.rings.empty()) << c.name;
    }
}

} // namespace
