// The injector segment points back from the exit point against the injection direction, its length
// standing for the velocity on the visible window's scale; the beta segment turns by beta; the
// panel's boxes keep what they show.

#include "particles/InjectorPlacement.h"
#include "ui/Pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using particles::GeometrieInjectionRecord;
using particles::PlacementInjecteurRecord;

// W and H are the visible window's extents, and kX and kY the exit point; every injector built
// here starts from that point.
constexpr double W = 0.1, H = 0.05; // the visible window, m
constexpr double kX = 0.02, kY = -0.008;

// Only the exit point, alpha, velocity and beta are set, with a default velocity of 40 and beta of
// 0; every other field keeps its default.
GeometrieInjectionRecord injector(double alpha, double velocity = 40.0, double beta = 0.0) {
    GeometrieInjectionRecord g;
    g.XInjecteur = kX;
    g.YInjecteur = kY;
    g.AlphaInjection = alpha;
    g.VitesseInjection = velocity;
    g.BetaInjection = beta;
    return g;
}

TEST(InjectorPlacement, TheNamedAnglesGiveTheirSegments) {
    // The segment length is v / 250 of the window extent, so a velocity of 40 gives 0.16 W along x
    // or 0.16 H along y.
    const double k = 40.0 / 250.0;
    struct Case {
        double alpha;
        double xEnd, yEnd;
    };
    // 90 straight down by k H; 180 mirrored downstream by k W; 0 upstream; 270 mirrored above;
    // -90 not mirrored, above as well.
    for (const Case c : {Case{90, kX, kY - k * H}, Case{180, kX + k * W, kY}, Case{0, kX - k * W, kY},
                         Case{270, kX, kY + k * H}, Case{-90, kX, kY + k * H}}) {
        GeometrieInjectionRecord g = injector(c.alpha);
        PlacementInjecteurRecord p;
        particles::PlaceInjecteur(g, p, W, H);
        EXPECT_NEAR(g.XInjecteurFin, c.xEnd, 1e-12) << c.alpha;
        EXPECT_NEAR(g.YInjecteurFin, c.yEnd, 1e-12) << c.alpha;
        // The angle in radians is stored from alpha itself, using the same pi constant, even where
        // the drawing is mirrored.
        EXPECT_DOUBLE_EQ(p.AngleInjectionRad, c.alpha * ui::kPiTo14Places / 180.0);
    }
}

TEST(InjectorPlacement, TheFarEndLiesBehindTheExitAgainstTheInjectionAtEveryAngle) {
    // The mirroring between 90 (excluded) and 270 (included) keeps the body behind the exit
    // point: far end = exit - (v / 250) (W cos a, H sin a), whatever the quadrant from just above
    // -90 to 360 (270.5 is not mirrored and still lands behind).
    for (double alpha = -82.5; alpha <= 360.0; alpha += 7.5) {
        for (double a : {alpha, 270.5}) {
            // A velocity of 125 makes v / 250 equal to 0.5, which gives the 0.5 factors below.
            GeometrieInjectionRecord g = injector(a, 125.0);
            PlacementInjecteurRecord p;
            particles::PlaceInjecteur(g, p, W, H);
            const double rad = a * ui::kPiTo14Places / 180.0;
            EXPECT_NEAR(g.XInjecteurFin, kX - 0.5 * W * std::cos(rad), 1e-12) << a;
            EXPECT_NEAR(g.YInjecteurFin, kY - 0.5 * H * std::sin(rad), 1e-12) << a;
        }
    }
}

TEST(InjectorPlacement, TheBetaSegmentTurnsByBetaTimesSinAlpha) {
    GeometrieInjectionRecord g = injector(90.0, 40.0, 0.0);
    PlacementInjecteurRecord p;
    particles::PlaceInjecteur(g, p, W, H);
    // At alpha 90 the sine is 1, so the beta line's angle is alpha + beta. With beta 0 that line
    // coincides with the injector, and it starts at the exit point.
    particles::PlaceInjecteurBeta(g, W, H);
    EXPECT_EQ(g.AlphaPlusBeta, 90.0);
    EXPECT_EQ(g.XInjecteurBeta, kX);
    EXPECT_EQ(g.YInjecteurBeta, kY);
    EXPECT_DOUBLE_EQ(g.XInjecteurBetaFin, g.XInjecteurFin) << "beta 0 lies on the injector";
    EXPECT_DOUBLE_EQ(g.YInjecteurBetaFin, g.YInjecteurFin);

    // The fresh record has no far end placed, so PlaceInjecteurBeta is checked on its own here. 90
    // + (-20 × 1) gives 70.
    g = injector(90.0, 40.0, -20.0);
    particles::PlaceInjecteurBeta(g, W, H);
    EXPECT_DOUBLE_EQ(g.AlphaPlusBeta, 70.0);
    EXPECT_LT(g.XInjecteurBetaFin, kX) << "a 70 degree injector comes from upstream";

    // At alpha 180 the sine is about 0, so beta -20 leaves the angle at 180 to within rounding.
    g = injector(180.0, 40.0, -20.0);
    particles::PlaceInjecteurBeta(g, W, H);
    EXPECT_NEAR(g.AlphaPlusBeta, 180.0, 1e-12) << "along the axis beta does not turn the line";
}

// Exact equality is expected: a zero width or height must give both far ends on the exit point,
// with nothing divided by the extent.
TEST(InjectorPlacement, AWindowWithoutExtentGivesASegmentOfNoLength) {
    for (const auto& [w, h] : {std::pair{0.0, H}, std::pair{W, 0.0}, std::pair{0.0, 0.0}}) {
        GeometrieInjectionRecord g = injector(45.0);
        PlacementInjecteurRecord p;
        particles::PlaceInjecteur(g, p, w, h);
        particles::PlaceInjecteurBeta(g, w, h);
        EXPECT_EQ(g.XInjecteurFin, kX);
        EXPECT_EQ(g.YInjecteurFin, kY);
        EXPECT_EQ(g.XInjecteurBetaFin, kX);
        EXPECT_EQ(g.YInjecteurBetaFin, kY);
    }
}

TEST(InjectorPlacement, ThePanelBoxesShowTheirOwnPatterns) {
    GeometrieInjectionRecord g = injector(90.0, 40.0, -20.0);
    g.XInjecteur = 0.0123;
    // Each box has its own pattern: velocity and alpha use three integer digits and two decimals,
    // the exit point uses four decimals with a sign, and beta is an integer.
    const particles::InjectorBoxes b = particles::injectorBoxes(g);
    EXPECT_EQ(b.Text1, "040.00");
    EXPECT_EQ(b.Text2, "090.00");
    EXPECT_EQ(b.Text3, "0.0123");
    EXPECT_EQ(b.Text4, "-0.0080");
    EXPECT_EQ(b.Text5, "-20");
}

TEST(InjectorPlacement, ABoxKeepsExactlyWhatItShows) {
    struct Case {
        const char* typed;
        const char* pattern;
        double value;
        const char* shown;
    };
    // The value must equal the double of the shown text exactly. For example, "12.3456" shows
    // "012.35" and keeps 12.35, "-0.00805" keeps -0.0081, blanks and an exponent are read, and
    // unreadable text becomes 0.
    for (const Case c : {Case{"12.3456", particles::kVelocityPattern, 12.35, "012.35"},
                         Case{"  7.5e1", particles::kAlphaPattern, 75.0, "075.00"},
                         Case{"0.012345", particles::kExitPattern, 0.0123, "0.0123"},
                         Case{"-0.00805", particles::kExitPattern, -0.0081, "-0.0081"},
                         Case{"abc", particles::kVelocityPattern, 0.0, "000.00"}}) {
        const particles::BoxValue b = particles::roundedThroughBox(c.typed, c.pattern);
        EXPECT_EQ(b.text, c.shown) << c.typed;
        EXPECT_EQ(b.value, c.value) << c.typed;
    }
}

TEST(InjectorPlacement, AnEnteredBoxGoesIntoTheInjectorAndTheSetOfTheSource) {
    struct Case {
        std::int16_t source;
        bool particleSet;
    };
    // Source 1 writes the entered boxes into the particle set; sources 2 and 4 write them into the
    // powder set. The other set keeps the defaults of a fresh record.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{4, false}}) {
        GeometrieInjectionRecord g = injector(90.0);
        using particles::InjectorBox;
        // Each entry returns the text the box now shows, rounded to its pattern; "x" reads as 0.
        EXPECT_EQ(particles::enterInjectorBox(InjectorBox::Velocity, "12.3456", c.source, g), "012.35");
        EXPECT_EQ(particles::enterInjectorBox(InjectorBox::Alpha, "120.004", c.source, g), "120.00");
        EXPECT_EQ(particles::enterInjectorBox(InjectorBox::ExitX, ".03", c.source, g), "0.0300");
        EXPECT_EQ(particles::enterInjectorBox(InjectorBox::ExitY, "x", c.source, g), "0.0000");
        EXPECT_EQ(g.VitesseInjection, 12.35);
        EXPECT_EQ(g.AlphaInjection, 120.0);
        EXPECT_EQ(g.XInjecteur, 0.03);
        EXPECT_EQ(g.YInjecteur, 0.0);
        const GeometrieInjectionRecord before;
        EXPECT_EQ(g.AlphaParticule, c.particleSet ? 120.0 : before.AlphaParticule) << c.source;
        EXPECT_EQ(g.AlphaPoudre, c.particleSet ? before.AlphaPoudre : 120.0) << c.source;
        EXPECT_EQ(g.XInjecteurParticule, c.particleSet ? 0.03 : 0.0) << c.source;
        EXPECT_EQ(g.XInjecteurPoudre, c.particleSet ? 0.0 : 0.03) << c.source;
    }
}

// Only an exit point the user changes counts as placed: a box passed through, or given the place it
// showed (the default 4.5 mm past the plasma nozzle is no exact Double of four decimals), leaves the
// injector free to follow the nozzle; velocity and alpha do not place it.
TEST(InjectorPlacement, OnlyAnExitPointTheBoxChangesCountsAsPlaced) {
    struct Case {
        particles::InjectorBox box;
        const char* typed;
        std::int16_t source;
        bool placed;
    };
    using particles::InjectorBox;
    // Retyping the shown value, even with a trailing zero, a leading blank or another source,
    // leaves the injector unplaced. A change in the fourth decimal places it, while velocity and
    // alpha never do.
    const Case cases[] = {
        {InjectorBox::ExitX, "0.0045", 1, false},  {InjectorBox::ExitX, " 0.00450", 3, false},
        {InjectorBox::ExitY, "-0.0080", 1, false}, {InjectorBox::ExitY, "-0.008", 2, false},
        {InjectorBox::ExitX, "0.0046", 1, true},   {InjectorBox::ExitX, "0.0545", 3, true},
        {InjectorBox::ExitY, "-0.0079", 1, true},  {InjectorBox::ExitY, "0.008", 4, true},
        {InjectorBox::Velocity, "80", 1, false},   {InjectorBox::Alpha, "45", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GeometrieInjectionRecord g;
        // The guard proves that the default exit point is not exactly 0.0045. Typing "0.0045"
        // therefore differs from the stored double, yet it must not count as placing.
        particles::placeInjectorPastNozzle(g, 0.0005);
        ASSERT_NE(g.XInjecteurParticule, 0.0045);
        particles::enterInjectorBox(c.box, c.typed, c.source, g);
        EXPECT_EQ(g.PlacedByUser, c.placed);
    }
}

TEST(InjectorPlacement, TheBetaDialogOpensOnTheSourcesBetaAndKeepsAStoredValueOutsideItsBar) {
    struct Case {
        std::int16_t source;
        double singleBeta, powderBeta;
        bool powder;
        int minimum, maximum, value;
        const char* label;
    };
    // Source 1 opens the single-particle bar from -90 to 90; the other sources open the powder bar
    // from -45 to 0. The bar value is rounded and clamped (120 to 90, -60 to -45, 10 to 0), while
    // the label shows the stored angle: signed for a particle, as its magnitude for powder (-0.5
    // shows "1 deg").
    for (const Case c :
         {Case{1, -5.4, -20, false, -90, 90, -5, "-5 deg"}, Case{1, 120, -20, false, -90, 90, 90, "120 deg"},
          Case{2, 0, -20, true, -45, 0, -20, "20 deg"}, Case{3, 0, -60, true, -45, 0, -45, "60 deg"},
          Case{4, 0, 10, true, -45, 0, 0, "10 deg"}, Case{2, 0, -0.5, true, -45, 0, 0, "1 deg"}}) {
        GeometrieInjectionRecord g;
        g.BetaParticule = c.singleBeta;
        g.BetaPoudre = c.powderBeta;
        const particles::BetaDialogView v = particles::openBeta(c.source, g);
        EXPECT_EQ(v.powder, c.powder);
        EXPECT_EQ(v.minimum, c.minimum);
        EXPECT_EQ(v.maximum, c.maximum);
        EXPECT_EQ(v.value, c.value) << c.powderBeta;
        EXPECT_EQ(v.Label3, c.label);
        EXPECT_EQ(v.caption, c.powder ? "1/2 Angle of Dispersion of injector" : "Beta Angle for Particle");
        // Opening the dialog makes the source's stored beta the injection beta.
        EXPECT_EQ(g.BetaInjection, c.powder ? c.powderBeta : c.singleBeta);
        EXPECT_EQ(g.BetaPoudre, c.powderBeta) << "opening changes no stored angle";
        EXPECT_EQ(g.BetaParticule, c.singleBeta);
    }
}

TEST(InjectorPlacement, MovingTheBetaBarChangesOnlyTheSourcesBeta) {
    GeometrieInjectionRecord g;
    PlacementInjecteurRecord p;
    // A particle move sets the particle beta and the injection beta, and leaves the powder default
    // of -20 and the modified flag alone.
    particles::BetaMove m = particles::betaBarMoved(false, -5, g, p);
    EXPECT_EQ(m.Label3, "-5 deg");
    EXPECT_EQ(m.Text5, "-05");
    EXPECT_EQ(g.BetaParticule, -5.0);
    EXPECT_EQ(g.BetaInjection, -5.0);
    EXPECT_EQ(g.BetaPoudre, -20.0);
    EXPECT_FALSE(p.InjecteurModifie);

    // A powder move shows its magnitude in both the label and box 5, keeps the earlier particle
    // beta of -5, and marks the injector modified.
    m = particles::betaBarMoved(true, -21, g, p);
    EXPECT_EQ(m.Label3, "21 deg");
    EXPECT_EQ(m.Text5, "21");
    EXPECT_EQ(g.BetaPoudre, -21.0);
    EXPECT_EQ(g.BetaInjection, -21.0);
    EXPECT_EQ(g.BetaParticule, -5.0);
    EXPECT_TRUE(p.InjecteurModifie);
}

} // namespace
