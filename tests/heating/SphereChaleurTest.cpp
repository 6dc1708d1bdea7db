/*
 * Drives the refined sphere heating through SphereRig in the order a flight needs. rig.init()
 * calls InitChaleur and must come before any step. Each rig.step() is one PasChaleur call, and
 * FinChaleur closes the record. The tests check the history rows and radial profiles the heating
 * stores, and the StepFailure it throws for missing material properties, unstarted particles or
 * unusable input. They also follow the phase states through melting, evaporation and
 * resolidification and check that the five front positions never cross.
 */
#include "SphereRig.h"

#include "particles/ParticleStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using sphererig::SphereRig;

namespace {

// The fronts in their order and every value a number.
void expectSound(const SphereRig& rig) {
    // PosFront holds five normalised positions that must be non-decreasing. Comparing each
    // neighbour pair catches any two fronts that cross.
    const auto& s = rig.sphere.PosFront();
    EXPECT_LE(s[0], s[1]);
    EXPECT_LE(s[1], s[2]);
    EXPECT_LE(s[2], s[3]);
    EXPECT_LE(s[3], s[4]);
    EXPECT_TRUE(std::isfinite(rig.p.TempParticule));
    EXPECT_TRUE(std::isfinite(rig.p.RayonParticule));
    EXPECT_TRUE(std::isfinite(rig.sphere.DmDt()));
    // ASSERT stops at the first node that is not finite and streams its index.
    for (int i = 0; i < heating::kNodes; ++i)
        ASSERT_TRUE(std::isfinite(rig.sphere.ThetaNouveau()[i])) << i;
}

} // namespace

// HistX reads 0.0123 after Text3 is set to " 0.0123 m", so the injection distance is taken from
// that text. All three fronts start at the initial radius, half of the rig's 2.5e-5 m diameter.
TEST(InitChaleur, StartsTheRecordAtInjection) {
    SphereRig rig;
    rig.sphere.Inputs.Text3 = " 0.0123 m";
    rig.init();
    const auto& s = rig.sphere;
    ASSERT_EQ(s.NbHist, 1);
    ASSERT_EQ(s.NbProfils, 1);
    ASSERT_EQ(s.History.size(), 2u);
    const heating::HistoryRow& l = s.History[0];
    EXPECT_EQ(l.HistTPlasma, 300.0);
    EXPECT_EQ(l.HistTCentre, 300.0);
    EXPECT_EQ(l.HistTSurface, 300.0);
    EXPECT_EQ(l.HistX, 0.0123);
    EXPECT_EQ(l.HistFrontFusion, 1.25e-5);
    EXPECT_EQ(l.HistFrontEvap, 1.25e-5);
    EXPECT_EQ(l.HistFrontSolid, 1.25e-5);
    const heating::RadialProfile& p = s.ProfilsT[0];
    // Radii are normalised: 0 at the centre and 1 at node 41 and at every node out to 121. Node 40
    // lies just inside the surface.
    EXPECT_EQ(p.Radius[0], 0.0);
    EXPECT_EQ(p.Radius[41], 1.0);
    EXPECT_EQ(p.Radius[121], 1.0);
    EXPECT_LT(p.Radius[40], 1.0);
    EXPECT_EQ(p.Temperature[121], 300.0);
    // The mass is that of a solid sphere: 4/3·3900·π·(1.25e-5)³ ≈ 3.19e-11 kg, checked to 1e-20
    // kg.
    EXPECT_NEAR(s.MasseCourante(), 4.0 / 3.0 * 3900.0 * M_PI * std::pow(1.25e-5, 3), 1e-20);
}

TEST(PasChaleur, RecordsARowAndAProfileEveryTwentiethStep) {
    SphereRig rig;
    rig.init();
    for (int n = 1; n <= 41; ++n) {
        rig.p.PosX = 0.001 * n;
        rig.step(3000.0, 1e4);
        // Rows are booked every twentieth step on top of the initial one. n = 19 gives 1, n = 20
        // gives 2, and n = 40 and 41 both give 3.
        const int rows = n / 20 + 1;
        ASSERT_EQ(rig.sphere.NbHist, rows) << n;
        ASSERT_EQ(rig.sphere.NbProfils, rows) << n;
    }
    // Row 1 is booked at step 20, where PosX is 0.001·20. Profile 2 is booked at step 40, so its
    // time is 40 steps of 1e-7 s.
    EXPECT_EQ(rig.sphere.History[1].HistX, 0.020);
    EXPECT_EQ(rig.sphere.History[2].HistX, 0.040);
    EXPECT_NEAR(rig.sphere.ProfilsTemps[2], 40e-7, 1e-18);
    EXPECT_GT(rig.sphere.History[2].HistTSurface, rig.sphere.History[1].HistTSurface);
}

TEST(FinChaleur, ClosesASingleParticlesRecordAtTheSprayDistance) {
    SphereRig rig;
    rig.init();
    for (int n = 0; n < 25; ++n)
        rig.step(3000.0, 1e4);
    // The particle has flown past the 0.1 m spray distance. The closing row is written at the
    // distance itself, at the gas temperature passed in and at the particle's surface temperature.
    rig.p.PosX = 0.1004;
    double tg = 2500.0;
    rig.sphere.FinChaleur(rig.p, tg);
    // A second FinChaleur call must not add another row, so NbHist stays at 2.
    rig.sphere.FinChaleur(rig.p, tg);
    const auto& s = rig.sphere;
    ASSERT_EQ(s.NbHist, 2);
    EXPECT_EQ(s.History[2].HistX, 0.1);
    EXPECT_EQ(s.History[2].HistTPlasma, 2500.0);
    EXPECT_EQ(s.History[2].HistTSurface, rig.p.TempParticule);
    // The closing profile is timed at 25 steps of 1e-7 s, which is 2.5e-6 s.
    EXPECT_NEAR(s.ProfilsTemps[2], 25e-7, 1e-18);
    EXPECT_EQ(s.ProfilsT[2].Temperature[41], rig.p.TempParticule);
}

// With TirPoudre set, FinChaleur writes no closing row or profile: slot 2 keeps a time of 0.
TEST(FinChaleur, LeavesAPowderParticlesRecordAsItsLastStepLeftIt) {
    SphereRig rig;
    rig.options.TirPoudre = true;
    rig.init();
    for (int n = 0; n < 25; ++n)
        rig.step(3000.0, 1e4);
    double tg = 2500.0;
    rig.sphere.FinChaleur(rig.p, tg);
    EXPECT_EQ(rig.sphere.History[2].HistTemps, 0.0);
    EXPECT_EQ(rig.sphere.ProfilsTemps[2], 0.0);
}

TEST(PasChaleur, ASubStepEndsOnAShorterTrajectoryStep) {
    // Started on a step of 1e-7 s and then flown with steps of 1e-9 s, the particle heats as one
    // started on 1e-9 s: never for longer than the flight.
    SphereRig longSteps(2.5e-5, 1e-7), shortSteps(2.5e-5, 1e-9);
    longSteps.init();
    shortSteps.init();
    // The step is cut to 1e-9 s after InitChaleur was given 1e-7 s. One hundred steps then total
    // 1e-7 s of flight, and TempsChauffe must equal that, not 100·1e-7 s.
    longSteps.p.PasTemps = 1e-9;
    for (int n = 0; n < 100; ++n) {
        longSteps.step(3000.0, 1e4);
        shortSteps.step(3000.0, 1e4);
    }
    EXPECT_NEAR(longSteps.p.TempParticule, shortSteps.p.TempParticule, 1e-9);
    EXPECT_NEAR(longSteps.sphere.TempsChauffe(), 1e-7, 1e-20);
}

TEST(InitChaleur, RefusesAMaterialWithoutANeededProperty) {
    // A value of 0 is one a file did not give (a material the materials table lacks): the user is told
    // where to give it.
    struct Case {
        // A pointer to member lets each case break one property of the rig's material before init.
        double MateriauCourantRecord::*property;
        double value;
        const char* says;
    };
    for (const Case& c : {Case{&MateriauCourantRecord::masseMolaire, 0.0,
                               "the material's molar mass is not known: give it in the material window"},
                          Case{&MateriauCourantRecord::CpL, 0.0,
                               "the material's liquid specific heat is not known: give it in the material window"},
                          Case{&MateriauCourantRecord::LambdaL, -1.0, "the material's liquid conductivity is not positive"},
                          Case{&MateriauCourantRecord::Lebulition, 0.0, "the material's latent heat of boiling is not known"},
                          Case{&MateriauCourantRecord::Tfusion, -5.0, "the material's melting point is not positive"}}) {
        SphereRig rig;
        // A value of 0 must give a "not known" message naming where to give it, and a negative
        // value a "not positive" one. The failure comes from the first step, not from init.
        rig.materiau.*c.property = c.value;
        rig.init();
        try {
            rig.step(3000.0, 1e4);
            ADD_FAILURE() << c.says;
        } catch (const particles::StepFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(InitChaleur, NeedsNoBoilingPropertiesWithoutEvaporation) {
    SphereRig rig;
    // With evaporation off, a molar mass of 0 is accepted, so only the boiling properties go
    // unchecked.
    rig.materiau.masseMolaire = 0.0;
    rig.sphere.Inputs.Evaporation = false;
    rig.init();
    EXPECT_NO_THROW(rig.step(3000.0, 1e4));
}

TEST(PasChaleur, StopsAParticleItWasNotStartedFor) {
    SphereRig rig;
    // Setting the radius by hand without InitChaleur must make the first step throw.
    rig.p.RayonParticule = 1.25e-5;
    EXPECT_THROW(rig.step(3000.0, 1e4), particles::StepFailure);
}

TEST(PasChaleur, StopsOnAGasOfNoTemperature) {
    SphereRig rig;
    rig.init();
    // A NaN gas temperature must throw rather than spread NaN into the nodes.
    EXPECT_THROW(rig.step(std::nan(""), 1e4), particles::StepFailure);
}

TEST(PasChaleur, StopsAParticleThatMeltsThroughFasterThanItsSubSteps) {
    // A particle that conducts so well that it is uniform, just below its melting point: every
    // node melts within the same sub-step however short.
    struct Case {
        double timeStep;     // s
        double conductivity; // W/(m K)
        const char* message;
    };
    // Each case expects its own text. The 1e-7 s step must report a 1e-12 s sub-step, and the 1e-5
    // s step must report 10000 conduction sub-steps.
    for (const Case& c : {Case{1e-7, 1e9, "1e-12 s"}, Case{1e-5, 1e6, "10000 conduction sub-steps"}}) {
        SphereRig rig(2.5e-5, c.timeStep);
        rig.materiau.LambdaS = rig.materiau.LambdaL = c.conductivity;
        // Starting 0.01 K below melting, with near-infinite conductivity keeping the particle
        // uniform, puts every node over the melting point in the same sub-step.
        rig.materiau.Tinitiale = rig.materiau.Tfusion - 0.01;
        rig.init();
        try {
            for (int n = 0; n < 10; ++n)
                rig.step(3000.0, 1e4);
            ADD_FAILURE() << c.message;
        } catch (const particles::StepFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PasChaleur, MeltsEvaporatesAndResolidifiesWithItsFrontsInOrder) {
    SphereRig rig;
    rig.init();
    int n = 0;
    // Heats at 10000 K with h = 4e4 until phase state 2 is reached, allowing at most 3000 steps.
    for (; n < 3000 && rig.sphere.EtatPhase < 2; ++n)
        rig.step(10000.0, 4e4);
    ASSERT_EQ(rig.sphere.EtatPhase, 2);
    double radius = rig.p.RayonParticule;
    for (int k = 0; k < 2000; ++k) {
        rig.step(10000.0, 4e4);
        expectSound(rig);
        // While evaporating, the radius must never grow and DmDt must stay at or below 0.
        EXPECT_LE(rig.p.RayonParticule, radius);
        EXPECT_LE(rig.sphere.DmDt(), 0.0);
        radius = rig.p.RayonParticule;
    }
    EXPECT_LT(rig.sphere.DmDt(), 0.0);
    EXPECT_LT(rig.p.RayonParticule, 1.25e-5);
    bool shell = false;
    // Cooling at 300 K must pass through state 4, where DmDt is exactly 0, before it ends in state
    // 0. The loop gives up after 20000 steps.
    for (int k = 0; k < 20000 && !(shell && rig.sphere.EtatPhase == 0); ++k) {
        rig.step(300.0, 4e4);
        expectSound(rig);
        if (rig.sphere.EtatPhase == 4) {
            shell = true;
            ASSERT_EQ(rig.sphere.DmDt(), 0.0);
        }
    }
    // Its liquid gone, the particle is solid again.
    EXPECT_TRUE(shell);
    EXPECT_EQ(rig.sphere.EtatPhase, 0);
    EXPECT_EQ(rig.sphere.liquidShare(), 0.0);
    EXPECT_EQ(rig.sphere.DmDt(), 0.0);
}

TEST(PasChaleur, ASmallParticleInAVeryHotGasEvaporatesAwayWithoutOscillating) {
    SphereRig rig(1e-5);
    rig.init();
    double radius = rig.p.RayonParticule;
    // The 1e-5 m particle evaporates until its radius reaches 1e-8 m. The ASSERT_EQ below expects
    // the radius to stop exactly at that value.
    for (int k = 0; k < 20000 && rig.p.RayonParticule > 1e-8; ++k) {
        rig.step(10000.0, 1e5);
        expectSound(rig);
        ASSERT_LE(rig.p.RayonParticule, radius);
        if (rig.sphere.EtatPhase == 2) {
            // In state 2 the surface may overshoot boiling by at most 100 K, and state 4 must
            // never appear while the gas stays hot.
            ASSERT_LE(rig.p.TempParticule, rig.materiau.Tebulition + 100.0);
        }
        ASSERT_NE(rig.sphere.EtatPhase, 4) << "false re-solidification at step " << k;
        radius = rig.p.RayonParticule;
    }
    // The flight ends on the vaporised particle and closes its record.
    ASSERT_EQ(rig.p.RayonParticule, 1e-8);
    double tg = 10000.0;
    rig.sphere.FinChaleur(rig.p, tg);
    // The closing row, at index NbHist, shows no evaporation front, with centre and surface at one
    // temperature.
    const heating::HistoryRow& l = rig.sphere.History[rig.sphere.NbHist];
    EXPECT_EQ(l.HistFrontEvap, 0.0);
    EXPECT_EQ(l.HistTCentre, l.HistTSurface);
}

// A large particle molten to 60 % of its radius over a solid core, then cooled: the shell grows
// inward faster than the superheated liquid still melts the core, and the liquid between them
// closes when the two fronts meet, never letting them pass each other.
TEST(PasChaleur, ALiquidLayerBetweenCoreAndShellClosesWhereItsFrontsMeet) {
    SphereRig rig(6e-5);
    rig.init();
    for (int k = 0; k < 20000 && rig.sphere.EtatPhase < 2; ++k)
        rig.step(10000.0, 4e4);
    ASSERT_EQ(rig.sphere.EtatPhase, 2);
    // s is a reference, so it follows the fronts as each step moves them. The loop heats until
    // front 2 is at or inside 0.6 of the radius.
    const auto& s = rig.sphere.PosFront();
    for (int k = 0; k < 20000 && s[2] > 0.6; ++k)
        rig.step(10000.0, 4e4);
    ASSERT_FALSE(rig.sphere.CoeurFondu());
    ASSERT_LT(s[2], s[4]);
    int k = 0;
    bool shell = false;
    for (; k < 40000 && rig.sphere.EtatPhase != 0; ++k) {
        rig.step(300.0, 4e4);
        // On every cooling step, front 2 must stay at or inside front 3 and the core must never be
        // fully molten. The loop runs until state 0 or 40000 steps.
        ASSERT_LE(s[2], s[3]) << "the fronts crossed at step " << k;
        ASSERT_FALSE(rig.sphere.CoeurFondu());
        shell |= rig.sphere.EtatPhase == 4;
    }
    // The liquid gone, the particle is solid again.
    EXPECT_TRUE(shell);
    EXPECT_EQ(rig.sphere.EtatPhase, 0) << k;
    EXPECT_EQ(rig.sphere.liquidShare(), 0.0);
    expectSound(rig);
}
