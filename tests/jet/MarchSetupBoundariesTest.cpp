/*
 * Tests of the boundary setup: ProfilsInitiaux derives the stream properties, flows and
 * first-station boundary values, and ConditionsLimites moves or refills the boundaries at later
 * stations. Each test builds a TestJet of N nodes, fills its inputs with streams(), then calls
 * start() before ProfilsInitiaux, and sets NumStation, XStation and PasX by hand before any
 * ConditionsLimites call. Expected values are rebuilt from the inputs with the gas-table helpers
 * rhoMix and hMix. Many checks set the run's own copy in jet.v against the saved input in
 * jet.streams or jet.nozzle, and the saved input must stay as it was.
 */
#include "MarchSetupTestJet.h"

#include "jet/NozzleProfile.h"

#include <gtest/gtest.h>

#include <vector>

using marchsetup::TestJet;
using marchsetup::V;

namespace {

// Nine nodes, so the boundary nodes are 1 and 9 and the interior is 2 to 8.
constexpr int N = 9;

// Streams of distinct compositions so that every mixture shows; table temperatures throughout.
void streams(TestJet& jet) {
    // Streams 1, 3 and 4 get a velocity, a temperature and a composition. Stream 2 gets only a
    // velocity and a temperature.
    auto& e = jet.streams;
    e.VitesseFlux1 = 40.0;
    e.TempFlux1 = 700.0;
    e.FracCombustibleFlux1 = 0.3;
    e.FracOxydantFlux1 = 0.6;
    e.VitesseFlux2 = 300.0;
    e.TempFlux2 = 1500.0;
    e.VitesseFlux3 = 20.0;
    e.TempFlux3 = 300.0;
    e.FracCombustibleFlux3 = 0.2;
    e.FracOxydantFlux3 = 0.5;
    e.VitesseFlux4 = 12.0;
    e.TempFlux4 = 500.0;
    e.FracCombustibleFlux4 = 0.1;
    e.FracOxydantFlux4 = 0.7;
    // The external wall temperature, read back as node N's temperature when that boundary is a
    // wall.
    e.TempFrontiereE = 900.0;
    // Every expected enthalpy adds this reaction enthalpy times the fuel fraction, for example
    // 0.3e6 for stream 1.
    jet.config.EnthalpieReaction = 1e6;
    auto& g = jet.nozzle;
    // The inner wall starts at 0.002 and rises with slope 0.1 up to x = 0.01, where it ends at
    // 0.003. The outer wall starts at 0.004 and its profile ends at x = 0.05.
    g.HIN0 = 0.002;
    g.AInterne = 0.1;
    g.XENDInterne = 0.01;
    g.RayonInjecteur = 0.003;
    g.HEX0 = 0.004;
    g.XENDExterne = 0.05;
}

// All of the boundary nodes' slots, to show that a call left them alone.
std::vector<double> boundaryColumns(const V& s) {
    // Slot-major pairs of node 1 and node N, so a vector comparison detects a change at either
    // boundary in any slot.
    std::vector<double> v;
    for (int K = 1; K <= V::NbSlots; ++K) {
        v.push_back(s.F(K, 1));
        v.push_back(s.F(K, N));
    }
    return v;
}

} // namespace

// Each case varies one of: the torch page, the symmetry type, or a still inner stream.
TEST(MarchSetupBoundaries, BoundaryStreamsComeFromTheGasTablesOnBothTorchPages) {
    struct Case {
        const char* name;
        std::int16_t torchTab;
        std::int16_t symmetry;
        double U1;
        double T1; // K, the stream-1 temperature of the run
    };
    const Case cases[] = {
        {"flame, axial", 0, 2, 40.0, 700.0},
        {"plasma, axial", 1, 2, 40.0, 1500.0}, // the plasma gun's inner stream is at the core's temperature
        {"flame, plane", 0, 1, 40.0, 700.0},
        {"flame, still inner stream", 0, 2, 0.0, 700.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestJet jet(N);
        streams(jet);
        // All inputs are set before start(), and torchTab goes on the run's state, not on the
        // saved records.
        jet.streams.VitesseFlux1 = c.U1;
        jet.config.TypeSymetrie = c.symmetry;
        jet.v.torchTab = c.torchTab;
        jet.start();
        auto& s = jet.v;
        s.ProfilsInitiaux();

        // On torch page 1 the run's stream-1 temperature becomes the core's 1500 K, while the
        // saved input keeps 700 K.
        EXPECT_EQ(s.TempFlux1, c.T1);
        EXPECT_EQ(jet.streams.TempFlux1, 700.0);
        EXPECT_DOUBLE_EQ(s.RhoFlux1, TestJet::rhoMix(c.T1, 0.3, 0.6));
        // The reaction part is 0.3e6, the kinetic part is 0.5 * 40^2 = 800, and the rest is the
        // table enthalpy.
        EXPECT_NEAR(s.EnthalpieFlux1, 0.3e6 + 0.5 * c.U1 * c.U1 + TestJet::hMix(c.T1, 0.3, 0.6), 1e-6);
        // Phi is the oxidant fraction minus four times the fuel fraction: 0.6 - 1.2 = -0.6.
        EXPECT_DOUBLE_EQ(s.PhiFlux1, 0.6 - 4.0 * 0.3);

        const double R = 0.002 + 0.01 * 0.1; // inner profile at its end
        // In axial symmetry the width R is weighted by the mean radius 0.5 * R, giving R * U * rho
        // * R / 2. In plane symmetry the factor is 1.
        const double factor = c.symmetry == 2 ? 0.5 * R : 1.0;
        EXPECT_NEAR(s.DebitMasseFlux1, R * c.U1 * s.RhoFlux1 * factor, 1e-18);
        // EcartPsi is the flow of streams 2 and 3, PsiI is stream 1's flow, and PsiE adds the two.
        // A still stream 1 adds nothing.
        EXPECT_EQ(s.EcartPsi, s.DebitMasseFlux2 + s.DebitMasseFlux3);
        EXPECT_EQ(s.PsiI, s.DebitMasseFlux1);
        EXPECT_EQ(s.PsiE, s.EcartPsi + s.DebitMasseFlux1);
        if (c.U1 == 0.0) {
            EXPECT_EQ(s.PsiE, s.EcartPsi);
        }

        // Stream 4: 0.1e6 of reaction, 0.5 * 12^2 = 72 kinetic, plus the table value; its phi is
        // 0.7 - 4 * 0.1 = 0.3.
        EXPECT_NEAR(s.EnthalpieFlux4, 0.1e6 + 0.5 * 144.0 + TestJet::hMix(500.0, 0.1, 0.7), 1e-6);
        EXPECT_DOUBLE_EQ(s.PhiFlux4, 0.7 - 0.4);
        EXPECT_EQ(s.VitesseExterieure, 12.0);
        // The external law takes its origin from the end of the outer profile, not from the saved
        // XOrigineVitesseExt, which stays 0.
        EXPECT_EQ(s.XOrigineVitesseExt, 0.05);
        EXPECT_EQ(jet.streams.XOrigineVitesseExt, 0.0);
        EXPECT_EQ(s.XStation, s.XStationCourante);

        EXPECT_EQ(s.PositionParoiI, 0.002);
        // Axial: the mean radius 0.003 times the gap 0.002 gives 6e-6. Plane: the gap alone,
        // 0.002.
        const double section = c.symmetry == 2 ? 0.5 * (0.004 + 0.002) * 0.002 : 0.002;
        EXPECT_DOUBLE_EQ(s.SectionConduite, section);
        EXPECT_DOUBLE_EQ(s.SectionCouche, section);
    }
}

// Stream 1 takes the 200 K core temperature on torch page 1. The expected density extrapolates
// linearly from the 300 K and 500 K values, 100 K below the first.
TEST(MarchSetupBoundaries, ACoreBelowTheFirstTableTemperatureExtendsTheTable) {
    TestJet jet(N);
    streams(jet);
    jet.streams.TempFlux2 = 200.0;
    jet.v.torchTab = 1;
    jet.start();
    jet.v.ProfilsInitiaux();
    const double r300 = TestJet::rhoMix(300.0, 0.3, 0.6);
    const double r500 = TestJet::rhoMix(500.0, 0.3, 0.6);
    EXPECT_NEAR(jet.v.RhoFlux1, r300 - 100.0 * (r500 - r300) / 200.0, 1e-12);
    // The 800 is the kinetic term of the 40 m/s inner stream.
    EXPECT_NEAR(jet.v.EnthalpieFlux1, 0.3e6 + 800.0 + TestJet::hMix(200.0, 0.3, 0.6), 1e-6);
}

TEST(MarchSetupBoundaries, TwoWallsAtTheFirstStation) {
    // Six solved variables, then four with a laminar model. The arrays are resized for the new
    // variable count before start().
    for (const std::int16_t variables : {6, 4}) {
        SCOPED_TRACE(variables);
        TestJet jet(N);
        streams(jet);
        jet.config.NbVariables = variables;
        if (variables < 6) jet.config.ModeleTurbulence = 1; // a laminar jet solves slots 1 to 4
        jet.v.DimensionneTableaux();
        jet.start();
        auto& s = jet.v;
        s.ProfilsInitiaux();

        // No slip: the velocity is 0 at both walls, with condition type 1 inside and 0 outside.
        EXPECT_EQ(s.F(V::SlotVitesseAxiale, 1), 0.0);
        EXPECT_EQ(s.F(V::SlotVitesseAxiale, N), 0.0);
        EXPECT_EQ(s.TypeConditionI[V::SlotVitesseAxiale], 1);
        EXPECT_EQ(s.TypeConditionE[V::SlotVitesseAxiale], 0);
        // Every scalar gets a zero flux at the inner wall. At the outer wall only the enthalpy
        // takes condition type 1.
        for (int K = V::SlotEnthalpie; K <= variables; ++K) {
            EXPECT_EQ(s.TypeConditionI[K], 2);
            EXPECT_EQ(s.FluxFrontiereI[K], 0.0);
            EXPECT_EQ(s.TypeConditionE[K], K == V::SlotEnthalpie ? 1 : 2);
            EXPECT_EQ(s.FluxFrontiereE[K], 0.0);
        }
        // The external wall: its temperature and the enthalpy of the gas next to it.
        const double Fu = s.F(V::SlotCombustible, N);
        EXPECT_EQ(Fu, 0.2);
        EXPECT_EQ(s.F(V::SlotAtmosphere, N), 0.5);
        EXPECT_DOUBLE_EQ(s.F(V::SlotProduit, N), 1.0 - 0.5 - 0.2);
        EXPECT_EQ(s.F(V::SlotTemperature, N), 900.0);
        EXPECT_NEAR(s.F(V::SlotEnthalpie, N), 1e6 * Fu + TestJet::hMix(900.0, Fu, 0.5), 1e-6);
        // The config's mixture heat capacity is left weighted by node N's fractions: fuel 14300,
        // oxidant 1005, product 2000.
        EXPECT_NEAR(jet.config.CpMelange, 0.2 * 14300.0 + 0.5 * 1005.0 + 0.3 * 2000.0, 1e-9);
        EXPECT_EQ(s.F(V::SlotTurbulence1, N), 0.0);
        EXPECT_EQ(s.F(V::SlotTurbulence2, N), 0.0);
        EXPECT_EQ(s.PositionFrontiereI, 0.002);
        EXPECT_EQ(s.PositionParoiE, 0.004);
    }
}

TEST(MarchSetupBoundaries, WallsFollowTheRunsShiftedProfiles) {
    // A radial jet: the run shifts both profiles to 0.25 m.
    TestJet jet(N);
    streams(jet);
    // CosAlpha 0 makes a radial jet. Steeper slopes and an outer profile end at 0.015 make the
    // moves visible.
    jet.config.CosAlpha = 0.0;
    jet.nozzle.AInterne = 0.5;
    jet.nozzle.AExterne = 0.2;
    jet.nozzle.XLAST = 0.015;
    jet.start();
    auto& s = jet.v;
    s.ProfilsInitiaux();
    EXPECT_EQ(s.PositionFrontiereI, 0.002);

    // Station 1 at x = 0.26 lies 0.01 past the shifted origin. The inner wall rises to 0.002 + 0.5
    // * 0.01 = 0.007 and the outer wall to 0.004 + 0.2 * 0.01 = 0.006.
    s.NumStation = 1;
    s.XStation = 0.26;
    s.PasX = 0.01;
    s.ConditionsLimites();
    EXPECT_NEAR(s.PositionFrontiereI, 0.002 + 0.5 * 0.01, 1e-15);
    EXPECT_NEAR(s.PenteFrontiereI, 0.5, 1e-12);
    EXPECT_NEAR(s.PositionParoiE, 0.004 + 0.2 * 0.01, 1e-15);

    // At x = 0.28, 0.03 past the origin and beyond XLAST = 0.015, the outer wall must equal the
    // profile's value at 0.015.
    s.XStation = 0.28; // beyond the end of the convergent the outer wall stays put
    s.PasX = 0.02;
    s.ConditionsLimites();
    EXPECT_NEAR(s.PenteFrontiereI, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(s.PositionParoiE, jet::ProfilTuyere(0.015, 0.004, 0.2, 0.0, 0.0));

    // With PasX = 0 the slope comes out 0 rather than a division by zero.
    s.PasX = 0.0; // a step of no length gives no slope
    s.ConditionsLimites();
    EXPECT_EQ(s.PenteFrontiereI, 0.0);

    // A straight inner wall stays at its radius with no slope.
    TestJet straight(N);
    streams(straight);
    // With no slope the inner boundary keeps 0.002 and a zero slope at stations 1 and 2.
    straight.nozzle.AInterne = 0.0;
    straight.start();
    straight.v.ProfilsInitiaux();
    for (int station = 1; station <= 2; ++station) {
        straight.v.NumStation = static_cast<std::int16_t>(station);
        straight.v.XStation = 0.01 * station;
        straight.v.PasX = 0.01;
        straight.v.ConditionsLimites();
        EXPECT_EQ(straight.v.PositionFrontiereI, 0.002);
        EXPECT_EQ(straight.v.PenteFrontiereI, 0.0);
    }
}

TEST(MarchSetupBoundaries, FreeInnerBoundaryTakesStreamOneThenFeelsBuoyancy) {
    TestJet jet(N);
    streams(jet);
    jet.segments.TypesSegmentsI[1] = jet::kCodeLibre;
    jet.config.TypeConfiguration = 3;
    jet.start();
    auto& s = jet.v;
    // Interior velocities are recorded before the call, to show that only node 1 changes.
    std::vector<double> interior;
    for (int J = 2; J <= N; ++J)
        interior.push_back(s.F(V::SlotVitesseAxiale, J));
    s.ProfilsInitiaux();

    // Node 1 takes stream 1's velocity, enthalpy, phi, fuel, density and inverse mass flux 1 /
    // (rho U); its velocity ratio is 0.
    EXPECT_EQ(s.F(V::SlotVitesseAxiale, 1), 40.0);
    EXPECT_EQ(s.F(V::SlotEnthalpie, 1), s.EnthalpieFlux1);
    EXPECT_EQ(s.F(V::SlotPhi, 1), s.PhiFlux1);
    EXPECT_EQ(s.F(V::SlotCombustible, 1), 0.3);
    EXPECT_EQ(s.F(V::SlotRapportVitesses, 1), 0.0);
    EXPECT_EQ(s.MasseVolNoeuds[1], s.RhoFlux1);
    EXPECT_DOUBLE_EQ(s.InvFluxMasseNoeuds[1], 1.0 / (40.0 * s.RhoFlux1));
    EXPECT_EQ(s.Lambda, 0.11);
    // The layer's section adds 0.5 * 0.002^2 = 2e-6 to the duct's section.
    EXPECT_DOUBLE_EQ(s.SectionCouche, s.SectionConduite + 0.5 * 0.002 * 0.002);
    for (int J = 2; J <= N - 1; ++J)
        EXPECT_EQ(s.F(V::SlotVitesseAxiale, J), interior[J - 2]);

    struct Case {
        double rhoN, rho1, increment;
    };
    // The velocity increment is (rhoN - rho1) * 9.81 * PasX * InvFluxMasse. For example, (1.3 -
    // 0.4) * 9.81 * 0.002 * 0.05 = 8.829e-4. Equal densities give no change, and a lighter outer
    // gas gives a negative one.
    const Case cases[] = {
        {1.3, 0.4, 0.9 * 9.81 * 0.002 * 0.05}, {0.7, 0.7, 0.0}, {0.2, 0.6, -0.4 * 9.81 * 0.002 * 0.05}};
    for (const Case& c : cases) {
        s.NumStation = 1;
        s.PasX = 0.002;
        s.MasseVolNoeuds[N] = c.rhoN;
        s.MasseVolNoeuds[1] = c.rho1;
        s.InvFluxMasseNoeuds[1] = 0.05;
        s.F(V::SlotVitesseAxiale, 1) = 30.0;
        s.ConditionsLimites();
        EXPECT_NEAR(s.F(V::SlotVitesseAxiale, 1), 30.0 + c.increment, 1e-14);
        // Station 1 is no longer a segment start, so node 1's density is not reset to stream 1's.
        EXPECT_EQ(s.MasseVolNoeuds[1], c.rho1); // the segment has started: no stream values again
    }
}

TEST(MarchSetupBoundaries, FreeExternalBoundaryTakesTheOuterStream) {
    for (const std::int16_t model : {2, 5}) {
        SCOPED_TRACE(model);
        TestJet jet(N);
        streams(jet);
        jet.segments.TypesSegmentsE[1] = jet::kCodeLibre;
        jet.config.ModeleTurbulence = model;
        jet.config.TypeConfiguration = 3;
        jet.streams.AVitesseExt = 100.0;
        jet.start();
        auto& s = jet.v;
        // Turbulence values seeded at node N survive only for models below 3 (slot 1) or below 4
        // (slot 2).
        s.F(V::SlotTurbulence1, N) = 5.0;
        s.F(V::SlotTurbulence2, N) = 6.0;
        s.ProfilsInitiaux();

        EXPECT_EQ(s.F(V::SlotEnthalpie, N), s.EnthalpieFlux4);
        EXPECT_EQ(s.F(V::SlotPhi, N), s.PhiFlux4);
        EXPECT_EQ(s.F(V::SlotCombustible, N), 0.1);
        EXPECT_EQ(s.F(V::SlotAtmosphere, N), 0.7);
        EXPECT_DOUBLE_EQ(s.F(V::SlotProduit, N), 1.0 - 0.1 - 0.7);
        EXPECT_EQ(s.F(V::SlotTemperature, N), 500.0);
        // Inverse molar mass: fractions over 32 for oxidant, 16 for fuel and 28 for product.
        EXPECT_DOUBLE_EQ(s.InvMasseMolaireE, 0.7 / 32.0 + 0.1 / 16.0 + 0.2 / 28.0);
        // The outer stream's density from the tables, before any pressure exists.
        EXPECT_DOUBLE_EQ(s.MasseVolNoeuds[N], TestJet::rhoMix(500.0, 0.1, 0.7));
        EXPECT_EQ(s.F(V::SlotVitesseAxiale, N), 12.0);
        EXPECT_DOUBLE_EQ(s.InvFluxMasseNoeuds[N], 1.0 / (12.0 * s.MasseVolNoeuds[N]));
        EXPECT_EQ(s.Lambda, model >= 4 ? 0.11 : 0.14);
        EXPECT_EQ(s.F(V::SlotTurbulence1, N), model >= 3 ? 0.0 : 5.0);
        EXPECT_EQ(s.F(V::SlotTurbulence2, N), model >= 4 ? 0.0 : 6.0);
        // The external law, from the end of the outer profile, for the next station.
        EXPECT_DOUBLE_EQ(s.VitesseExterieure, 12.0 - 0.05 * 100.0);

        struct Step {
            double x, A, U;
        };
        for (const Step& step : {Step{0.15, 100.0, 22.0}, Step{0.15, -1000.0, 0.0}}) {
            jet.streams.AVitesseExt = step.A;
            s.NumStation = 4;
            s.XStation = step.x;
            // The -1 marker shows that station 4 does not refill node N from stream 4.
            s.F(V::SlotEnthalpie, N) = -1.0;
            s.ConditionsLimites();
            EXPECT_DOUBLE_EQ(s.VitesseExterieure, step.U);
            EXPECT_EQ(s.F(V::SlotEnthalpie, N), -1.0); // not a segment start
        }
    }
}

TEST(MarchSetupBoundaries, SymmetryAxisAndUnknownCodes) {
    TestJet jet(N);
    streams(jet);
    // Segment 1 of the inner boundary is a symmetry axis. Node 2 is filled with a distinct value
    // per slot, and the inner shear and entrainment are seeded, so copying and zeroing both show.
    jet.segments.TypesSegmentsI[1] = jet::kCodeAxeSymetrie;
    jet.start();
    auto& s = jet.v;
    for (int K = 1; K <= V::NbSlots; ++K)
        s.F(K, 2) = 10.0 + K;
    s.CisaillementI = 3.0;
    s.DebitEntrainementI = 4.0;
    s.ProfilsInitiaux();
    for (int K = 1; K <= V::NbSlots; ++K)
        // The solved slots, and node 2's gas (atmosphere, temperature, product) with them.
        EXPECT_EQ(s.F(K, 1),
                  K <= 6 || K == V::SlotAtmosphere || K == V::SlotTemperature || K == V::SlotProduit
                      ? 10.0 + K
                      : 0.0)
            << K;
    // The axis carries no flow, no shear and no entrainment, and sits at position 0.
    EXPECT_EQ(s.PsiI, 0.0);
    EXPECT_EQ(s.CisaillementI, 0.0);
    EXPECT_EQ(s.DebitEntrainementI, 0.0);
    EXPECT_EQ(s.PositionFrontiereI, 0.0);

    // Station 3 is no segment start, so node 1 keeps node 2's old velocity 11 and does not pick up
    // the new 99.
    s.NumStation = 3; // past the segment start: nothing more
    s.F(V::SlotVitesseAxiale, 2) = 99.0;
    s.ConditionsLimites();
    EXPECT_EQ(s.F(V::SlotVitesseAxiale, 1), 11.0);

    struct Codes {
        std::int16_t inner, outer;
    };
    // Boundary codes the call does not act on. At station 0 they must leave both boundary columns,
    // the condition types, the positions and the external velocity untouched.
    for (const Codes& c : {Codes{0, 3}, Codes{5, 0}, Codes{-1, 4}}) {
        SCOPED_TRACE(testing::Message() << c.inner << " " << c.outer);
        s.NumStation = 0;
        s.TypeFrontiereI = c.inner;
        s.TypeFrontiereE = c.outer;
        s.PositionFrontiereI = 0.5;
        s.PositionParoiE = 0.6;
        s.VitesseExterieure = 7.0;
        const auto before = boundaryColumns(s);
        const auto conditionsI = s.TypeConditionI;
        const auto conditionsE = s.TypeConditionE;
        s.ConditionsLimites();
        EXPECT_EQ(boundaryColumns(s), before);
        EXPECT_EQ(s.TypeConditionI, conditionsI);
        EXPECT_EQ(s.TypeConditionE, conditionsE);
        EXPECT_EQ(s.PositionFrontiereI, 0.5);
        EXPECT_EQ(s.PositionParoiE, 0.6);
        EXPECT_EQ(s.VitesseExterieure, 7.0);
    }
}
