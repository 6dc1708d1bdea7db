// Drag and thermophoresis on the particle.

#include "particles/Forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using particles::classicalDragCoefficient;
using particles::EtatParticuleRecord;
using particles::forcesOnParticle;
using particles::knudsenCorrection;

TEST(Forces, TheClassicalDragCoefficientTakesTheFirstRowThatHoldsTheReynoldsNumber) {
    struct Case {
        double Re;
        double Cd;
    };
    // Each Reynolds number sits on a row's upper bound or just past one, so these cases check that
    // every bound belongs to the lower row: Re = 2 still takes 24/Re (1 + 0.187 Re), which is 12 x
    // 1.374. Re = 0.01 gives 0, and past 500 the value is the constant 0.44.
    const Case cases[] = {
        {0.01, 0.0},
        {0.1, 240.0},
        {0.2, 120.0 * (1.0 + 0.187 * 0.2)},
        {2.0, 12.0 * (1.0 + 0.187 * 2.0)},
        {21.0, 24.0 / 21.0 * (1.0 + 0.11 * std::pow(21.0, 0.81))},
        {500.0, 24.0 / 500.0 * (1.0 + 0.189 * std::pow(500.0, 0.62))},
        {500.001, 0.44},
    };
    for (const Case c : cases)
        EXPECT_DOUBLE_EQ(classicalDragCoefficient(c.Re), c.Cd) << c.Re;
}

TEST(Forces, TheNonContinuumFactorGrowsWithTheKnudsenNumber) {
    // With a zero Knudsen number the factor is exactly 1, so the continuum laws are left
    // unchanged.
    EXPECT_EQ(knudsenCorrection(0.0, 0.7), 1.0);
    EXPECT_NEAR(knudsenCorrection(0.1, 0.7), 1.5, 1e-12);
}

// A 20 µm particle in a gas that heats radially, moving axially through it.
EtatParticuleRecord particleInGradient(double VitesseRelX) {
    EtatParticuleRecord p;
    p.RayonParticule = 1e-5;
    p.SurfaceParticule = 4.0 * std::numbers::pi * 1e-10;
    p.VitesseRelX = VitesseRelX;
    // Reynolds number from |v| x diameter x density / viscosity: at 50 m/s this is 50 x 2e-5 x 0.1
    // / 1e-4 = 1.
    p.ReynoldsParticule = std::abs(VitesseRelX) * 2e-5 * 0.1 / 1e-4;
    auto& g = p.EtatGazParticule;
    g.Visco = g.ViscoVoisin = 1e-4;
    g.RhoG = g.RhoGvoisin = 0.1;
    g.Tgas = 5000.0;
    g.GradTx = 0.0;
    g.GradTy = 1e6;
    g.PrandtlGaz = 0.7;
    g.Knudsen = 0.1;
    g.LibreParcours = 2e-6;
    g.RapportLambda = 0.05;
    // The step's mass that the drag force is divided by in the expected acceleration below.
    g.MasseDuPas = 1.6e-11;
    return p;
}

TEST(Forces, ThermophoresisPushesOnlyWhileTheDragActs) {
    struct Case {
        double VitesseRelX; // m/s
        bool thermophoresis;
    };
    // The three cases are at rest with thermophoresis, moving at 50 m/s without it, and moving
    // with it.
    for (const Case c : {Case{0.0, true}, Case{-50.0, false}, Case{-50.0, true}}) {
        particles::OptionsTirRecord options;
        options.OptionCd = true;
        options.OptionThermophoresis = c.thermophoresis;
        const particles::StepInputs in{.context = particles::programFlightContext(), .Options = options};
        EtatParticuleRecord p = particleInGradient(c.VitesseRelX);
        forcesOnParticle(p, in);
        SCOPED_TRACE(testing::Message() << c.VitesseRelX << (c.thermophoresis ? " with" : " without"));
        // Computed and recorded in every case, towards the colder gas once subtracted.
        EXPECT_GT(p.AccelThermoY, 0.0);
        EXPECT_EQ(p.AccelThermoX, 0.0);
        EXPECT_EQ(p.AccelZ, 0.0);
        // With no relative speed, AccelY stays 0 even though thermophoresis is on and AccelThermoY
        // is set.
        if (c.VitesseRelX == 0.0) {
            EXPECT_EQ(p.ForceTrainee, 0.0);
            EXPECT_EQ(p.AccelX, 0.0);
            EXPECT_EQ(p.AccelY, 0.0);
            continue;
        }
        // Drag opposes the relative velocity: 1/2 rho v^2 pi R^2 Cd over the mass.
        const double drag = 0.5 * 0.1 * 2500.0 * std::numbers::pi * 1e-10 * p.Cd / 1.6e-11;
        // Here v^2 is 2500, from 50 m/s. AccelX comes out positive while VitesseRelX is negative.
        EXPECT_NEAR(p.AccelX, drag, 1e-9 * drag);
        EXPECT_EQ(p.AccelY, c.thermophoresis ? -p.AccelThermoY : 0.0);
    }
}

TEST(Forces, TheLeePfenderLawGivesNoDragToAParticleMovingWithTheGas) {
    particles::OptionsTirRecord options;
    const particles::StepInputs in{.context = particles::programFlightContext(), .Options = options};
    EtatParticuleRecord p = particleInGradient(0.0);
    forcesOnParticle(p, in);
    EXPECT_EQ(p.Cd, 0.0);
    EXPECT_EQ(p.AccelX, 0.0);
    p = particleInGradient(-50.0);
    forcesOnParticle(p, in);
    // At 50 m/s Re is 1, so 24/Re (1 + 0.11 Re^0.81) is 24 x 1.11. Multiplying by
    // CorrectionKnudsen^0.45 takes the non-continuum factor back out of Cd.
    EXPECT_NEAR(p.Cd * std::pow(p.CorrectionKnudsen, 0.45), 24.0 * (1.0 + 0.11), 1e-9)
        << "equal gas states at the node and at the particle: the middle law";
}

} // namespace
