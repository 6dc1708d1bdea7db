/*
 * Tests the results window's standalone helpers. They cover the function extremes derived from the
 * results cube, switching between mouse modes with their labels and pointers, press and move hit
 * tests against the plot window, rectangle zoom, and the angle and speed of an injector drag. Only
 * the first test reads the rig's globals. The rest each build a fresh EtatTraceRecord and pass it
 * in, so no state carries between them.
 */
#include "display/ResultsWindow.h"

#include "support/ResultsWindowRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ResultsWindowRig;

// Quantity 2 holds the point ordinates, so its minimum is the lowest ordinate of station 5.
// Pressure's equal extremes are what the read-out tests rely on for a constant function.
TEST(FieldValues, ExtremesOverThePopulatedCubeWithEntryZeroLeftAtZero) {
    ResultsWindowRig rig;
    const auto& c = display::FieldValues;
    EXPECT_EQ(c.NbFonctions, ResultsWindowRig::kFunctions);
    EXPECT_EQ(c.NbStations, ResultsWindowRig::kStations);
    EXPECT_EQ(c.NbPointsProfil, ResultsWindowRig::kPoints);
    EXPECT_EQ(c.MinFonction[0], 0.0);
    EXPECT_EQ(c.MaxFonction[0], 0.0);
    EXPECT_EQ(c.MinFonction[ResultsWindowRig::kTemperature], ResultsWindowRig::temperature(1, 1));
    EXPECT_EQ(c.MaxFonction[ResultsWindowRig::kTemperature], ResultsWindowRig::temperature(5, 6));
    EXPECT_EQ(c.MinFonction[2], ResultsWindowRig::y(5, 1));
    EXPECT_EQ(c.MinFonction[ResultsWindowRig::kPressure], c.MaxFonction[ResultsWindowRig::kPressure]);
}

// Three functions and no stations give four zero extremes, one for entry 0 and one for each
// function.
TEST(FieldValues, ACubeWithoutStationsLeavesTheExtremesAtZero) {
    jet::ChampResultats r;
    r.CubeResultats.redim(3, 0, 4);
    display::FieldValuesRecord c;
    display::deriveFieldValues(r, c);
    EXPECT_EQ(c.NbStations, 0);
    EXPECT_EQ(c.MinFonction, std::vector<double>(4, 0.0));
    EXPECT_EQ(c.MaxFonction, std::vector<double>(4, 0.0));
}

// VraiZoom switches the other three modes off, unfreezes the profile and takes both scale modes
// from 1 to 3. clearMouseModes then also clears the zoom.
TEST(MouseModes, ZoomTurnsTheOthersOffAndFreesTheProfile) {
    display::EtatTraceRecord e;
    e.ModeInjecteur = e.ModeValeurs = e.ModeSuivi = 1;
    e.ProfilFige = true;
    e.ModeEchelleX = e.ModeEchelleY = 1;
    display::VraiZoom(e);
    EXPECT_EQ(e.ModeZoom, 1);
    EXPECT_EQ(e.ModeInjecteur + e.ModeValeurs + e.ModeSuivi, 0);
    EXPECT_FALSE(e.ProfilFige);
    EXPECT_EQ(e.ModeEchelleX, 3);
    EXPECT_EQ(e.ModeEchelleY, 3);
    display::clearMouseModes(e);
    EXPECT_EQ(e.ModeZoom, 0);
}

// The mode flags to set, the label expected, and the pointer expected for source 1 with a previous
// pointer of 0.
struct ModeCase {
    const char* name;
    int zoom, values, injector, tracking;
    const char* label;
    int cursorSource1; // with the single particle as source
};

class ModeLabelAndPointer : public testing::TestWithParam<ModeCase> {};

// Tracking shows no label and keeps the same pointer as having no mode at all.
TEST_P(ModeLabelAndPointer, FollowTheModeOn) {
    const ModeCase& c = GetParam();
    display::EtatTraceRecord e;
    e.ModeZoom = c.zoom;
    e.ModeValeurs = c.values;
    e.ModeInjecteur = c.injector;
    e.ModeSuivi = c.tracking;
    EXPECT_EQ(display::modeLabel(e), c.label);
    EXPECT_EQ(display::cursorFor(e, 1, 0), c.cursorSource1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLabelAndPointer,
    testing::Values(ModeCase{"None", 0, 0, 0, 0, "", display::kCursorParticle},
                    ModeCase{"Zoom", 1, 0, 0, 0, " * Zoom * ", display::kCursorZoom},
                    ModeCase{"Values", 0, 1, 0, 0, "* Display Values *", display::kCursorPen},
                    ModeCase{"Injector", 0, 0, 1, 0, "* Injector *", display::kCursorPen},
                    ModeCase{"Tracking", 0, 0, 0, 1, "", display::kCursorParticle}),
    [](const auto& info) { return std::string(info.param.name); });

// Each known source gets its own pointer. Source 7 is unknown, so the previous pointer passed in,
// 2000, comes back.
TEST(MouseModes, WithoutAModeThePointerIsTheSourcesAndAnUnknownSourceKeepsTheLastOne) {
    const display::EtatTraceRecord e;
    EXPECT_EQ(display::cursorFor(e, 1, 0), 104);
    EXPECT_EQ(display::cursorFor(e, 2, 0), 107);
    EXPECT_EQ(display::cursorFor(e, 3, 0), 106);
    EXPECT_EQ(display::cursorFor(e, 4, 0), 108);
    EXPECT_EQ(display::cursorFor(e, 7, 2000), 2000);
}

// A press accepts the bounds themselves. A move shifts each bound by a small fraction of its own
// value. Lower bound -1 lets -1.0005 in, lower bound 2 still rejects 2.001 but accepts 2.003, and
// upper bound 1 rejects 0.9995.
TEST(PlotInside, PressesIncludeTheBoundsAndMovesNarrowThemByTheirOwnValues) {
    display::EtatTraceRecord e;
    e.XMinFenetre = -1.0;
    e.XMaxFenetre = 1.0;
    e.YMinFenetre = 2.0;
    e.YMaxFenetre = 4.0;
    EXPECT_TRUE(display::insideForPress(-1.0, 2.0, e));
    EXPECT_TRUE(display::insideForPress(1.0, 4.0, e));
    EXPECT_FALSE(display::insideForPress(1.0001, 3.0, e));
    // A negative lower bound moves outwards: -1.0005 is inside for a move, not for a press.
    EXPECT_TRUE(display::insideForMove(-1.0005, 3.0, e));
    EXPECT_FALSE(display::insideForPress(-1.0005, 3.0, e));
    // A positive lower bound moves inwards.
    EXPECT_FALSE(display::insideForMove(0.0, 2.001, e));
    EXPECT_TRUE(display::insideForMove(0.0, 2.003, e));
    EXPECT_FALSE(display::insideForMove(0.9995, 3.0, e));
}

// The domain's minimum fields hold the corner where the drag began, and the argument is the other
// corner. Both drag orders sort into the same window and ask for the scales to be recalculated.
TEST(Zoom, ARectangleDraggedEitherWayGivesTheSameWindow) {
    display::EtatTraceRecord a, b;
    a.XMinDomaine = 0.01;
    a.YMinDomaine = -0.002;
    ASSERT_TRUE(display::zoomToRectangle(0.03, 0.004, a));
    b.XMinDomaine = 0.03;
    b.YMinDomaine = 0.004;
    ASSERT_TRUE(display::zoomToRectangle(0.01, -0.002, b));
    for (const auto* e : {&a, &b}) {
        EXPECT_EQ(e->XMinFenetre, 0.01);
        EXPECT_EQ(e->XMaxFenetre, 0.03);
        EXPECT_EQ(e->YMinFenetre, -0.002);
        EXPECT_EQ(e->YMaxFenetre, 0.004);
        EXPECT_TRUE(e->RecalculerEchelles);
    }
}

// Each drag repeats the start's x, its y, or both, so the rectangle is degenerate. The call
// returns false and leaves the window, the zoom mode and the recalculation flag as they were.
TEST(Zoom, ARectangleWithoutWidthOrHeightIsIgnored) {
    for (const auto& [x, y] : {std::pair{0.01, 0.003}, std::pair{0.02, -0.002}, std::pair{0.01, -0.002}}) {
        display::EtatTraceRecord e;
        e.XMinFenetre = 0.0;
        e.XMaxFenetre = 0.04;
        e.ModeZoom = 1;
        e.XMinDomaine = 0.01;
        e.YMinDomaine = -0.002;
        EXPECT_FALSE(display::zoomToRectangle(x, y, e));
        EXPECT_EQ(e.XMinFenetre, 0.0);
        EXPECT_EQ(e.XMaxFenetre, 0.04);
        EXPECT_EQ(e.ModeZoom, 1);
        EXPECT_FALSE(e.RecalculerEchelles);
    }
}

struct DragCase {
    const char* name;
    double xEnd, yEnd;       // far end, the exit at (0.02, 0)
    double alphaLo, alphaHi; // expected range, degrees (equal bounds: that value exactly)
};

class InjectorAngle : public testing::TestWithParam<DragCase> {};

// The cases fit the angle of the vector from the far end to the exit, counted anticlockwise from
// +x. A far end straight below points up, giving 90, and one above gives 270.
TEST_P(InjectorAngle, PointsFromTheFarEndTowardsTheExit) {
    const DragCase& c = GetParam();
    display::EtatTraceRecord e;
    e.LargeurFenetre = 0.04;
    e.HauteurFenetre = 0.01;
    const double alpha = display::injectorDrag(0.02, 0.0, c.xEnd, c.yEnd, e).alpha;
    if (c.alphaLo == c.alphaHi) {
        EXPECT_EQ(alpha, c.alphaLo);
    } else {
        EXPECT_GT(alpha, c.alphaLo);
        EXPECT_LT(alpha, c.alphaHi);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, InjectorAngle,
                         testing::Values(DragCase{"StraightBelow", 0.02, -0.003, 90, 90},
                                         DragCase{"StraightAbove", 0.02, 0.003, 270, 270},
                                         DragCase{"LeftAndLower", 0.01, -0.003, 0, 90},
                                         DragCase{"LeftAndHigher", 0.01, 0.003, 270, 360},
                                         DragCase{"RightAndLower", 0.03, -0.003, 90, 180},
                                         DragCase{"RightAndHigher", 0.03, 0.003, 180, 270}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drag of half the window width gives 125 for widths from 0.1 down to 0.003, so the speed
// depends on the drag's length relative to LargeurFenetre.
TEST(InjectorVelocity, AHalfWidthDragGives125WhateverTheZoom) {
    for (double width : {0.1, 0.04, 0.003}) {
        display::EtatTraceRecord e;
        e.LargeurFenetre = width;
        e.HauteurFenetre = width / 3.0;
        EXPECT_NEAR(display::injectorDrag(0.5 * width, 0.0, 0.0, 0.0, e).velocity, 125.0, 1e-9) << width;
    }
}

} // namespace
