// Tracking the recorded flight: the first step whose segment passes near the click, the step read
// back into the particle state, the panel's labels and the estimated temperature inside the
// particle, which never divides by zero.

#include "particles/Tracking.h"
#include "ui/Pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using particles::EtatParticuleRecord;
using particles::ParticleHistory;

constexpr double kTx = 0.001, kTy = 0.0005;

// Steps at the given (x, y) positions; quantity q of step k holds 100 k + q elsewhere.
ParticleHistory history(std::initializer_list<std::pair<double, double>> points) {
    ParticleHistory h;
    h.Diameter = 50e-6;
    h.VitesseInjection = 40.0;
    int k = 0;
    for (const auto& [x, y] : points) {
        ++k;
        particles::StepQuantities s{};
        for (int q = 1; q <= particles::kStepQuantities; ++q)
            s[static_cast<std::size_t>(q)] = 100.0 * k + q;
        s[2] = x;
        s[3] = y;
        h.Pas.push_back(s);
    }
    return h;
}

TEST(Tracking, TheFirstSegmentNearTheClickGivesTheStep) {
    const ParticleHistory h = history({{0.00, -0.008}, {0.01, -0.006}, {0.02, -0.002}, {0.02, 0.004}});
    struct Case {
        float x, y;
        std::int32_t step;
    };
    // On step 2's point (the segments 1-2 and 2-3 both hold it: the first wins); between steps 2
    // and 3; on the vertical segment 3-4 within tx of its abscissa and inside its y range widened by
    // ty; just outside that abscissa; past the last point; far away.
    for (const Case c :
         {Case{0.01f, -0.006f, 1}, Case{0.015f, -0.004f, 2}, Case{0.0209f, 0.0f, 3},
          Case{0.0209f, 0.0044f, 3}, Case{0.0211f, 0.0f, 0}, Case{0.02f, 0.0046f, 0}, Case{0.5f, 0.5f, 0}}) {
        EXPECT_EQ(particles::stepNearClick(h, c.x, c.y, kTx, kTy), c.step) << c.x << ", " << c.y;
    }
}

TEST(Tracking, AHistoryWithoutTwoWholeStepsMatchesNothing) {
    for (const ParticleHistory& h : {history({}), history({{0.01, 0.0}})})
        EXPECT_EQ(particles::stepNearClick(h, 0.01f, 0.0f, kTx, kTy), 0) << h.stepCount();
}

TEST(Tracking, AStepIsReadBackIntoTheSeventeenFirstQuantities) {
    const ParticleHistory h = history({{0.0, 0.0}, {0.01, 0.002}});
    EtatParticuleRecord p;
    p.DiametreParticule = 1.0;
    p.RayonParticule = 2.0;
    p.ReynoldsLiquide = 3.0;
    particles::GetVarFromNumfile(h, particles::baseCaract(2), p);
    EXPECT_EQ(p.TempsVol, 201.0);
    EXPECT_EQ(p.PosX, 0.01);
    EXPECT_EQ(p.PosY, 0.002);
    EXPECT_EQ(p.TempParticule, 204.0);
    EXPECT_EQ(p.VitesseX, 205.0);
    EXPECT_EQ(p.AccelY, 208.0);
    EXPECT_EQ(p.EnthalpieParticule, 209.0);
    EXPECT_EQ(p.FractionFondue, 210.0);
    EXPECT_EQ(p.KSommerfeld, 211.0);
    EXPECT_EQ(p.FluxSurface, 212.0);
    EXPECT_EQ(p.PosZ, 213.0);
    EXPECT_EQ(p.VitesseZ, 214.0);
    EXPECT_EQ(p.AccelZ, 215.0);
    EXPECT_EQ(p.ReynoldsParticule, 216.0);
    EXPECT_EQ(p.TauxEclatement, 217.0);
    // Quantities 18 to 21 and the rest of the state stay as they were.
    EXPECT_EQ(p.DiametreParticule, 1.0);
    EXPECT_EQ(p.RayonParticule, 2.0);
    EXPECT_EQ(p.ReynoldsLiquide, 3.0);
}

struct Particle {
    EtatParticuleRecord p;
    MateriauCourantRecord m;
    Particle(double flux, double enthalpy) {
        p.RayonParticule = 20e-6;
        p.SurfaceParticule = 4.0 * ui::kPiTo14Places * 20e-6 * 20e-6;
        p.EnthalpieParticule = enthalpy;
        p.FluxSurface = flux;
        m.Tinitiale = 300.0;
        m.Rho = 3900.0;
        m.CpS = 880.0;
        m.LambdaS = 30.0;
        m.Tfusion = 2327.0;
    }
    double meanRise() const {
        const double mass = m.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(p.RayonParticule, 3);
        return p.EnthalpieParticule / (mass * m.CpS);
    }
};

TEST(Tracking, TheInnerTemperatureIsTheMeanRiseAndAParabolaOfTheSurfaceFlux) {
    Particle c(3e7, 2e-4);
    const double qrl = 3e7 * 20e-6 / 30.0;
    EXPECT_NEAR(particles::ProfilTemperatureInterne(0.0, c.p, c.m), 300.0 + c.meanRise() + 0.25 * qrl, 1e-9);
    EXPECT_NEAR(particles::ProfilTemperatureInterne(20e-6, c.p, c.m), 300.0 + c.meanRise() + 0.75 * qrl,
                1e-9);

    Particle cold(0.0, 0.0);
    for (double r : {0.0, 5e-6, 20e-6})
        EXPECT_EQ(particles::ProfilTemperatureInterne(r, cold.p, cold.m), 300.0);

    Particle cooling(-3e7, 2e-4);
    EXPECT_GT(particles::ProfilTemperatureInterne(0.0, cooling.p, cooling.m),
              particles::ProfilTemperatureInterne(20e-6, cooling.p, cooling.m));
}

TEST(Tracking, TheInnerTemperatureNeverDividesByZero) {
    Particle noRadius(3e7, 2e-4);
    noRadius.p.RayonParticule = 0.0;
    noRadius.p.SurfaceParticule = 0.0;
    EXPECT_TRUE(std::isfinite(particles::ProfilTemperatureInterne(0.0, noRadius.p, noRadius.m)));
    EXPECT_EQ(noRadius.p.RayonParticule, 1e-8) << "the state's radius itself is set";

    // A surface not computed yet is that of the radius: the same answer as with it.
    Particle withSurface(3e7, 2e-4), noSurface(3e7, 2e-4);
    noSurface.p.SurfaceParticule = 0.0;
    EXPECT_NEAR(particles::ProfilTemperatureInterne(1e-5, noSurface.p, noSurface.m),
                particles::ProfilTemperatureInterne(1e-5, withSurface.p, withSurface.m), 1e-9);

    // No conductivity: the mean rise alone; no heat capacity: the flux profile alone.
    Particle noLambda(3e7, 2e-4);
    noLambda.m.LambdaS = 0.0;
    EXPECT_NEAR(particles::ProfilTemperatureInterne(1e-5, noLambda.p, noLambda.m),
                300.0 + noLambda.meanRise(), 1e-9);
    Particle noCapacity(3e7, 2e-4);
    noCapacity.m.Rho = 0.0;
    EXPECT_NEAR(particles::ProfilTemperatureInterne(0.0, noCapacity.p, noCapacity.m),
                300.0 + 0.25 * 3e7 * 20e-6 / 30.0, 1e-9);
}

TEST(Tracking, TheChartHoldsNineteenPointsAtMostAtTheMeltingPoint) {
    Particle c(5e8, 2e-3);
    c.p.DiametreParticule = 40e-6;
    const auto points = particles::innerProfile(c.p, c.m);
    ASSERT_EQ(points.size(), 19u);
    EXPECT_DOUBLE_EQ(points.front().first, 1e-6);
    EXPECT_DOUBLE_EQ(points.back().first, 19e-6);
    for (const auto& [r, T] : points)
        EXPECT_LE(T, 2327.0) << r;
    EXPECT_EQ(points.back().second, 2327.0) << "the hot surface is held at the melting point";
}

TEST(Tracking, TheLabelsShowTheStateInThePanelsFormats) {
    EtatParticuleRecord p;
    p.TempsVol = 0.000523;
    p.PosX = 0.05234;
    p.PosY = -0.00312;
    p.VitesseX = 123.456;
    p.AccelX = -12345.678;
    p.TempParticule = 2150.4;
    p.EnthalpieParticule = 1.2345e-4;
    p.FractionFondue = 37.26;
    p.FluxSurface = 2.5e7;
    p.ReynoldsParticule = 3.14159;
    const auto labels = particles::trackingLabels(p);
    const auto text = [&labels](const std::string& name) {
        for (const auto& l : labels)
            if (name == l.name) return l.text;
        return std::string("(none)");
    };
    EXPECT_EQ(text("Label12"), "523 µs");
    EXPECT_EQ(text("Label13"), ".0523");
    EXPECT_EQ(text("Label14"), "-.0031");
    EXPECT_EQ(text("Label15"), "123.46");
    EXPECT_EQ(text("Label17"), "-12345.68");
    EXPECT_EQ(text("Label19"), "2150");
    EXPECT_EQ(text("Label20"), "1.23E-4");
    EXPECT_EQ(text("Label21"), "37.3 %");
    EXPECT_EQ(text("Label30"), "2.5E+7");
    EXPECT_EQ(text("Label39"), "3.1416");
    EXPECT_EQ(text("Label36"), ".");
}

} // namespace
