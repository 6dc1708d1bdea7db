/*
 * Checks how the plasma-gun and burner setups fill the nozzle geometry, the stream velocities and
 * the chemistry flag, and how setup::nozzleView turns that geometry into a scaled picture. Every
 * test reads the records through the JetRig members and checks their fields directly. Each picture
 * test first runs one of the setups, may change one field, and then calls nozzleView. nozzleView
 * either returns scaled extents with a list of strokes, or an unscaled, empty view when the
 * profile has no drawable extent.
 */
#include "setup/Nozzle.h"

#include "support/JetRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using setup::NozzleView;

// Gives the tests direct access to the rig's nozzle, streams, config and segments records.
class Nozzle : public ::testing::Test, protected jetrig::JetRig {
  protected:
    // The diameter has to be set before setup::TuyerePlasma runs, because the setup reads it and
    // converts it from millimetres to a radius in metres (7 mm gives 0.0035 m).
    void plasmaGun(double diameterMm) {
        torchSettings.DiametreTuyere = diameterMm;
        setup::TuyerePlasma(v);
    }
    NozzleView view(bool torchePlasma) const { return setup::nozzleView(nozzle, torchePlasma); }
};

// The fields are filled with non-zero values first, so the zero checks show that the plasma setup
// overwrites them.
TEST_F(Nozzle, PlasmaGunIsAStraightInertExitOfTheNozzleDiameter) {
    config.ChimieInerte = jet::kFalse;
    streams.VitesseFlux4 = 12.0;
    streams.XOrigineVitesseExt = 0.1;
    streams.AVitesseExt = streams.BVitesseExt = streams.CVitesseExt = 3.0;
    nozzle.AInterne = nozzle.CExterne = 1.0;
    plasmaGun(7.0);

    EXPECT_EQ(nozzle.HEX0, 0.0035);
    EXPECT_EQ(nozzle.RayonInjecteur, 0.0035);
    EXPECT_EQ(nozzle.HIN0, 0.0);
    for (double end : {nozzle.XENDInterne, nozzle.XENDExterne, nozzle.XLAST, segments.AbscisseSegmentI[2],
                       segments.AbscisseSegmentE[2]})
        EXPECT_EQ(end, 0.0005);
    for (double zero :
         {nozzle.DecalageXInterne, nozzle.DecalageXExterne, nozzle.AInterne, nozzle.BInterne, nozzle.CInterne,
          nozzle.AExterne, nozzle.BExterne, nozzle.CExterne, streams.VitesseFlux4, streams.XOrigineVitesseExt,
          streams.AVitesseExt, streams.BVitesseExt, streams.CVitesseExt})
        EXPECT_EQ(zero, 0.0);
    EXPECT_EQ(config.ChimieInerte, jet::kTrue);
}

// DiametreTuyere is set to 9 mm so that the expected 1.5 mm radius can only come from the text
// "3". The injector radius is the exit radius over √2, which gives half the exit area.
TEST_F(Nozzle, BurnerTakesItsDiameterFromTheListTextAndLeavesTheOuterStream) {
    streams.VitesseFlux4 = 12.0;
    streams.AVitesseExt = 3.0;
    torchSettings.DiametreTuyere = 9.0;
    setup::TuyereFlamme("3", v);

    EXPECT_EQ(nozzle.HEX0, 0.0015);
    EXPECT_DOUBLE_EQ(nozzle.RayonInjecteur, 0.0015 * 0.70710678118654752);
    EXPECT_EQ(nozzle.XENDInterne, 0.005);
    EXPECT_EQ(nozzle.XENDExterne, 0.05);
    EXPECT_EQ(nozzle.XLAST, 0.05);
    EXPECT_EQ(segments.AbscisseSegmentI[2], 0.005);
    EXPECT_EQ(segments.AbscisseSegmentE[2], 0.05);
    EXPECT_EQ(config.ChimieInerte, jet::kFalse);
    EXPECT_EQ(streams.VitesseFlux4, 12.0);
    EXPECT_EQ(streams.AVitesseExt, 3.0);

    // Text that is not a diameter leaves the exit radius at zero.
    setup::TuyereFlamme("none", v);
    EXPECT_EQ(nozzle.HEX0, 0.0);
}

// name becomes the suffix of the test name, and nozzle prepares a fresh rig for each case.
struct ExtentCase {
    const char* name;
    std::function<void(jetrig::JetRig&)> nozzle;
    bool torchePlasma;
    double left, width, top, height; // m
};

class NozzleViewExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(NozzleViewExtent, ScaleOfThePicture) {
    const ExtentCase& c = GetParam();
    jetrig::JetRig rig;
    c.nozzle(rig);
    const NozzleView view = setup::nozzleView(rig.nozzle, c.torchePlasma);
    ASSERT_TRUE(view.scaled);
    // The extents are single precision.
    EXPECT_NEAR(view.left, c.left, std::fabs(c.left) * 1e-7);
    EXPECT_NEAR(view.width, c.width, c.width * 1e-7);
    EXPECT_NEAR(view.top, c.top, c.top * 1e-7);
    // The expected height is negative, so it is negated to keep the tolerance positive.
    EXPECT_NEAR(view.height, c.height, -c.height * 1e-7);
}

// Does the same as the fixture's plasmaGun, but on a rig passed in, for use in the case lambdas.
void plasma(jetrig::JetRig& rig, double diameterMm) {
    rig.torchSettings.DiametreTuyere = diameterMm;
    setup::TuyerePlasma(rig.v);
}

INSTANTIATE_TEST_SUITE_P(
    Nozzles, NozzleViewExtent,
    ::testing::Values(
        // A 7 mm gun: x from -0.5 mm to 10.5 mm, y within 8.8 mm of the axis.
        ExtentCase{"Plasma7mm", [](jetrig::JetRig& r) { plasma(r, 7.0); }, true, -0.0005, 0.011, 0.0088,
                   -0.0176},
        // The gun's view keeps its height: a 20 mm nozzle's walls lie outside it.
        ExtentCase{"Plasma20mm", [](jetrig::JetRig& r) { plasma(r, 20.0); }, true, -0.0005, 0.011, 0.0088,
                   -0.0176},
        // A negative inner offset starts the view further left.
        ExtentCase{"InnerOffsetLeftOfTheExit",
                   [](jetrig::JetRig& r) {
                       plasma(r, 7.0);
                       // Shifts the left edge by the same 2 mm, from −0.0005 to −0.0025.
                       r.nozzle.DecalageXInterne = -0.002;
                   },
                   true, -0.0025, 0.011, 0.0088, -0.0176},
        // 5 cm long, 3 mm high: the height grows to 5 cm.
        ExtentCase{"BurnerWiderThanHigh", [](jetrig::JetRig& r) { setup::TuyereFlamme("3", r.v); }, false,
                   -0.0025, 0.055, 0.0275, -0.055},
        // 5 cm long, 10 cm high: the width grows to 10 cm, centred.
        ExtentCase{"BurnerTallerThanWide", [](jetrig::JetRig& r) { setup::TuyereFlamme("100", r.v); }, false,
                   -0.03, 0.11, 0.055, -0.11}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

TEST_F(Nozzle, SevenMillimetreGunShowsItsWallsInjectorAndAxis) {
    plasmaGun(7.0);
    const NozzleView v7 = view(true);
    // The strokes come in a fixed order: the inner walls, the inner end, the outer walls, the
    // outer end, the injector, then the axis. The checks below index them by that position.
    ASSERT_EQ(v7.strokes.size(), 9u);
    const auto& s = v7.strokes;

    // Inner walls on the axis, then the end of the inner wall, all red.
    for (int i : {0, 1}) {
        EXPECT_EQ(s[i].lineColour, setup::kInnerWallColour);
        EXPECT_EQ(s[i].points.size(), 101u);
        for (const auto& p : s[i].points)
            EXPECT_EQ(p.y, 0.0);
    }
    EXPECT_TRUE(s[2].dashDotDot);
    // Outer walls: 0.5 mm long at -3.5 mm, then +3.5 mm, in blue; the dashed end in green.
    for (int i : {3, 4}) {
        EXPECT_EQ(s[i].lineColour, setup::kOuterWallColour);
        EXPECT_EQ(s[i].points.front().x, 0.0);
        EXPECT_EQ(s[i].points.back().x, 0.0005);
        for (const auto& p : s[i].points)
            EXPECT_EQ(p.y, i == 3 ? -0.0035 : 0.0035);
    }
    EXPECT_EQ(s[5].lineColour, setup::kOuterWallEndColour);
    EXPECT_EQ(s[5].points.front().y, 0.0035);
    EXPECT_EQ(s[5].points.back().y, -0.0035);
    // The injector from -0.5 mm to the exit at the plasma radius, its upper start in black.
    for (int i : {6, 7}) {
        const double y = i == 6 ? 0.0035 : -0.0035;
        EXPECT_EQ(s[i].points.front().x, -0.0005);
        EXPECT_EQ(s[i].points.front().y, y);
        EXPECT_EQ(s[i].points.back().x, 0.0);
        EXPECT_EQ(s[i].points.back().y, y);
        EXPECT_EQ(s[i].lineColour, setup::kOuterWallColour);
    }
    // Only the upper injector stroke is checked for its point colour.
    EXPECT_EQ(s[6].pointColour, setup::kInjectorStartColour);
    // The axis, dashed, from far left to twice the width.
    EXPECT_TRUE(s[8].dashDotDot);
    EXPECT_EQ(s[8].lineColour, setup::kAxisColour);
    EXPECT_EQ(s[8].points.front().x, -100.0);
    EXPECT_NEAR(s[8].points.back().x, 0.02, 1e-9);
}

// The outer wall rises with slope AExterne up to XLAST and stays flat after that, up to the outer
// end at 0.05 m.
TEST_F(Nozzle, OuterWallIsFlatBeyondTheConvergent) {
    setup::TuyereFlamme("3", v);
    nozzle.AExterne = 0.1;
    nozzle.XLAST = 0.02;
    const NozzleView burner = view(false);
    ASSERT_TRUE(burner.scaled);
    const auto& upper = burner.strokes[4].points;
    ASSERT_EQ(upper.size(), 101u);
    EXPECT_EQ(upper.back().x, 0.05);
    // 0.0015 + 0.1 × 0.02 = 0.0035 m, the wall height at XLAST.
    const double flat = 0.0015 + 0.1 * 0.02;
    for (const auto& p : upper) {
        if (p.x >= 0.02)
            EXPECT_DOUBLE_EQ(p.y, flat) << p.x;
        else
            EXPECT_LT(p.y, flat) << p.x;
    }
}

TEST_F(Nozzle, ProfileWithoutExtentLeavesThePictureBlank) {
    const std::function<void(jet::GeometrieTuyereRecord&)> cases[] = {
        [](auto& g) { g.DecalageXExterne = g.XENDExterne; },
        [](auto& g) { g.DecalageXInterne = g.XENDInterne; },
        [](auto& g) { g.AExterne = 1e300; }, // the outer wall's height overflows single precision
    };
    // plasmaGun runs again in each iteration, so every change starts from the same 7 mm geometry.
    for (const auto& change : cases) {
        plasmaGun(7.0);
        change(nozzle);
        const NozzleView blank = view(false);
        EXPECT_FALSE(blank.scaled);
        EXPECT_TRUE(blank.strokes.empty());
    }
}

// A height too large for a float stops the drawing at the first such point, yet the view stays
// scaled.
TEST_F(Nozzle, WallBeyondSinglePrecisionEndsTheDrawingThere) {
    plasmaGun(7.0);
    nozzle.AInterne = 1e300;
    const NozzleView partial = view(true);
    ASSERT_TRUE(partial.scaled);
    // Only the first point of the lower inner wall, at the origin, is drawn.
    ASSERT_EQ(partial.strokes.size(), 1u);
    ASSERT_EQ(partial.strokes[0].points.size(), 1u);
    EXPECT_EQ(partial.strokes[0].points[0].y, 0.0);
}

} // namespace
