/*
 * These tests check how MesVitessesInitiales turns an injection speed and two angles in degrees
 * into the X, Y and Z velocity components, and how directionInCone turns a draw inside a cone into
 * those angles. initialVelocity fills a GeometrieInjectionRecord, runs MesVitessesInitiales on a
 * fresh EtatParticuleRecord and returns the three components. The first test compares exact and
 * near-exact angles against a table, then checks the speed and the signs at general angles. The
 * second test measures the drawn direction's angle from the cone's axis through the dot product of
 * two such velocities.
 */
#include "particles/InjectionVelocity.h"
#include "ui/Pi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using particles::EtatParticuleRecord;
using particles::GeometrieInjectionRecord;

struct Velocity {
    double x, y, z;
};

// Only speed, alpha and beta are set; the rest of both records keeps its defaults.
Velocity initialVelocity(double speed, double alpha, double beta) {
    GeometrieInjectionRecord g;
    g.VitesseInjection = speed;
    g.AlphaInjection = alpha;
    g.BetaInjection = beta;
    EtatParticuleRecord p;
    particles::MesVitessesInitiales(p, g);
    return {p.VitesseX, p.VitesseY, p.VitesseZ};
}

// Uses the same pi constant as the tests' radian comparisons, so the expected values are computed
// with the same rounding as the exporter's.
double degreesToRadians(double a) {
    return a * ui::kPiTo14Places / 180;
}

// The exact angles take their own branch; the others the general formula, which must agree with
// them next to those angles. Alpha above 90 up to 270 injects backwards; the horizontal velocity
// points against beta's sign.
TEST(InjectionVelocity, ComponentsFollowTheAnglesAndKeepTheSpeed) {
    const double v = 100;
    const double c10 = v * std::cos(degreesToRadians(10));
    const double s10 = v * std::sin(degreesToRadians(10));
    // Rows right at 90 degrees use tight tolerances; the row just past 90 checks that the general
    // formula agrees with the exact branch to within 1e-5.
    const struct {
        double alpha, beta;
        Velocity expected;
        double tolerance;
    } cases[] = {
        {0, 0, {v, 0, 0}, 1e-12},
        {0, 10, {c10, 0, -s10}, 1e-12},
        {0, -10, {c10, 0, s10}, 1e-12},
        {90, 0, {0, v, 0}, 1e-12},
        {90, 10, {0, c10, -s10}, 1e-12},
        {90.0000001, 10, {0, c10, -s10}, 1e-5},
        {-90, 10, {0, -c10, -s10}, 1e-12},
        {45, 0, {v / std::sqrt(2.0), v / std::sqrt(2.0), 0}, 1e-9},
        {180, 0, {-v, 0, 0}, 1e-9},
        {60, 90, {v * std::cos(degreesToRadians(60)), 0, -v * std::sin(degreesToRadians(60))}, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alpha) + " " + std::to_string(c.beta));
        const Velocity got = initialVelocity(v, c.alpha, c.beta);
        EXPECT_NEAR(got.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(got.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(got.z, c.expected.z, c.tolerance);
    }
    for (double alpha : {30.0, 100.0, 200.0, 300.0, -40.0}) {
        for (double beta : {20.0, -35.0}) {
            const Velocity got = initialVelocity(v, alpha, beta);
            EXPECT_NEAR(std::hypot(got.x, got.y, got.z), v, 1e-9) << alpha << " " << beta;
            // This compares the bool "x is negative" with the bool "alpha in (90, 270]". For
            // example, alpha 100 and 200 must give a negative x, while 30, 300 and -40 must not.
            EXPECT_EQ(got.x<0, alpha> 90 && alpha <= 270) << alpha;
            // The z component is positive exactly when beta is negative, as in the table's 0, -10
            // row.
            EXPECT_EQ(got.z > 0, beta < 0) << beta;
        }
    }
}

// A particle drawn at BetaTire inside the cone leaves at that angle from the cone's axis, at its own
// speed, whatever its azimuth; a particle without speed takes the axis, not a direction of 0/0.
TEST(InjectionVelocity, ConeDrawsKeepTheirAngleFromTheAxis) {
    for (double axis : {90.0, 60.0, 120.0}) {
        for (double tilt : {0.0, 5.0, 20.0, -15.0}) {
            for (double azimuth : {0.0, 45.0, 90.0, 200.0, 300.0}) {
                SCOPED_TRACE(std::to_string(axis) + " " + std::to_string(tilt) + " " +
                             std::to_string(azimuth));
                GeometrieInjectionRecord g;
                g.VitesseInjection = 30;
                g.AlphaPoudre = axis;
                g.BetaTire = tilt;
                g.AzimutTire = azimuth;
                particles::directionInCone(g);
                // With no tilt, the drawn direction is the axis itself, whatever the azimuth.
                if (tilt == 0) {
                    EXPECT_NEAR(g.AlphaInjection, axis, 1e-12);
                    EXPECT_NEAR(g.BetaInjection, 0, 1e-12);
                }
                const Velocity drawn = initialVelocity(30, g.AlphaInjection, g.BetaInjection);
                const Velocity onAxis = initialVelocity(30, axis, 0);
                // The cosine of the angle between the two velocities. It is divided by 30 squared
                // because both have speed 30.
                const double cosine =
                    (drawn.x * onAxis.x + drawn.y * onAxis.y + drawn.z * onAxis.z) / (30.0 * 30.0);
                EXPECT_NEAR(std::hypot(drawn.x, drawn.y, drawn.z), 30, 1e-9);
                // min clamps a cosine rounded just above 1 so that acos stays defined. The angle
                // is compared with |tilt|, so a tilt of -15 must also lie 15 degrees off the axis.
                EXPECT_NEAR(std::acos(std::min(1.0, cosine)) * 180 / ui::kPiTo14Places, std::fabs(tilt),
                            1e-6);
            }
        }
    }

    // With zero speed the draw must keep the axis angle and a beta of 0, and give a zero velocity
    // rather than NaN components.
    GeometrieInjectionRecord still;
    still.VitesseInjection = 0;
    still.AlphaPoudre = 75;
    still.BetaTire = 12;
    still.AzimutTire = 30;
    particles::directionInCone(still);
    EXPECT_EQ(still.AlphaInjection, 75);
    EXPECT_EQ(still.BetaInjection, 0);
    const Velocity none = initialVelocity(0, still.AlphaInjection, still.BetaInjection);
    EXPECT_EQ(std::hypot(none.x, none.y, none.z), 0);
}

} // namespace
