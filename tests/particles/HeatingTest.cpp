// Heat exchange, melting and boiling of one step.

#include "StepRig.h"

#include "particles/Heating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using particles::EtatParticuleRecord;
using particles::heatBalance;
using particles::heatExchange;

// A 20 µm particle in a gas whose state at the node and at the particle's temperature agree, so that
// the Nusselt number is its base law.
EtatParticuleRecord particleInGas(double Re, double Tgas, double Tp) {
    EtatParticuleRecord p;
    p.RayonParticule = 1e-5;
    p.DiametreParticule = 2e-5;
    p.SurfaceParticule = 4.0 * std::numbers::pi * 1e-10;
    p.ReynoldsParticule = Re;
    p.TempParticule = Tp;
    p.CorrectionKnudsen = 1.0;
    auto& g = p.EtatGazParticule;
    g.Tgas = Tgas;
    g.GasCp = g.CpGvoisin = 1000.0;
    g.Visco = g.ViscoVoisin = 1e-4;
    g.RhoG = g.RhoGvoisin = 0.1;
    g.LambdaG = g.LamdaGint = g.lamdaGvoisin = g.Lamdagintvoisin = 0.5;
    g.PrandtlGaz = 0.2;
    g.MasseDuPas = 3900.0 * 4.0 / 3.0 * std::numbers::pi * 1e-15;
    return p;
}

TEST(Heating, TheNusseltLawChangesAboveReynoldsTwoWithoutItsConstant) {
    const steprig::StepRig rig;
    const particles::StepInputs in = rig.inputs();
    struct Case {
        double Re;
        double Nu;
    };
    for (const Case c : {Case{2.0, 2.0 + 0.6 * std::sqrt(2.0) * std::pow(0.2, 0.33)},
                         Case{2.001, 1.05 * std::sqrt(2.001) * std::pow(0.2, 0.3)}}) {
        EtatParticuleRecord p = particleInGas(c.Re, 3000.0, 300.0);
        heatExchange(p, in);
        EXPECT_DOUBLE_EQ(p.Nusselt, c.Nu) << c.Re;
    }
}

TEST(Heating, TheIntegratedConductivityLawExchangesHeatAtEqualTemperatures) {
    const steprig::StepRig rig;
    EtatParticuleRecord p = particleInGas(0.0, 2000.0, 2000.0);
    p.EtatGazParticule.Lamdagintvoisin = 0.4;
    heatExchange(p, rig.inputs());
    EXPECT_NEAR(p.FluxSurface, 2.0 * (1700.0 * 0.5 - 1700.0 * 0.4) / 2.0 / 1e-5, 1e-6);
}

TEST(Heating, TheMoltenFractionFollowsTheEnthalpyWithAPlateauAtTheMeltingPoint) {
    const steprig::StepRig rig;
    const MateriauCourantRecord& m = rig.material;
    const double mass = particleInGas(0.0, 300.0, 300.0).EtatGazParticule.MasseDuPas;
    const double sensible = m.CpS * mass * (m.Tfusion - m.Tinitiale); // J
    const double latent = m.Lfusion * mass;                           // J
    struct Case {
        double enthalpy; // J after the step
        double fraction; // %
        bool onPlateau;
    };
    const Case cases[] = {
        {sensible - 0.2 * latent, 0.0, false},   {sensible, 0.0, false},
        {sensible + 0.5 * latent, 50.0, true},   {sensible + latent, 100.0, false},
        {sensible + 1.3 * latent, 100.0, false},
    };
    for (const Case& c : cases) {
        EtatParticuleRecord p = particleInGas(0.0, 300.0, 2000.0);
        p.EnthalpieParticule = c.enthalpy;
        p.DeltaT = 7.0;
        heatBalance(p, rig.inputs());
        EXPECT_NEAR(p.FractionFondue, c.fraction, 1e-9) << c.enthalpy / latent;
        EXPECT_EQ(p.TempParticule, c.onPlateau ? m.Tfusion : 2007.0) << c.enthalpy / latent;
    }
}

TEST(Heating, AStepThatEntersOrLeavesThePlateauSplitsItsHeat) {
    // The part of the step's heat that brings the particle to the melting point changes its
    // temperature, the rest melts or solidifies it, and the reverse on leaving: the temperature is
    // the one the enthalpy gives. Enthalpies and heats in latent heats, temperatures in latent heats
    // over the capacity from the melting point.
    const steprig::StepRig rig;
    const MateriauCourantRecord& m = rig.material;
    const double mass = particleInGas(0.0, 300.0, 300.0).EtatGazParticule.MasseDuPas;
    const double capacity = m.CpS * mass;                         // J/K
    const double sensible = capacity * (m.Tfusion - m.Tinitiale); // J
    const double latent = m.Lfusion * mass;                       // J
    struct Case {
        std::string name;
        double before, heat; // above the sensible heat to the melting point
        double fraction;     // %
        double after;        // temperature
    };
    const Case cases[] = {
        {"enters from below", -0.05, 0.1, 5.0, 0.0},    {"finishes melting", 0.9, 0.3, 100.0, 0.2},
        {"crosses the plateau", -0.1, 1.3, 100.0, 0.2}, {"enters from above", 1.05, -0.1, 95.0, 0.0},
        {"finishes solidifying", 0.1, -0.3, 0.0, -0.2},
    };
    for (const Case& c : cases) {
        const auto temperature = [&](double t) { return m.Tfusion + t * latent / capacity; };
        const double start = c.before < 0.0 ? c.before : c.before > 1.0 ? c.before - 1.0 : 0.0;
        EtatParticuleRecord p = particleInGas(0.0, 300.0, temperature(start));
        p.EnthalpieParticule = sensible + c.before * latent;
        p.PuissanceConvective = c.heat * latent / p.PasTemps;
        p.DeltaT = c.heat * latent / capacity;
        heatBalance(p, rig.inputs());
        EXPECT_NEAR(p.FractionFondue, c.fraction, 1e-9) << c.name;
        EXPECT_NEAR(p.TempParticule, temperature(c.after), 1e-9) << c.name;
    }
}

TEST(Heating, OnlyHeatReceivedAtTheBoilingPointVaporisesAndTheVapourTakesItsShareOfTheHeat) {
    // A liquid particle at the boiling point that the gas cools loses enthalpy and keeps its mass;
    // one that the gas heats turns that heat into vapour, which leaves with its own heat: what
    // remains holds the liquid's enthalpy at the boiling point.
    const steprig::StepRig rig;
    const MateriauCourantRecord& m = rig.material;
    for (const double power : {-2e-3, 2e-3}) {
        EtatParticuleRecord p = particleInGas(0.0, 300.0, m.Tebulition);
        const double mass = p.EtatGazParticule.MasseDuPas;
        const double perKilogram = m.CpS * (m.Tebulition - m.Tinitiale) + m.Lfusion; // J/kg
        p.EnthalpieParticule = mass * perKilogram;
        const double before = p.EnthalpieParticule;
        p.PuissanceConvective = power;
        p.DeltaT = power * p.PasTemps / mass / m.CpS;
        heatBalance(p, rig.inputs());
        const double heat = power * p.PasTemps;
        const double remaining = std::pow(p.RayonParticule / 1e-5, 3);
        EXPECT_EQ(p.FractionFondue, 100.0);
        if (power < 0.0) {
            EXPECT_LT(p.TempParticule, m.Tebulition);
            EXPECT_EQ(p.EnthalpieParticule, before + heat);
            EXPECT_EQ(p.EnergieVaporisation, 0.0);
            EXPECT_EQ(p.RayonParticule, 1e-5);
        } else {
            EXPECT_EQ(p.TempParticule, m.Tebulition);
            EXPECT_NEAR(p.EnergieVaporisation / heat, 1.0, 1e-9);
            EXPECT_NEAR(1.0 - remaining, heat / m.Lebulition / mass, 1e-15);
            EXPECT_NEAR(p.EnthalpieParticule / (remaining * mass * perKilogram), 1.0, 1e-12);
        }
    }
}

} // namespace
