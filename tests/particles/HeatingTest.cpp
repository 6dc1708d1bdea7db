// Heat exchange, melting and boiling of one step.

#include "StepRig.h"

#include "particles/Heating.h"
#include "particles/StepRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A fine particle, of the radius a flight keeps at the least (1e-8 m), of a liquid of little heat
// capacity at `Tp`, in gas a thousandth of a kelvin hotter: its radiation outweighs the convection,
// and over the start step would carry it below 0 K.
EtatParticuleRecord fineRadiatingParticle(const MateriauCourantRecord& m, double Tp) {
    EtatParticuleRecord p = particleInGas(0.0, Tp + 1e-3, Tp);
    const double R = 1e-8;
    p.RayonParticule = R;
    p.DiametreParticule = 2.0 * R;
    p.SurfaceParticule = 4.0 * std::numbers::pi * R * R;
    p.EtatGazParticule.MasseDuPas = m.Rho * 4.0 / 3.0 * std::numbers::pi * R * R * R;
    const double mass = p.EtatGazParticule.MasseDuPas;
    p.EnthalpieParticule = mass * (m.CpS * (Tp - m.Tinitiale) + m.Lfusion);
    return p;
}

// Where the temperature would fall below 0 K the step changes neither the temperature nor the heat
// the particle holds; and a boiling step whose heat would vaporise more than the whole particle
// leaves it at the radius floor with no heat, never a negative one, in its record too.
TEST(Heating, NoHeatGoesWhereTheTemperatureCannotAndAVaporisedParticleHoldsNone) {
    steprig::StepRig rig;
    MateriauCourantRecord& m = rig.material;
    m.CpS = 1.0; // J/(kg K)
    {
        SCOPED_TRACE("held at its temperature by the 0 K floor");
        const double Tp = 3000.0; // liquid, below the boiling point
        EtatParticuleRecord p = fineRadiatingParticle(m, Tp);
        heatExchange(p, rig.inputs());
        ASSERT_GT(p.PuissanceConvective, 0.0) << "the gas is hotter than the particle";
        ASSERT_LT(p.PuissanceConvective + p.PuissanceRayonnee, 0.0);
        EXPECT_EQ(p.DeltaT, 0.0);
        EXPECT_EQ(p.HeatReceivedShare, 0.0);
        const double before = p.EnthalpieParticule;
        heatBalance(p, rig.inputs());
        EXPECT_EQ(p.TempParticule, Tp);
        EXPECT_EQ(p.EnthalpieParticule, before);
        EXPECT_EQ(p.FractionFondue, 100.0);
    }
    {
        SCOPED_TRACE("boiling off more than its mass");
        EtatParticuleRecord p = particleInGas(0.0, 300.0, m.Tebulition);
        const double mass = p.EtatGazParticule.MasseDuPas;
        p.EnthalpieParticule = mass * (m.CpS * (m.Tebulition - m.Tinitiale) + m.Lfusion + 2.0 * m.Lebulition);
        p.PuissanceConvective = 0.0;
        p.DeltaT = 0.0;
        heatBalance(p, rig.inputs());
        EXPECT_EQ(p.EnthalpieParticule, 0.0);
        EXPECT_EQ(p.RayonParticule, particles::kVaporisedRadius);
        EXPECT_TRUE(p.ArretParticule);
        EXPECT_EQ(particles::quantitiesOfStep(p)[9], 0.0) << "the recorded enthalpy";
    }
}

// A step held to the gas's temperature (at the heating test's floor, or cooling past the gas) gives
// the particle the share of its heat that brings it there. Where the melting point lies on the way
// that is the latent heat still to take or to give up as well, then the heat of the liquid or solid
// on to the gas's temperature, not only the heat that the particle's capacity takes over the same
// kelvins: a particle of little heat capacity melts and solidifies as fast as the heat comes and
// goes. Elsewhere, in refine mode (where the conduction melts the particle), or in gas at the melting
// point, the share is the change to the gas's temperature over DeltaT. Once booked, the temperature is
// the melting point on the plateau and the gas's elsewhere, as much for the solid of almost no heat
// capacity as for alumina. Enthalpies and heats in latent heats, temperatures from the melting point.
TEST(Heating, AStepHeldToTheGasTemperatureTakesOrGivesTheLatentHeatOnItsWay) {
    for (const double cps : {1e-30, 1e-2, steprig::alumina().CpS}) {
        SCOPED_TRACE(testing::Message() << "CpS " << cps << " J/(kg K)");
        steprig::StepRig rig;
        MateriauCourantRecord& m = rig.material;
        m.CpS = cps;
        const double mass = particleInGas(0.0, 300.0, 300.0).EtatGazParticule.MasseDuPas;
        const double capacity = m.CpS * mass;                         // J/K
        const double sensible = capacity * (m.Tfusion - m.Tinitiale); // J
        const double latent = m.Lfusion * mass;                       // J
        const double perKelvin = capacity / latent;                   // a kelvin's heat, in latent heats
        const double far = 200.0;                                     // K, the gas from the melting point
        struct Case {
            const char* what;
            double molten;   // the molten share before the step, on the plateau; or
            double above;    // K, off the plateau: the particle's temperature above the melting point
            double heat;     // the step's heat
            double gasAbove; // K, the gas's temperature above the melting point
            bool refined;
            double fraction; // %, after the step
            double share;    // of the step's heat; < 0: the change to the gas over DeltaT
        };
        const Case cases[] = {
            {"melting, less heat than the latent heat still to take", 0.3, 0.0, 0.5, far, false, 80.0, 1.0},
            {"melting, more than to melt it and warm the liquid to the gas", 0.3, 0.0, 5.0, far, false, 100.0,
             (0.7 + perKelvin * far) / 5.0},
            {"solid, heated past the plateau", 0.0, -50.0, 5.0, far, false, 100.0,
             (1.0 + perKelvin * (50.0 + far)) / 5.0},
            {"solid, heated in gas below the melting point", 0.0, -250.0, 5.0, -far, false, 0.0, -1.0},
            {"molten, heated", 1.0, 50.0, 5.0, far, false, 100.0, -1.0},
            {"melting in refine mode", 0.3, 0.0, 0.5, far, true, 30.0, -1.0},
            {"melting in gas at the melting point", 0.3, 0.0, 0.5, 0.0, false, 30.0, -1.0},
            {"liquid, cooled by less than its latent heat", 1.0, 50.0, -0.5, -far, false,
             50.0 + 100.0 * perKelvin * 50.0, 1.0},
            {"melting, cooled by more than to solidify it and cool the solid to the gas", 0.3, 0.0, -5.0,
             -far, false, 0.0, (0.3 + perKelvin * far) / 5.0},
            {"liquid, cooled past the plateau", 1.0, 50.0, -5.0, -far, false, 0.0,
             (1.0 + perKelvin * (50.0 + far)) / 5.0},
            {"liquid, cooled in gas above the melting point", 1.0, 250.0, -5.0, far, false, 100.0, -1.0},
            {"solid, cooled", 0.0, -50.0, -5.0, -far, false, 0.0, -1.0},
            {"melting, cooled in refine mode", 0.3, 0.0, -0.5, -far, true, 30.0, -1.0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            rig.options.ChauffageRaffine = c.refined;
            EtatParticuleRecord p = particleInGas(0.0, m.Tfusion + c.gasAbove, m.Tfusion + c.above);
            p.EnthalpieParticule = sensible + c.molten * latent + capacity * c.above;
            p.PuissanceConvective = c.heat * latent / p.PasTemps;
            p.PuissanceRayonnee = 0.0;
            // The cooling's hold comes with the temperature's change; the heating's, at the floor.
            particles::temperatureIncrement(p, rig.inputs());
            const double change = p.EtatGazParticule.Tgas - p.TempParticule;
            const double share = c.share >= 0.0 ? c.share : change / (c.heat / perKelvin);
            if (c.heat > 0.0) particles::heatUpToTheGas(p, rig.inputs());
            EXPECT_NEAR(p.HeatReceivedShare, share, 1e-12 * share);
            EXPECT_EQ(p.DeltaT, change);
            if (c.refined) continue;
            heatBalance(p, rig.inputs());
            EXPECT_NEAR(p.FractionFondue, c.fraction, 1e-9);
            const bool onPlateau = c.fraction > 0.0 && c.fraction < 100.0;
            EXPECT_NEAR(p.TempParticule, onPlateau ? m.Tfusion : p.EtatGazParticule.Tgas, 1e-6);
        }
    }
}

// Held to the gas's temperature in gas above its boiling point, a liquid takes the heat up to the
// boiling point and then the latent heat of boiling of the mass it still holds: at its boiling point it
// boils by the step's heat, up to its whole mass. A solid takes its latent heat of melting on the way
// too, and boils as the liquid does. Without a latent heat of boiling, or in refine mode, the heat up
// to the gas's temperature alone.
TEST(Heating, AStepHeldToTheGasTemperatureAboveTheBoilingPointBoilsTheParticleByItsHeat) {
    for (const double cps : {1e-30, 1.0, steprig::alumina().CpS}) {
        SCOPED_TRACE(testing::Message() << "CpS " << cps << " J/(kg K)");
        steprig::StepRig rig;
        MateriauCourantRecord& m = rig.material;
        m.CpS = cps;
        const double mass = particleInGas(0.0, 300.0, 300.0).EtatGazParticule.MasseDuPas;
        const double capacity = m.CpS * mass;                                            // J/K
        const double melting = m.Lfusion * mass;                                         // J
        const double atBoilingPoint = capacity * (m.Tebulition - m.Tinitiale) + melting; // J
        const double boiling = m.Lebulition * mass; // J, boils the whole particle
        const double gas = m.Tebulition + 1000.0;   // K
        // K below the boiling point: a solid 100 K below its melting point
        const double solid = m.Tebulition - m.Tfusion + 100.0;
        struct Case {
            const char* what;
            double below;     // K, the particle below its boiling point
            double heat;      // the step's heat, in latent heats of boiling of the whole particle
            bool refined;     // refine mode
            bool vaporises;   // the material has a latent heat of boiling
            double share;     // of the step's heat; < 0: the change to the gas over DeltaT
            double remaining; // the particle's mass left, a share of its mass
        };
        const Case cases[] = {
            {"boiling, less heat than boils it away", 0.0, 0.4, false, true, 1.0, 0.6},
            {"boiling, more heat than boils it away", 0.0, 4.0, false, true, 0.25, 0.0},
            {"liquid, heated past its boiling point and boiled away", 100.0, 4.0, false, true,
             (capacity * 100.0 / boiling + 1.0) / 4.0, 0.0},
            {"solid, heated past its melting and boiling points and boiled away", solid, 4.0, false, true,
             ((capacity * solid + melting) / boiling + 1.0) / 4.0, 0.0},
            {"boiling in refine mode", 0.0, 0.4, true, true, -1.0, 1.0},
            {"liquid of a material that does not vaporise", 100.0, 4.0, false, false, -1.0, 1.0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            rig.options.ChauffageRaffine = c.refined;
            if (!c.vaporises) m.Lebulition = 0.0;
            EtatParticuleRecord p = particleInGas(0.0, gas, m.Tebulition - c.below);
            const bool liquid = m.Tebulition - c.below >= m.Tfusion;
            p.EnthalpieParticule = atBoilingPoint - capacity * c.below - (liquid ? 0.0 : melting);
            p.PuissanceConvective = c.heat * boiling / p.PasTemps;
            p.PuissanceRayonnee = 0.0;
            particles::temperatureIncrement(p, rig.inputs());
            // The heating test's floor: the step's heat would carry the particle past the gas.
            ASSERT_GT(p.DeltaT, gas - p.TempParticule);
            const double change = gas - p.TempParticule;
            const double share = c.share >= 0.0 ? c.share : change / p.DeltaT;
            particles::heatUpToTheGas(p, rig.inputs());
            EXPECT_NEAR(p.HeatReceivedShare, share, 1e-12 * share);
            EXPECT_EQ(p.DeltaT, change);
            if (c.refined || !c.vaporises) continue;
            const double radius = p.RayonParticule;
            heatBalance(p, rig.inputs());
            EXPECT_EQ(p.TempParticule, m.Tebulition);
            EXPECT_EQ(p.FractionFondue, 100.0);
            EXPECT_NEAR(p.EnergieVaporisation, (1.0 - c.remaining) * boiling, 1e-9 * boiling);
            if (c.remaining > 0.0) {
                EXPECT_FALSE(p.ArretParticule);
                EXPECT_NEAR(p.RayonParticule, radius * std::cbrt(c.remaining), 1e-12 * radius);
                EXPECT_NEAR(p.EnthalpieParticule, atBoilingPoint * c.remaining, 1e-9 * atBoilingPoint);
            } else {
                EXPECT_TRUE(p.ArretParticule) << "boiled away";
                EXPECT_EQ(p.RayonParticule, particles::kVaporisedRadius);
            }
        }
    }
}

// A liquid of the least specific heat the program accepts, 50 K above its melting point in gas 200 K
// below it, cooled by less heat than its enthalpy can tell apart beside its latent heat: it stays
// liquid, at its melting point, never below.
TEST(Heating, ALiquidWhoseEnthalpyCannotHoldTheStepsHeatStaysAtItsMeltingPoint) {
    steprig::StepRig rig;
    MateriauCourantRecord& m = rig.material;
    m.CpS = 1e-30; // J/(kg K)
    EtatParticuleRecord p = particleInGas(0.0, m.Tfusion - 200.0, m.Tfusion + 50.0);
    const double mass = p.EtatGazParticule.MasseDuPas;
    p.EnthalpieParticule = mass * (m.CpS * (m.Tfusion + 50.0 - m.Tinitiale) + m.Lfusion);
    p.PuissanceConvective = -1e-20 * m.Lfusion * mass / p.PasTemps;
    p.PuissanceRayonnee = 0.0;
    particles::temperatureIncrement(p, rig.inputs());
    ASSERT_EQ(p.DeltaT, -250.0) << "held to the gas's temperature";
    heatBalance(p, rig.inputs());
    EXPECT_EQ(p.FractionFondue, 100.0);
    EXPECT_EQ(p.TempParticule, m.Tfusion);
}

} // namespace
