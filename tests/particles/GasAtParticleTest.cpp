// The gas around the particle: jet values at the cell's lower corner, gradients across the cell,
// and the gas tables of the local mixture at the particle's temperature.

#include "StepRig.h"

#include "particles/GasAtParticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using particles::EtatParticuleRecord;
using particles::gasAtParticle;
using S = jet::NumerosVariables;
using steprig::StepRig;

// Each slot's conductivity and enthalpy rise as a multiple of T^2, so that interpolation between
// table temperatures shows.
void quadraticTables(jet::TablesGazRecord& t) {
    const int n = t.NbPointsTable;
    const double factor[] = {1.0, 2.0, 3.0};
    std::vector<double>* lambda[] = {&t.TabLambda1, &t.TabLambda2, &t.TabLambda3};
    std::vector<double>* h[] = {&t.TabH1, &t.TabH2, &t.TabH3};
    for (int s = 0; s < 3; ++s)
        for (int k = 1; k <= n; ++k) {
            (*lambda[s])[k] = factor[s] * t.TabT[k] * t.TabT[k];
            (*h[s])[k] = factor[s] * t.TabT[k] * t.TabT[k];
        }
}

TEST(GasAtParticle, TheMixtureIsReadInTheTablesAtTheParticlesTemperature) {
    struct Case {
        double Tp;        // K
        double fuel, air; // mass fractions of slots 1 and 2
        double lambda;    // expected mixture conductivity
        double cp;        // expected slope of the mixture enthalpy over the interval
    };
    const Case cases[] = {
        {900.0, 1.0, 0.0, 810000.0, 2000.0}, // on a table temperature: the row's value
        {950.0, 1.0, 0.0, 0.75 * 810000.0 + 0.25 * 1210000.0, 2000.0}, // between: linear
        {200.0, 1.0, 0.0, 1.5 * 90000.0 - 0.5 * 250000.0, 800.0},      // below the table: extrapolated
        {900.0, 0.0, 0.0, 3.0 * 810000.0, 3.0 * 2000.0},               // neither fuel nor air: slot 3 alone
        {900.0, 0.2, 0.3, 2.3 * 810000.0, 2.3 * 2000.0},               // 0.2 x 1 + 0.3 x 2 + 0.5 x 3
    };
    for (const Case& c : cases) {
        StepRig rig;
        quadraticTables(rig.cube.tables);
        rig.cube.fill(jet::kFunctionFuel, [&c](double, double) { return c.fuel; });
        rig.cube.fill(jet::kFunctionAtmosphere, [&c](double, double) { return c.air; });
        EtatParticuleRecord p = rig.particle(2e-5, 0.02, 0.0005, 0.0);
        p.TempParticule = c.Tp;
        gasAtParticle(p, rig.inputs());
        SCOPED_TRACE(c.Tp);
        EXPECT_NEAR(p.EtatGazParticule.lamdaGvoisin, c.lambda, 1e-9 * c.lambda);
        // The slope over 900..1100 K (or 300..500 K below the table), not the derivative at Tp.
        EXPECT_NEAR(p.EtatGazParticule.CpGvoisin, c.cp, 1e-9 * c.cp);

        // Started from where any earlier look-up ended, the search finds the same interval.
        particles::StepInputs rising = rig.inputs();
        rising.RisingTemperatures = true;
        for (const int interval :
             {-3, 1, 2, rig.cube.tables.NbPointsTable / 2, rig.cube.tables.NbPointsTable + 4}) {
            EtatParticuleRecord q = rig.particle(2e-5, 0.02, 0.0005, 0.0);
            q.TempParticule = c.Tp;
            q.EtatGazParticule.IntervalleTable = interval;
            gasAtParticle(q, rising);
            EXPECT_EQ(q.EtatGazParticule.lamdaGvoisin, p.EtatGazParticule.lamdaGvoisin) << interval;
            EXPECT_EQ(q.EtatGazParticule.CpGvoisin, p.EtatGazParticule.CpGvoisin) << interval;
            EXPECT_EQ(q.EtatGazParticule.IntervalleTable, p.EtatGazParticule.IntervalleTable) << interval;
        }
    }
}

TEST(GasAtParticle, TheRadialGradientPointsAwayFromTheAxisOnBothSides) {
    // The gas heats away from the axis on both sides; the particle is placed by its distance from it.
    StepRig rig;
    rig.cube.fill(jet::kFunctionTemperature,
                  [](double x, double y) { return 1000.0 + 500.0 * x + 1e4 * std::abs(y); });
    struct Case {
        double PosY;   // m
        double GradTy; // K/m
    };
    for (const Case c : {Case{0.0005, 1e4}, Case{0.0, -1e4}, Case{-0.0005, -1e4}}) {
        EtatParticuleRecord p = rig.particle(2e-5, 0.02, c.PosY, 0.0);
        gasAtParticle(p, rig.inputs());
        EXPECT_NEAR(p.EtatGazParticule.GradTy, c.GradTy, 1e-6) << c.PosY;
        EXPECT_NEAR(p.EtatGazParticule.GradTx, 500.0, 1e-6) << c.PosY;
        EXPECT_EQ(p.EtatGazParticule.Tgas, 1000.0 + 500.0 * rig.cube.x(p.IndiceJ))
            << "the cell's lower corner";
    }
}

TEST(GasAtParticle, TheStepsMassIsTheRefinedHeatingsInRefineMode) {
    StepRig rig;
    steprig::FakeRefinedHeating refined;
    refined.mass = 1.25e-11;
    const steprig::RefinedHeatingInstalled installed(&refined);
    EtatParticuleRecord p = rig.particle(2e-5, 0.02, 0.0005, 0.0);
    gasAtParticle(p, rig.inputs());
    EXPECT_NEAR(p.EtatGazParticule.MasseDuPas, rig.material.Rho * 4.0 / 3.0 * std::numbers::pi * 1e-15,
                1e-24);
    EXPECT_EQ(p.ReynoldsParticule, 0.0) << "no relative speed";
    rig.options.ChauffageRaffine = true;
    gasAtParticle(p, rig.inputs());
    EXPECT_EQ(p.EtatGazParticule.MasseDuPas, refined.mass);
}

} // namespace
