// The refined heating against what is known of a sphere heated through its surface.

#include "SphereRig.h"

#include <gtest/gtest.h>

#include <cmath>

using sphererig::SphereRig;

namespace {

// (T - Tgas) / (T0 - Tgas) at the radius fraction x of a sphere that starts uniform at T0 and
// exchanges with a gas at Tgas through a convective surface, at the Fourier number fo: the
// classical series over the roots of 1 - z cot z = Bi.
double sphereSeries(double biot, double x, double fo) {
    double sum = 0.0;
    for (int n = 1; n <= 200; ++n) {
        double a = (n - 1) * M_PI + 1e-12, b = n * M_PI - 1e-12;
        for (int k = 0; k < 200; ++k) {
            const double z = (a + b) / 2.0;
            (1.0 - z / std::tan(z) - biot < 0.0 ? a : b) = z;
        }
        const double z = (a + b) / 2.0;
        const double C = 4.0 * (std::sin(z) - z * std::cos(z)) / (2.0 * z - std::sin(2.0 * z));
        sum += C * std::exp(-z * z * fo) * (x == 0.0 ? 1.0 : std::sin(z * x) / (z * x));
    }
    return sum;
}

} // namespace

TEST(RefinedHeatingValidation, AParticleAtTheTemperatureOfItsGasAndSurroundingsStaysThere) {
    SphereRig rig;
    rig.init();
    for (int n = 0; n < 10000; ++n)
        rig.step(300.0, 4e4);
    EXPECT_NEAR(rig.p.TempParticule, 300.0, 1e-6);
    EXPECT_NEAR(rig.materiau.Tfusion * rig.sphere.ThetaNouveau()[0], 300.0, 1e-6);
    EXPECT_EQ(rig.p.RayonParticule, 1.25e-5);
    EXPECT_EQ(rig.sphere.EtatPhase, 0);
}

TEST(RefinedHeatingValidation, ReachesTheBalanceOfConvectionAndRadiation) {
    // h (Tg - T) = sigma (T^4 - T0^4) with h = 4e4 W/(m2 K), Tg = 2000 K, T0 = 300 K: 1978.30 K.
    SphereRig rig(2.5e-5, 1e-6);
    rig.init();
    for (int n = 0; n < 6000; ++n)
        rig.step(2000.0, 4e4);
    EXPECT_NEAR(rig.p.TempParticule, 1978.30, 0.1);
    EXPECT_NEAR(rig.materiau.Tfusion * rig.sphere.ThetaNouveau()[0], 1978.30, 0.1);
}

class ConvectiveSphere : public testing::TestWithParam<double> {};

TEST_P(ConvectiveSphere, FollowsTheSeriesAtCentreAndSurface) {
    const double biot = GetParam();
    SphereRig rig;
    rig.materiau.Tfusion = 2000.0; // never reached
    rig.sphere.Inputs.SigmaRayonnement = 0.0;
    rig.sphere.Inputs.Evaporation = false;
    const double dtau = 1e-4;
    rig.p.PasTemps = dtau * rig.t0();
    rig.init();
    const double R = 1.25e-5, Tg = 1000.0, T0 = 300.0;
    const double h = biot * rig.materiau.LambdaS / R;
    int done = 0;
    for (double fo : {0.1, 0.2, 0.5, 1.0}) {
        for (; done < std::lround(fo / dtau); ++done)
            rig.step(Tg, h);
        const double centre = (rig.materiau.Tfusion * rig.sphere.ThetaNouveau()[0] - Tg) / (T0 - Tg);
        const double surface = (rig.p.TempParticule - Tg) / (T0 - Tg);
        EXPECT_NEAR(centre, sphereSeries(biot, 0.0, fo), 0.01) << "Fo " << fo;
        EXPECT_NEAR(surface, sphereSeries(biot, 1.0, fo), 0.01) << "Fo " << fo;
    }
}

INSTANTIATE_TEST_SUITE_P(Biot, ConvectiveSphere, testing::Values(1.0, 10.0),
                         [](const testing::TestParamInfo<double>& i) {
                             return "Bi" + std::to_string(int(i.param));
                         });

TEST(RefinedHeatingValidation, TheSeriesItselfGivesTheKnownValues) {
    EXPECT_NEAR(sphereSeries(1.0, 0.0, 0.1), 0.94931, 1e-4);
    EXPECT_NEAR(sphereSeries(1.0, 0.0, 0.5), 0.37078, 1e-4);
    EXPECT_NEAR(sphereSeries(1.0, 1.0, 0.1), 0.64318, 1e-4);
    EXPECT_NEAR(sphereSeries(1.0, 1.0, 0.5), 0.23605, 1e-4);
}

TEST(RefinedHeatingValidation, TheMeltingFrontFollowsTheQuasiSteadyStefanLaw) {
    // Ste = c (Tg - Tm) / L = 0.05 at Bi = 1: the front at sqrt(1 - 2 Ste tau) and the core gone
    // at tau = 10 in the quasi-steady limit.
    SphereRig rig;
    auto& m = rig.materiau;
    m.CpS = m.CpL = 1000.0;
    m.LambdaS = m.LambdaL = 5.0;
    m.Rho = 4000.0;
    m.Tfusion = 2000.0;
    m.Lfusion = 1e6;
    m.Tinitiale = 1980.0;
    rig.sphere.Inputs.SigmaRayonnement = 0.0;
    rig.sphere.Inputs.Evaporation = false;
    const double dtau = 1e-3;
    rig.p.PasTemps = dtau * rig.t0();
    rig.init();
    const double h = m.LambdaS / 1.25e-5;
    double meltedAt = 0.0;
    double worst = 0.0;
    for (int n = 1; n <= 12000 && meltedAt == 0.0; ++n) {
        rig.step(2050.0, h);
        const double tau = n * dtau;
        if (rig.sphere.CoeurFondu())
            meltedAt = tau;
        else if (tau <= 6.0 && rig.sphere.EtatPhase >= 2)
            worst = std::max(worst, std::abs(rig.sphere.PosFront()[2] - std::sqrt(1.0 - 2.0 * 0.05 * tau)));
    }
    EXPECT_LE(worst, 0.02);
    EXPECT_GE(meltedAt, 10.0);
    EXPECT_LE(meltedAt, 10.6);
}

TEST(RefinedHeatingValidation, TheHeatInIsTheHeatHeldAndTheHeatTheVapourCarriesOff) {
    SphereRig rig;
    rig.init();
    const double atStart = rig.heatHeld();
    for (int n = 0; n < 4000; ++n)
        rig.bookedStep(10000.0, 4e4);
    ASSERT_EQ(rig.sphere.EtatPhase, 2);
    ASSERT_GT(rig.carriedOff, 0.2 * rig.received);
    EXPECT_NEAR(rig.heatHeld() - atStart + rig.carriedOff, rig.received, 0.005 * rig.received);
}
