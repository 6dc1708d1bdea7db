// The particle step's sequence: time-step control, end tests and the local cell search, the
// refined heating's calls, the drawing of normal runs, and the failure of a step whose arithmetic
// fails.

#include "StepRig.h"
#include "support/VectorRegisters.h"

#include "display/CouleurEchelle.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using particles::EtatParticuleRecord;
using particles::PasParticule;
using particles::StepFailure;
using steprig::StepRig;
using uniformcube::Settings;

#ifdef TORVANE_VECTOR_STATE
using testsupport::fillUpperHalves;
using testsupport::upperHalvesInUse;
using testsupport::vectorStateReadable;
#endif

// A gas so thin that the classical law gives no drag at all (Re <= 0.01): the particle coasts.
Settings coastingGas() {
    Settings s;
    s.gas.density = 1e-9;
    return s;
}

// A gas so viscous that a 10 µm particle's relative velocity relaxes within nanoseconds.
StepRig viscousRig(double viscosity) {
    Settings s;
    s.gas.viscosity = viscosity;
    StepRig rig(s);
    rig.options.OptionCd = false;
    return rig;
}

TEST(ParticleStep, ADragTooFastForTheStepHalvesItDownToItsFloorAndNeverReversesTheVelocity) {
    struct Case {
        double viscosity; // kg/(m s)
        double pasTemps;  // s, the step taken
        bool floorReached;
    };
    // At 10 kg/(m s) the explicit velocity change first stays within the start velocity at 1/32 of
    // the start step; at 1e4 it would reverse it even at the floor, where the step stands.
    for (const Case c : {Case{10.0, 1e-7 / 32.0, false}, Case{1e4, 1e-7 / 64.0, true}}) {
        SCOPED_TRACE(c.viscosity);
        const StepRig rig = viscousRig(c.viscosity);
        const double x0 = 0.02, v = 1.0;
        EtatParticuleRecord p = rig.particle(1e-5, x0, 0.0005, v);
        PasParticule(p, rig.inputs());
        EXPECT_EQ(p.PasTemps, c.pasTemps);
        const double dv = p.AccelX * p.PasTemps;
        if (c.floorReached) {
            // The drag brings the particle to the gas's velocity, not beyond, over the step booked.
            EXPECT_LT(dv, -v);
            EXPECT_EQ(p.VitesseX, 0.0);
            EXPECT_EQ(p.PosX, x0 + (0.5 * -v) * p.PasTemps);
        } else {
            EXPECT_GE(dv, -v);
            EXPECT_LT(2.0 * dv, -v) << "the step twice as long would reverse the velocity";
            EXPECT_EQ(p.VitesseX, v + dv);
            EXPECT_EQ(p.PosX, x0 + (0.5 * dv + p.VitesseX) * p.PasTemps);
        }
    }
}

#ifdef TORVANE_VECTOR_STATE
// With the upper halves in use, every scalar instruction of the step waited on them: a step took
// six times as long. Looked at from within the step (the refined heating's call, midway): by the
// step's end the library's own copies may have cleared them anyway.
TEST(ParticleStep, AStepRunsWithTheUpperHalvesOfTheVectorRegistersCleared) {
    if (!vectorStateReadable()) GTEST_SKIP() << "the processor does not say which registers are in use";
    StepRig rig;
    rig.options.ChauffageRaffine = true;
    struct Observing : steprig::FakeRefinedHeating {
        bool inUse = true;
        void PasChaleur(EtatParticuleRecord&, double&, double&, double&, double&, double&, double&) override {
            inUse = upperHalvesInUse();
            ++steps;
        }
    } refined;
    const double d = 1e-5;
    refined.mass = rig.material.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(d / 2.0, 3);
    const steprig::RefinedHeatingInstalled installed(&refined);
    EtatParticuleRecord p = rig.particle(d, 0.02, 0.0005, 1.0);
    const particles::StepInputs in = rig.inputs();
    fillUpperHalves();
    ASSERT_TRUE(upperHalvesInUse());
    PasParticule(p, in);
    ASSERT_EQ(refined.steps, 1);
    EXPECT_FALSE(refined.inUse);
}
#endif

TEST(ParticleStep, AComponentAtRestRelativeToTheGasSkipsTheVelocityTest) {
    // Thermophoresis across a radial gradient accelerates a particle without radial velocity, which
    // would need a step of no length if |dv / v0| were tested; the axial relative velocity relaxes slowly.
    Settings s;
    s.Tgas = 3000.0;
    StepRig rig(s);
    rig.cube.fill(jet::kFunctionTemperature, [](double, double y) { return 3000.0 + 1e5 * std::abs(y); });
    rig.options.OptionThermophoresis = true;
    EtatParticuleRecord p = rig.particle(5e-5, 0.02, 0.0005, 50.0);
    PasParticule(p, rig.inputs());
    EXPECT_NE(p.AccelY, 0.0);
    EXPECT_EQ(p.PasTemps, 1e-7);
}

TEST(ParticleStep, ADisplacementBeyondTwoThirdsOfTheCellHalvesTheStep) {
    Settings s = coastingGas();
    s.dx = 3e-6; // a displacement may reach 2e-6 m: 20 m/s over 1e-7 s
    struct Case {
        double velocity; // m/s, axial
        double across;   // m/s, horizontal
        double pasTemps; // s
        bool mayGrow;    // the doubled step would still fit
    };
    // A halved step's displacement is more than half the limit: it may not grow. The horizontal
    // displacement is held to the radial cell (1 mm here), not to the axial one.
    for (const Case c : {Case{19.9, 0.0, 1e-7, false}, Case{20.1, 0.0, 5e-8, false},
                         Case{50.0, 0.0, 2.5e-8, false}, Case{0.0, 1e4, 5e-8, false}}) {
        SCOPED_TRACE(testing::Message() << c.velocity << " " << c.across);
        const StepRig rig(s);
        EtatParticuleRecord p = rig.particle(1e-5, 20 * s.dx + 1e-7, 0.0005, c.velocity, 0.0, c.across);
        PasParticule(p, rig.inputs());
        EXPECT_EQ(p.AccelX, 0.0);
        EXPECT_EQ(p.PasTemps, c.pasTemps);
        EXPECT_EQ(p.StepMayGrow, c.mayGrow);
        EXPECT_EQ(p.PosX, 20 * s.dx + 1e-7 + c.velocity * p.PasTemps) << "one displacement of the final step";
        EXPECT_EQ(p.PosZ, c.across * p.PasTemps);
    }
}

TEST(ParticleStep, AHeatExchangeTooFastForTheStepHalvesItDownToItsFloorAndNeverPassesTheGas) {
    // A 2 µm particle in gas at 6000 K: its explicit temperature change would pass the gas's even at
    // the floor, where the halving stops above 1e-8 s. The step stands with the step it was computed
    // with; the particle reaches the gas's temperature and takes the share of the heat that brings
    // it there. A particle four times larger heats four times slower, within the start step. A
    // particle 0.6 K below the gas may warm by up to the difference rounded to a whole kelvin.
    struct Case {
        double diameter; // m
        double Tgas, T0; // K
        double pasTemps; // s
        bool floorReached;
        bool pastTheGas; // within the rounded difference
    };
    for (const Case c :
         {Case{2e-6, 6000.0, 300.0, 1e-7 / 8.0, true, true}, Case{8e-6, 6000.0, 300.0, 1e-7, false, false},
          Case{8.4e-6, 1000.6, 1000.0, 1e-7, false, true}}) {
        SCOPED_TRACE(c.diameter);
        Settings s;
        s.Tgas = c.Tgas;
        s.gas.density = 1.0;
        s.gas.conductivity = 3.5;
        StepRig rig(s);
        rig.material.Tebulition = 1e6;
        rig.material.Tfusion = 1e5;
        EtatParticuleRecord p = rig.particle(c.diameter, 0.02, 0.0005, 1.0);
        p.TempParticule = c.T0;
        PasParticule(p, rig.inputs());
        EXPECT_EQ(p.PasTemps, c.pasTemps);
        const double heat = (p.PuissanceConvective + p.PuissanceRayonnee) * p.PasTemps; // J
        const double explicitChange = heat / p.EtatGazParticule.MasseDuPas / rig.material.CpS;
        EXPECT_EQ(explicitChange > c.Tgas - c.T0, c.pastTheGas);
        if (c.floorReached) {
            EXPECT_EQ(p.TempParticule, c.Tgas);
            EXPECT_DOUBLE_EQ(p.EnthalpieParticule, heat * (c.Tgas - c.T0) / explicitChange);
        } else {
            EXPECT_LE(explicitChange, ui::roundHalfEven(c.Tgas - c.T0));
            EXPECT_EQ(p.TempParticule, c.T0 + explicitChange);
            EXPECT_EQ(p.EnthalpieParticule, heat);
        }
    }
}

TEST(ParticleStep, AFineParticleBoilingAtTheHeatingFloorTakesTheHeatThatBoilsItAway) {
    // A 0.3 µm alumina droplet at its boiling point in gas at 6000 K: even at the heating test's floor
    // the step's heat would carry it far past the gas's temperature. The droplet cannot pass its
    // boiling point: the heat boils it, and the step's heat is more than the latent heat of boiling of
    // its whole mass, so it boils away in that step, taking that heat and no more. Its heat up to the
    // gas's temperature alone would boil off only part of it.
    Settings s;
    s.Tgas = 6000.0;
    s.gas.density = 1.0;
    s.gas.conductivity = 3.5;
    const StepRig rig(s);
    const MateriauCourantRecord& m = rig.material;
    const double d = 0.3e-6;
    EtatParticuleRecord p = rig.particle(d, 0.02, 0.0005, 1.0);
    const double mass = m.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(d / 2.0, 3);
    p.TempParticule = m.Tebulition;
    p.EnthalpieParticule = mass * (m.CpS * (m.Tebulition - m.Tinitiale) + m.Lfusion);
    PasParticule(p, rig.inputs());
    ASSERT_EQ(p.PasTemps, 1e-7 / 8.0) << "the floor";
    const double stepHeat = (p.PuissanceConvective + p.PuissanceRayonnee) * p.PasTemps; // J
    const double boiling = mass * m.Lebulition;                                         // J, boils it whole
    EXPECT_GT(stepHeat, boiling);
    EXPECT_LT(mass * m.CpS * (s.Tgas - m.Tebulition), boiling);
    EXPECT_NEAR(p.HeatReceivedShare, boiling / stepHeat, 1e-12);
    EXPECT_NEAR(p.EnergieVaporisation / boiling, 1.0, 1e-12);
    EXPECT_EQ(p.TempParticule, m.Tebulition);
    EXPECT_TRUE(p.ArretParticule) << "boiled away";
    EXPECT_EQ(p.RayonParticule, particles::kVaporisedRadius);
}

// A 10 µm alumina particle injected slowly into a uniform 6000 K gas moving at 500 m/s: dragged up
// to speed, it heats, melts and boils at the start step all along. Each step's velocity, temperature,
// enthalpy, molten share, radius and heat of vaporisation are those the explicit step gives, bit for
// bit (their digest since the enthalpy books radiation and the vapour takes its share of the heat).
TEST(ParticleStep, AFlightThatNeverHalvesItsStepIsTheExplicitStepsStepForStep) {
    Settings s;
    s.gas = {1200.0, 0.05, 2e-4, 0.6};
    s.Tgas = 6000.0;
    s.Ugaz = 500.0;
    s.dx = 0.05;
    const StepRig rig(s);
    EtatParticuleRecord p = rig.particle(1e-5, 0.02, 0.0005, 20.0);
    std::uint64_t digest = 1469598103934665603ull;
    bool halved = false;
    double boilsAt = 0.0;
    rig.fly(p, 1400, [&](const EtatParticuleRecord& q) {
        halved = halved || q.PasTemps != 1e-7;
        for (const double v :
             {q.PosX, q.PosY, q.VitesseX, q.VitesseRelX, q.TempParticule, q.EnthalpieParticule,
              q.FractionFondue, q.RayonParticule, q.EnergieVaporisation, q.TempsVol}) {
            const auto bits = std::bit_cast<std::uint64_t>(v);
            for (int i = 0; i < 8; ++i)
                digest = (digest ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
        if (boilsAt == 0.0 && q.EnergieVaporisation > 0.0) boilsAt = q.TempsVol;
        return false;
    });
    EXPECT_EQ(p.NbPas, 1400);
    EXPECT_FALSE(halved);
    EXPECT_EQ(p.FractionFondue, 100.0);
    EXPECT_NEAR(boilsAt, 465 * 1e-7, 1e-12) << "it boils over its last thousand steps";
    EXPECT_EQ(digest, 4058235350828905422ull);
}

TEST(ParticleStep, AHalvedStepDoublesBackToTheStartStepAndNoFurther) {
    // A particle carried by the gas, whose tests all hold with room to spare, after a step that a
    // transient halved three times.
    Settings s;
    s.Ugaz = 50.0;
    const StepRig rig(s);
    EtatParticuleRecord p = rig.particle(2e-5, 0.02, 0.0005, 50.0);
    p.PasTemps = 1e-7 / 8.0;
    p.StepMayGrow = true;
    std::vector<double> steps;
    rig.fly(p, 6, [&steps](const EtatParticuleRecord& q) {
        steps.push_back(q.PasTemps);
        return false;
    });
    EXPECT_EQ(steps, (std::vector<double>{1e-7 / 4.0, 1e-7 / 2.0, 1e-7, 1e-7, 1e-7, 1e-7}));
}

TEST(ParticleStep, ReachingTheSprayDistanceEndsTheFlight) {
    const Settings s = coastingGas();
    const double x0 = 0.02, v = 30.0;
    const double arrival = x0 + (0.5 * 0.0 * 1e-7 + v) * 1e-7; // as the step moves it
    struct Case {
        double distance; // m
        bool ends;
    };
    for (const Case c : {Case{arrival, true}, Case{std::nextafter(arrival, 1.0), false}}) {
        StepRig rig(s);
        rig.distance = c.distance;
        EtatParticuleRecord p = rig.particle(1e-5, x0, 0.0005, v);
        PasParticule(p, rig.inputs());
        EXPECT_EQ(p.PosX, arrival);
        EXPECT_EQ(p.ArretParticule, c.ends);
    }
}

TEST(ParticleStep, TheLocalSearchTakesTheFirstCellThatHoldsTheParticle) {
    // A particle at rest exactly on the abscissa of station 5 and the ordinate of node 3 lies in the
    // cells below both.
    const StepRig rig;
    EtatParticuleRecord p = rig.particle(1e-5, rig.cube.x(5), rig.cube.y(rig.cube.settings.nodes + 3), 0.0);
    p.IndiceJ = 7;
    p.IndiceK = static_cast<std::int16_t>(rig.cube.settings.nodes + 6);
    PasParticule(p, rig.inputs());
    EXPECT_FALSE(p.ArretParticule);
    EXPECT_EQ(p.IndiceJ, 4);
    EXPECT_EQ(p.IndiceK, rig.cube.settings.nodes + 2);
}

TEST(ParticleStep, TheLocalSearchSkipsTheAxisCellOfNoHeight) {
    // A particle flying along the axis: the cube holds the axis at points N and N + 1, and the cell
    // between them has no height (no radial gradient, no displacement that fits).
    Settings s;
    s.Ugaz = 100.0;
    const StepRig rig(s);
    const int N = s.nodes;
    EtatParticuleRecord p = rig.particle(2e-5, 0.02, 0.0, 100.0);
    p.IndiceK = static_cast<std::int16_t>(N + 5);
    for (int i = 0; i < 50; ++i)
        ASSERT_NO_THROW(rig.step(p)) << "step " << i;
    EXPECT_FALSE(p.ArretParticule);
    EXPECT_NE(p.IndiceK, N);
    EXPECT_GE(p.PasTemps, 1e-7) << "nothing to follow: the step never collapses on the axis";
    EXPECT_GT(p.PosX, 0.02 + 50 * 99.0 * 1e-7);
}

TEST(ParticleStep, AParticleTooSmallToFollowKeepsItsCellAndFlag) {
    const StepRig rig;
    EtatParticuleRecord p = rig.particle(1e-5, rig.cube.x(5), 0.0005, 0.0);
    p.RayonParticule = 5e-8;
    p.IndiceJ = 9; // not the cell that holds it
    PasParticule(p, rig.inputs());
    EXPECT_EQ(p.IndiceJ, 9);
    EXPECT_FALSE(p.ArretParticule);
}

// The search moves the particle along its path, here by a metre: the step's reach along the axis,
// which bounds it otherwise, leaves it unbounded.
TEST(ParticleStep, TheFullGridSearchRunsNearTheNozzleOrDuringTheFirstStepsOnly) {
    struct Case {
        std::int32_t NbPas;
        double xend; // m
        bool searched;
    };
    for (const Case c : {Case{0, 0.0, true}, Case{4, 0.0, true}, Case{5, 0.0, false}, Case{5, 0.3, true}}) {
        StepRig rig;
        int searches = 0;
        rig.fullSearch = [&searches](EtatParticuleRecord& q) {
            ++searches;
            q.PosX += 1.0;
        };
        rig.xend = c.xend;
        // Far downstream of its recorded cell: the local search cannot find it.
        EtatParticuleRecord p = rig.particle(1e-5, 0.3, 0.0005, 0.0);
        p.IndiceJ = 2;
        p.NbPas = c.NbPas;
        const double reach = particles::axialReachOfStep(p, rig.inputs());
        PasParticule(p, rig.inputs());
        EXPECT_EQ(searches, c.searched ? 1 : 0) << c.NbPas << " " << c.xend;
        EXPECT_TRUE(p.ArretParticule);
        EXPECT_LE(std::abs(p.PosX - 0.3), reach) << c.NbPas << " " << c.xend;
    }
}

TEST(ParticleStep, TheRefinedRecordClosesOnceWhenTheFlightEnds) {
    struct Case {
        std::string name;
        double distance;      // m
        std::int16_t IndiceJ; // recorded cell
        bool fullSearchFinds; // the full search finds the particle again
        double radiusAfter;   // m, radius the refined heating leaves (0: unchanged)
        int closings;         // times the refined record closes
        bool ends;
    };
    const Case cases[] = {
        {"moved to a neighbouring cell", 1.0, 2, false, 0.0, 0, false},
        {"found again by the full search", 1.0, 30, true, 0.0, 0, false},
        {"lost", 1.0, 30, false, 0.0, 1, true},
        {"arrived", 0.0, 2, false, 0.0, 1, true},
        {"vaporised", 1.0, 2, false, 5e-9, 1, true},
    };
    for (const Case& c : cases) {
        StepRig rig;
        rig.options.ChauffageRaffine = true;
        rig.distance = c.distance;
        struct Refined : steprig::FakeRefinedHeating {
            double radiusAfter = 0.0;
            void PasChaleur(EtatParticuleRecord& p, double&, double&, double&, double&, double&,
                            double&) override {
                ++steps;
                if (radiusAfter > 0.0) p.RayonParticule = radiusAfter;
            }
        } refined;
        refined.radiusAfter = c.radiusAfter;
        const double d = 2e-5;
        refined.mass = rig.material.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(d / 2.0, 3);
        const steprig::RefinedHeatingInstalled installed(&refined);
        EtatParticuleRecord p = rig.particle(d, rig.cube.x(3) + 0.001, 0.0005, 10.0);
        p.IndiceJ = c.IndiceJ;
        if (c.fullSearchFinds)
            rig.fullSearch = [&rig](EtatParticuleRecord& q) {
                q.IndiceJ = static_cast<std::int16_t>(rig.cube.stationOf(q.PosX));
                q.ArretParticule = false;
            };
        PasParticule(p, rig.inputs());
        EXPECT_EQ(refined.steps, 1) << c.name;
        EXPECT_EQ(refined.ends, c.closings) << c.name;
        EXPECT_EQ(p.ArretParticule, c.ends) << c.name;
    }
}

TEST(ParticleStep, TheEvaporationRateOfTheRefinedHeatingStaysWithItsFlight) {
    StepRig rig;
    rig.cube.fill(jet::kFunctionTemperature, [](double, double) { return 5000.0; });
    const double d = 3e-5;
    steprig::FakeRefinedHeating refined;
    refined.mass = rig.material.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(d / 2.0, 3);
    refined.dmdt = -1e-7; // kg/s
    const steprig::RefinedHeatingInstalled installed(&refined);

    rig.options.ChauffageRaffine = true;
    EtatParticuleRecord p = rig.particle(d, 0.02, 0.0005, 50.0);
    rig.fly(p, 3);
    ASSERT_EQ(p.DmDt, refined.dmdt);

    // The next flight, not refined, on the record the refined one left, heats as a fresh particle does.
    rig.options.ChauffageRaffine = false;
    EtatParticuleRecord fresh = rig.particle(d, 0.02, 0.0005, 50.0);
    EtatParticuleRecord next = fresh;
    next.DmDt = p.DmDt;
    PasParticule(next, rig.inputs());
    PasParticule(fresh, rig.inputs());
    EXPECT_EQ(next.DmDt, 0.0);
    EXPECT_EQ(next.Nusselt, fresh.Nusselt);
    EXPECT_EQ(next.TempParticule, fresh.TempParticule);
}

TEST(ParticleStep, NormalRunsDrawEachStepInTheColourOfItsTemperatureAndFastRunsNothing) {
    steprig::RecordingHost host;
    const steprig::RunHostInstalled installed(&host);
    for (const bool normal : {false, true}) {
        host.segments.clear();
        StepRig rig;
        rig.control.TirNormal = normal;
        EtatParticuleRecord p = rig.particle(2e-5, 0.02, 0.0005, 30.0);
        rig.fly(p, 3);
        ASSERT_EQ(host.segments.size(), normal ? 3u : 0u);
        if (!normal) continue;
        // 300 K of a 2327 K melting point: step 1 + 17 x 300 / 2327 = 3.19, so 3.
        EXPECT_EQ(host.segments.back().couleur, display::CouleurEchelle(3));
        EXPECT_EQ(host.segments.back().x, static_cast<float>(p.PosX));
        EXPECT_EQ(host.segments.back().y, static_cast<float>(p.PosY));
    }
}

TEST(ParticleStep, AStepWhoseArithmeticFailsFailsTheParticleBeforeAnythingIsRecordedOrDrawn) {
    struct Case {
        std::string name;
        void (*prepare)(StepRig&, EtatParticuleRecord&);
    };
    const Case cases[] = {
        {"no density", [](StepRig& r, EtatParticuleRecord&) { r.material.Rho = 0.0; }},
        {"no specific heat", [](StepRig& r, EtatParticuleRecord&) { r.material.CpS = 0.0; }},
        {"no latent heat of melting", [](StepRig& r, EtatParticuleRecord&) { r.material.Lfusion = 0.0; }},
        {"no solid conductivity", [](StepRig& r, EtatParticuleRecord&) { r.material.LambdaS = 0.0; }},
        {"no melting point", [](StepRig& r, EtatParticuleRecord&) { r.material.Tfusion = 0.0; }},
        {"no gas tables", [](StepRig& r, EtatParticuleRecord&) { r.cube.tables.NbPointsTable = 0; }},
        {"cell outside the jet", [](StepRig&, EtatParticuleRecord& p) { p.IndiceJ = 0; }},
        {"molten above 18625 K, where the surface tension vanishes",
         [](StepRig& r, EtatParticuleRecord& p) {
             r.material.Tebulition = 30000.0;
             p.TempParticule = 19000.0;
             p.EnthalpieParticule = 1.0; // well past full melting for this mass
         }},
        // Values that reach nothing the step computes, which the check alone finds.
        {"a cell longer than the Double range",
         [](StepRig& r, EtatParticuleRecord& p) {
             r.cube.r.CubeResultats(jet::kFunctionX, p.IndiceJ, p.IndiceK) = 1e308;
             r.cube.r.CubeResultats(jet::kFunctionX, p.IndiceJ + 1, p.IndiceK) = -1e308;
         }},
        {"an infinite viscosity at the particle's temperature (its Nusselt number's correction 0)",
         [](StepRig& r, EtatParticuleRecord& p) {
             p.TempParticule = 400.0; // between two rows of the tables
             for (double& mu : r.cube.tables.TabMu1)
                 mu = std::numeric_limits<double>::infinity();
         }},
    };
    steprig::RecordingHost host;
    const steprig::RunHostInstalled installed(&host);
    for (const bool normal : {false, true}) {
        for (const Case& c : cases) {
            StepRig rig;
            rig.control.TirNormal = normal;
            EtatParticuleRecord p = rig.particle(2e-5, 0.02, 0.0005, 30.0);
            c.prepare(rig, p);
            host.segments.clear();
            EXPECT_THROW(PasParticule(p, rig.inputs()), StepFailure)
                << c.name << (normal ? " normal" : " fast");
            EXPECT_EQ(p.PasTrajectoire, particles::StepQuantities{}) << c.name;
            EXPECT_TRUE(host.segments.empty()) << c.name;
        }
    }
}

} // namespace
