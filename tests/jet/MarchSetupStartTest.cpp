/*
 * Tests of start(), which resets the run's state through PresetFrontieres, sets the turbulence
 * constants, derives the stream properties and flows, fits the grid to the interface between
 * streams 2 and 3, and fills the first station. TestJet supplies the records and gas tables and
 * can be started several times. A repeated start must give the same state as a fresh one and must
 * leave the saved inputs alone. ScriptedServices collects the messages a refused start shows.
 */
#include "MarchSetupTestJet.h"

#include "support/ScriptedServices.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <cmath>

using marchsetup::TestJet;
using marchsetup::V;

TEST(MarchSetupStart, PresetResetsTheMarchingStateAndFindsTheGeometry) {
    struct Case {
        std::int16_t symmetry;
        double cosAlpha;
        double geometryFactor;
    };
    // The geometry factor is 2 in plane symmetry. In axial symmetry it is 1 for cosAlpha 1, 3 for
    // 0 and 4 for 0.5, and in point symmetry it is 4.
    const Case cases[] = {{1, 1.0, 2.0}, {1, 0.0, 2.0}, {2, 1.0, 1.0},
                          {2, 0.0, 3.0}, {2, 0.5, 4.0}, {3, 1.0, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.symmetry << " " << c.cosAlpha);
        TestJet jet;
        auto& s = jet.v;
        jet.config.TypeSymetrie = c.symmetry;
        jet.config.CosAlpha = c.cosAlpha;
        jet.segments.TypesSegmentsI[1] = jet::kCodeAxeSymetrie;
        jet.segments.TypesSegmentsE[1] = jet::kCodeLibre;
        // What a previous run leaves behind.
        for (int J = 0; J <= 9; ++J) {
            for (int K = 1; K <= V::NbSlots; ++K)
                s.F(K, J) = 7.0;
            s.ViscositeNoeuds[J] = 3.0;
            s.RayonNoeuds[J] = 0.2;
            s.TermeDissipation[J] = 4.0;
        }
        s.NumStation = 120;
        s.PsiI = 0.3;
        s.IncrementPression = -40.0;
        s.PressionReference = 90000.0;
        s.StationChangementE = 55;
        s.FacteurEntrainementCote[2] = 0.1;

        s.PresetFrontieres();

        EXPECT_EQ(s.FacteurGeometrie, c.geometryFactor);
        EXPECT_EQ(s.TypeFrontiereI, jet::kCodeAxeSymetrie);
        EXPECT_EQ(s.TypeFrontiereE, jet::kCodeLibre);
        EXPECT_EQ(s.SegmentI, 1);
        EXPECT_EQ(s.SegmentESuivant, 2);
        EXPECT_EQ(s.StationEcartVitesse, -1);
        EXPECT_EQ(s.NumStation, 0);
        // For 9 nodes these are 9 - 1 and 9 - 3.
        EXPECT_EQ(s.NbPointsMoins1, 8);
        EXPECT_EQ(s.NbPointsMoins3, 6);
        // Both steps start at the config's Big value, and the reference pressure goes back to
        // 111457.5 whatever the previous run left.
        EXPECT_EQ(s.PasX, jet.config.Big);
        EXPECT_EQ(s.PasPrecedent, jet.config.Big);
        EXPECT_EQ(s.StationChangementE, 0);
        EXPECT_EQ(s.PsiI, 0.0);
        EXPECT_EQ(s.IncrementPression, 0.0);
        EXPECT_EQ(s.FacteurEntrainementCote[2], 1.0);
        EXPECT_EQ(s.PressionReference, 111457.5);
        for (int J = 1; J <= 9; ++J) {
            EXPECT_EQ(s.ViscositeNoeuds[J], 0.0);
            EXPECT_EQ(s.RayonNoeuds[J], 1.0);
            EXPECT_EQ(s.TermeDissipation[J], 0.0);
            // Only point symmetry starts the velocity at 1; all other slots go to 0 at every node.
            const double U = c.symmetry == 3 ? 1.0 : 0.0; // point symmetry freezes the velocity
            EXPECT_EQ(s.F(V::SlotVitesseAxiale, J), U);
            for (int K = 2; K <= V::NbSlots; ++K)
                EXPECT_EQ(s.F(K, J), 0.0);
        }
    }
}

TEST(MarchSetupStart, FrozenVelocityIsTheRunsOwnFlag) {
    struct Case {
        jet::Flag input;
        std::int16_t symmetry;
        jet::Flag run;
    };
    const Case cases[] = {
        {jet::kFalse, 2, jet::kFalse},
        {jet::kFalse, 3, jet::kTrue},
        {jet::kTrue, 2, jet::kTrue},
        {1, 1, jet::kTrue}, // a set flag as a gun file writes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " " << c.symmetry);
        TestJet jet;
        jet.config.VitesseFigee = c.input;
        jet.config.TypeSymetrie = c.symmetry;
        jet.v.PresetFrontieres();
        EXPECT_EQ(jet.v.VitesseFigee, c.run);
        EXPECT_EQ(jet.config.VitesseFigee, c.input);
    }
    // A point-symmetry run does not freeze the velocity of the next run.
    TestJet jet;
    jet.config.TypeSymetrie = 3;
    jet.v.PresetFrontieres();
    jet.config.TypeSymetrie = 2;
    jet.v.PresetFrontieres();
    EXPECT_EQ(jet.v.VitesseFigee, jet::kFalse);
    EXPECT_EQ(jet.v.F(V::SlotVitesseAxiale, 4), 0.0);
}

TEST(MarchSetupStart, TurbulenceConstantsAreTheSameAtEveryRun) {
    struct Case {
        std::int16_t model, optionC1;
        double sigmaEpsilon, tolerance;
    };
    // For an unhandled rule C1Omega stays 0 and SigmaEpsilon is 0.435^2 / (C2Omega * 0.3) with
    // this C2Omega.
    const double c2Omega = 1.0 / 2.38 + 0.5;
    const Case cases[] = {
        {5, 1, 1.314, 1e-12},
        {4, 1, 2.742, 1e-3},
        {4, 2, 1.314, 1e-12},
        {4, 3, 1.1900943396226416, 1e-12},
        // A rule the program does not know keeps C1Omega at 0 at every run.
        {4, 7, 0.435 * 0.435 / (c2Omega * 0.3), 1e-12},
        {3, 1, 1.314, 0.0},
        {1, 1, 1.314, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.optionC1);
        TestJet jet;
        auto& s = jet.v;
        jet.config.ModeleTurbulence = c.model;
        jet.config.OptionC1 = c.optionC1;
        // Three starts on one jet must give the same constants each time, so nothing accumulates
        // between runs.
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            jet.start();
            EXPECT_NEAR(s.SigmaEpsilon, c.sigmaEpsilon, c.tolerance);
            EXPECT_DOUBLE_EQ(s.C2Epsilon, 1.9201680672268908);
            EXPECT_NEAR(s.CMu, 0.09, 1e-15);
            EXPECT_DOUBLE_EQ(s.ConstanteTurbKappa, 0.377739694831149);
            if (c.model >= 4) {
                EXPECT_DOUBLE_EQ(s.C1Epsilon, 1.4401452361766625);
            }
            if (c.model == 4 && c.optionC1 == 7) {
                EXPECT_EQ(s.C1Omega, 0.0);
            }
            if (c.model == 4 && c.optionC1 == 3) {
                EXPECT_EQ(s.C2Omega, 1.0);
            }
            for (int K = V::SlotEnthalpie; K <= 6; ++K) {
                EXPECT_DOUBLE_EQ(s.PrandtlLaminaire[K], 0.7);
                EXPECT_DOUBLE_EQ(s.InvPrandtlLaminaire[K], 1.0 / 0.7);
            }
            // The inverse turbulent Prandtl numbers are 1 for the first turbulence slot from model
            // 3 up, 1 / SigmaEpsilon for the second from model 4 up, and 2 otherwise.
            const double k = c.model >= 3 ? 1.0 : 2.0;
            const double e = c.model >= 4 ? 1.0 / s.SigmaEpsilon : 2.0;
            EXPECT_EQ(s.InvPrandtlTurbulent[V::SlotPhi], 2.0);
            EXPECT_EQ(s.InvPrandtlTurbulent[V::SlotTurbulence1], k);
            EXPECT_DOUBLE_EQ(s.InvPrandtlTurbulent[V::SlotTurbulence2], e);
            EXPECT_EQ(s.PrandtlLaminaire[V::SlotVitesseAxiale], 0.0);
        }
    }
}

TEST(MarchSetupStart, FirstStationCarriesTheStreamsAtTheirTemperatures) {
    // Stream 2: pure jet gas at 9900 K; stream 3: a 300 K mixture of all three gases. Reading the
    // initial enthalpies back through the tables must give these temperatures and densities.
    TestJet jet;
    auto& e = jet.streams;
    e.VitesseFlux2 = 800.0;
    e.TempFlux2 = 9900.0;
    e.FracCombustibleFlux2 = 1.0;
    e.FracOxydantFlux2 = 0.0;
    e.VitesseFlux3 = 50.0;
    e.TempFlux3 = 300.0;
    e.FracCombustibleFlux3 = 0.2;
    e.FracOxydantFlux3 = 0.5;
    jet.config.EnthalpieReaction = 1e6;
    jet.nozzle.HIN0 = 0.0;
    jet.nozzle.RayonInjecteur = 0.003;
    jet.nozzle.HEX0 = 0.004;
    jet.start();
    auto& s = jet.v;

    EXPECT_DOUBLE_EQ(s.RhoFlux2, TestJet::rho(0, 9900.0));
    EXPECT_DOUBLE_EQ(s.RhoFlux3, TestJet::rhoMix(300.0, 0.2, 0.5));
    // Stream 2 is all fuel, so it carries the full 1e6 of reaction. Stream 3 carries 0.2e6 plus
    // the kinetic term 0.5 * 50^2 = 1250.
    EXPECT_NEAR(s.EnthalpieFlux2, 0.5 * 800.0 * 800.0 + TestJet::h(0, 9900.0) + 1e6, 1e-6);
    EXPECT_NEAR(s.EnthalpieFlux3, 0.5 * 50.0 * 50.0 + 0.2 * 1e6, 1e-6);
    EXPECT_DOUBLE_EQ(s.PhiFlux3, 0.5 - 4.0 * 0.2);
    EXPECT_DOUBLE_EQ(s.TempMinimale, 150.0);

    // Reads the node enthalpies back into temperatures, densities and compositions.
    s.ProprietesEnthalpie();
    int hot = 0;
    for (int J = 1; J <= 9; ++J) {
        SCOPED_TRACE(J);
        // A node belongs to the core when its omega does not exceed the interface. The counts
        // check that both streams hold more than one node.
        const bool core = s.OmegaNoeuds[J] <= s.OmegaInterface;
        hot += core;
        EXPECT_NEAR(s.F(V::SlotTemperature, J), core ? 9900.0 : 300.0, 1e-9);
        EXPECT_NEAR(s.MasseVolNoeuds[J], core ? s.RhoFlux2 : s.RhoFlux3, 1e-12 * s.MasseVolNoeuds[J]);
        EXPECT_NEAR(s.F(V::SlotAtmosphere, J), core ? 0.0 : 0.5, 1e-15);
    }
    EXPECT_GT(hot, 1);
    EXPECT_LT(hot, 9);
}

TEST(MarchSetupStart, StreamFlowsFollowTheSymmetry) {
    struct Case {
        std::int16_t symmetry;
        double cosAlpha;
        // The flow is the gap times velocity times density times this factor. The gaps are 0.002
        // for stream 2 and 0.002 for stream 3.
        double radiusFactor2, radiusFactor3; // mean radius factor of each stream (m); 1 in plane symmetry
        double x0;                 // m, where the march starts
    };
    const double hin = 0.001, rinj = 0.003, hex = 0.005;
    const Case cases[] = {
        {1, 1.0, 1.0, 1.0, 0.0},
        {2, 1.0, 0.5 * (hin + rinj), 0.5 * (hex + rinj), 0.0},
        {2, 0.0, 0.25, 0.25, 0.25}, // radial jet: 0.25 m out, sin(alpha) = 1
        {3, 1.0, 0.5 * (hin + rinj), 0.5 * (hex + rinj), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.symmetry << " " << c.cosAlpha);
        TestJet jet;
        jet.config.TypeSymetrie = c.symmetry;
        jet.config.CosAlpha = c.cosAlpha;
        jet.nozzle.HIN0 = hin;
        jet.nozzle.RayonInjecteur = rinj;
        jet.nozzle.HEX0 = hex;
        jet.nozzle.DecalageXInterne = 0.01;
        jet.nozzle.DecalageXExterne = 0.02;
        auto& e = jet.streams;
        e.TempFlux2 = 1100.0;
        e.TempFlux3 = 500.0;
        e.VitesseFlux2 = 300.0;
        e.VitesseFlux3 = 20.0;
        jet.start();
        const auto& s = jet.v;
        const double rho2 = TestJet::rhoMix(1100.0, e.FracCombustibleFlux2, e.FracOxydantFlux2);
        const double rho3 = TestJet::rhoMix(500.0, e.FracCombustibleFlux3, e.FracOxydantFlux3);
        EXPECT_NEAR(s.DebitMasseFlux2, (rinj - hin) * 300.0 * rho2 * c.radiusFactor2, 1e-15);
        EXPECT_NEAR(s.DebitMasseFlux3, (hex - rinj) * 20.0 * rho3 * c.radiusFactor3, 1e-15);
        EXPECT_EQ(s.XStationCourante, c.x0);
        // The radial start shifts the run's wall profiles, never the saved ones.
        EXPECT_EQ(s.DecalageXInterne, c.x0 > 0.0 ? 0.25 : 0.01);
        EXPECT_EQ(s.DecalageXExterne, c.x0 > 0.0 ? 0.25 : 0.02);
        EXPECT_EQ(jet.nozzle.DecalageXInterne, 0.01);
        EXPECT_EQ(jet.nozzle.DecalageXExterne, 0.02);
    }
}

TEST(MarchSetupStart, GridIsFittedToTheInterfaceOfTheTwoExitStreams) {
    // Plane symmetry, unit widths and equal densities: the share of stream 2 is U2 / (U2 + U3).
    struct Case {
        double U2, U3;
        bool fitted;
        int lastCoreNode;
    };
    // With omegas (J - 1) / 10 the interface 0.37 lies between the faces 0.35 and 0.45. Nodes up
    // to 5 are scaled by 0.37 / 0.45, which puts node 5 at 0.4 * 0.822 = 0.329, still inside the
    // core.
    const Case cases[] = {
        {37.0, 63.0, true, 5}, // 0.37 lies between the faces 0.35 and 0.45: nodes 2..5 move in
        {0.0, 63.0, false, 1}, // no stream 2: only the boundary node at omega 0 takes it
        {37.0, 0.0, false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.U2);
        TestJet jet(11);
        jet.config.TypeSymetrie = 1;
        jet.config.PuissanceOmega = 1.0;
        jet.nozzle.HIN0 = 0.0;
        jet.nozzle.RayonInjecteur = 1.0;
        jet.nozzle.HEX0 = 2.0;
        auto& e = jet.streams;
        e.TempFlux2 = e.TempFlux3 = 700.0;
        e.FracCombustibleFlux2 = e.FracCombustibleFlux3 = 0.0;
        e.FracOxydantFlux2 = e.FracOxydantFlux3 = 1.0;
        e.VitesseFlux2 = c.U2;
        e.VitesseFlux3 = c.U3;
        jet.start();
        const auto& s = jet.v;
        const double share = c.U2 / (c.U2 + c.U3);
        EXPECT_NEAR(s.OmegaInterface, share, 1e-15);
        // Node 1 at omega 0 stays at 0 under the scale factor.
        const double factor = c.fitted ? share / 0.45 : 1.0;
        for (int J = 1; J <= 11; ++J) {
            SCOPED_TRACE(J);
            const double omega = (J - 1) / 10.0 * (J <= 5 ? factor : 1.0);
            EXPECT_NEAR(s.OmegaNoeuds[J], omega, 1e-15);
            const bool core = J <= c.lastCoreNode;
            EXPECT_EQ(s.F(V::SlotVitesseAxiale, J), core ? c.U2 : c.U3);
            EXPECT_EQ(s.F(V::SlotEnthalpie, J), core ? s.EnthalpieFlux2 : s.EnthalpieFlux3);
        }
        if (c.fitted) {
            EXPECT_EQ(s.NoeudInterface, 5);
            // The cell geometry follows the moved nodes.
            EXPECT_DOUBLE_EQ(s.FacesCellules[4], 0.5 * (s.OmegaNoeuds[4] + s.OmegaNoeuds[5]));
            EXPECT_DOUBLE_EQ(s.LargeurCellules[2], 0.5 * (s.OmegaNoeuds[2] + s.OmegaNoeuds[3]));
        }
    }
}

TEST(MarchSetupStart, AStartWithoutGasTablesIsRefused) {
    testsupport::ScriptedServices services;
    // A jet built without gas tables; start must throw and show exactly one message.
    TestJet jet(9, false);
    EXPECT_THROW(jet.start(), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "bad xa input in splint");
}

TEST(MarchSetupStart, EveryRunStartsFromTheSameStateAndLeavesTheInputs) {
    const auto prepare = [](TestJet& jet) {
        jet.nozzle.DecalageXInterne = 0.003;
        jet.nozzle.DecalageXExterne = 0.004;
        jet.streams.XOrigineVitesseExt = 0.02;
        jet.streams.TempFlux1 = 700.0;
        jet.v.torchTab = 1;
    };
    const auto run = [](TestJet& jet) {
        // The reset to 0 and the pressure bump copy what a real run leaves, so the next start must
        // undo them.
        jet.v.XStationCourante = 0.0; // as the driver does at every run
        jet.start();
        jet.v.ProfilsInitiaux();
        jet.v.PressionReference += 2500.0; // what the march would make of it
    };

    // One jet goes through point symmetry with model 4, a radial jet and an axial one with model
    // 5. Its last run is compared with a single run of a fresh jet.
    TestJet used;
    prepare(used);
    used.config.TypeSymetrie = 3;
    used.config.ModeleTurbulence = 4;
    run(used);
    used.config.TypeSymetrie = 2;
    used.config.CosAlpha = 0.0;
    used.config.ModeleTurbulence = 5;
    run(used);
    used.config.CosAlpha = 1.0;
    run(used);

    TestJet fresh;
    prepare(fresh);
    run(fresh);

    const auto& a = used.v;
    const auto& b = fresh.v;
    for (int J = 1; J <= 9; ++J)
        for (int K = 1; K <= V::NbSlots; ++K)
            EXPECT_EQ(a.F(K, J), b.F(K, J)) << K << " " << J;
    EXPECT_EQ(a.VitesseFigee, b.VitesseFigee);
    EXPECT_EQ(a.SigmaEpsilon, b.SigmaEpsilon);
    EXPECT_EQ(a.C1Epsilon, b.C1Epsilon);
    EXPECT_EQ(a.C1Omega, b.C1Omega);
    EXPECT_EQ(a.PressionReference, b.PressionReference);
    EXPECT_EQ(a.DecalageXInterne, 0.003);
    EXPECT_EQ(a.DecalageXExterne, 0.004);
    EXPECT_EQ(a.XStationCourante, 0.0);
    EXPECT_EQ(a.PsiE, b.PsiE);
    EXPECT_EQ(a.TempFlux1, b.TempFlux1);
    EXPECT_EQ(a.XOrigineVitesseExt, b.XOrigineVitesseExt);

    // The saved inputs are as the user left them.
    EXPECT_EQ(used.config.VitesseFigee, jet::kFalse);
    EXPECT_EQ(used.nozzle.DecalageXInterne, 0.003);
    EXPECT_EQ(used.nozzle.DecalageXExterne, 0.004);
    EXPECT_EQ(used.streams.XOrigineVitesseExt, 0.02);
    EXPECT_EQ(used.streams.TempFlux1, 700.0);
}

TEST(MarchSetupStart, SecondTurbulenceVariableStartsOnTheMixingLengthViscosity) {
    for (const std::int16_t model : {4, 5}) {
        SCOPED_TRACE(model);
        TestJet jet(7);
        auto& s = jet.v;
        jet.config.ModeleTurbulence = model;
        jet.start();
        // Node 2 sheared, nodes 3..5 a uniform core, node 6 still gas with no turbulence.
        const double U[] = {0, 0, 500, 400, 400, 400, 0, 0};
        const double G[] = {0, 0, 2e5, 0, 0, 0, 0, 0};
        const double l[] = {0, 0, 2e-4, 3e-4, 3e-4, 5e-4, 1e-4, 0};
        for (int J = 1; J <= 7; ++J) {
            s.F(V::SlotVitesseAxiale, J) = U[J];
            s.GradientVitesse[J] = G[J];
            s.LongueurMelange[J] = l[J];
            s.MasseVolNoeuds[J] = 0.05 * J;
            const double lG = l[J] * G[J];
            // k is seeded as the larger of (l G)^2 / 0.3 and 1e-4 U^2. At node 2 that is 1600 /
            // 0.3 = 5333 against 25.
            s.F(V::SlotTurbulence1, J) = std::max(lG * lG / 0.3, 1e-4 * U[J] * U[J]);
        }
        s.dissipationFromMixingLength();
        for (int J = 2; J <= 6; ++J) {
            SCOPED_TRACE(J);
            const double k = s.F(V::SlotTurbulence1, J);
            const double e = s.F(V::SlotTurbulence2, J);
            const double rho = s.MasseVolNoeuds[J];
            // The mixing-length velocity scale is at least 1 % of the local velocity. At node 3 it
            // is 0.01 * 400 = 4.
            const double q = std::max(l[J] * G[J], 0.01 * U[J]);
            const double muMixing = l[J] * rho * q;
            // The second variable must make the model viscosity equal the mixing-length viscosity:
            // CMu rho k^2 / e for model 5, and CMu rho k / e for model 4.
            const double muModel =
                model == 5 ? k * k * s.CMu * rho / (1e-30 + e) : s.CMu * rho * k / (1e-30 + e);
            EXPECT_TRUE(std::isfinite(e));
            EXPECT_NEAR(muModel, muMixing, 1e-12 * muMixing + 1e-300);
        }
        EXPECT_EQ(s.F(V::SlotTurbulence2, 6), 0.0); // no k, no velocity: nothing to dissipate
        // The boundary nodes copy their interior neighbours.
        EXPECT_EQ(s.F(V::SlotTurbulence2, 1), s.F(V::SlotTurbulence2, 2));
        EXPECT_EQ(s.F(V::SlotTurbulence2, 7), s.F(V::SlotTurbulence2, 6));
    }
    // The other models have no second variable to start.
    TestJet jet(7);
    jet.config.ModeleTurbulence = 3;
    // Under model 3 the seeded value 9 must stay in place.
    jet.v.F(V::SlotTurbulence2, 3) = 9.0;
    jet.v.dissipationFromMixingLength();
    EXPECT_EQ(jet.v.F(V::SlotTurbulence2, 3), 9.0);
}
