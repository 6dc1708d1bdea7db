/*
 * Tests Vortrun's entrainment laws and its combustion split on a seven-node section built by the
 * EntrainJet rig. The rig sizes the arrays and places both boundaries in segment 2. It fills
 * velocity, viscosity, radius, inverse node spacing and density with linear profiles, and steps()
 * then puts a velocity step beside each boundary. Each test runs EntrainementE and EntrainementI
 * on a fresh rig. It checks the two rates, the per-side factor and gradient ratio kept between
 * calls, and the station at which the velocity range was last measured.
 */
#include "support/JetRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using V = jet::Vortrun;

// v reads the rig's config and segments, so settings changed on them after construction, as the
// mixing-length test does, still reach the laws.
struct EntrainJet : jetrig::JetRig {
    static constexpr int N = 7;

    EntrainJet() {
        // NbPoints is set before DimensionneTableaux, which sizes the node arrays from it.
        config.NbPoints = N;
        v.DimensionneTableaux();
        // Segment 2 of both boundaries: the built-in laws (inner 1, external 2).
        v.SegmentE = v.SegmentI = 2;
        // Inner segment 2 is made free so that its computed law runs; the axis cases below give
        // other types.
        segments.TypesSegmentsI[2] = jet::kCodeLibre;
        // A positive PsiI leaves flow in the inner stream; at 0 the inner rate is 0.
        v.PsiI = 0.01;
        // StationEcartVitesse equal to NumStation marks the range as already measured at this
        // station, so DeltaVitesse is used as given.
        v.NumStation = 4;
        v.StationEcartVitesse = 4;
        v.DeltaVitesse = 100.0; // velocity steps below in units of 2 m/s
        // Index 1 is the inner side and 2 the external one, as the assertions read them; both
        // start at 1.
        v.FacteurEntrainementCote = {0.0, 1.0, 1.0};
        v.RapportGradientCote = {0.0, 1.0, 1.0};
        // Node 2, for example, gets mu 2e-4, r 0.002, inverse spacing 1200 and density 0.7.
        for (int J = 1; J <= N; ++J) {
            v.F(V::SlotVitesseAxiale, J) = 50.0;
            v.ViscositeNoeuds[J] = 1e-4 * J;
            v.RayonNoeuds[J] = 0.001 * J;
            v.InvDistanceNoeuds[J] = 1000.0 + 100.0 * J;
            v.MasseVolNoeuds[J] = 0.5 + 0.1 * J;
        }
    }

    // Velocity step of `ratio` x 2 % of the range between each boundary and its neighbour.
    void steps(double ratio) {
        // Node 2 is raised and node 6 lowered by the same amount, so both sides see a step of
        // equal size; ratio 4 gives 8 m/s, 8 % of the 100 m/s range.
        v.F(V::SlotVitesseAxiale, 2) = 50.0 + 2.0 * ratio;
        v.F(V::SlotVitesseAxiale, N - 1) = 50.0 - 2.0 * ratio;
    }

    // (mu(J1) + mu(J2)) (r(J1) + r(J2)) / (y(J2) - y(J1)) of each side.
    double scaleI() const { return (2e-4 + 3e-4) * (0.002 + 0.003) * 1200.0; }
    // The inner side uses nodes 2 and 3 with InvDistanceNoeuds[2] = 1200; the external side uses
    // nodes 6 and 5 with InvDistanceNoeuds[5] = 1500.
    double scaleE() const { return (6e-4 + 5e-4) * (0.006 + 0.005) * 1500.0; }
};

// Expected rate is scale × ratio/(ratio+1) × factor; at ratio 4 the inner rate is 0.003 × 0.8 × 2
// = 0.0048, and the external rate carries a minus sign.
TEST(MarchAdvanceEntrainment, ComputedLawsOfBothSides) {
    struct Case {
        const char* name;
        double ratio;
        double factorI, factorE; // factors after the call, from 1
    };
    const Case cases[] = {
        {"step of 2 % of the range", 1.0, 1.0, 1.0},
        {"step of 8 %", 4.0, 2.0, 2.0},
        {"uniform velocity: nothing entrained, factors to their floors", 0.0, 0.1, 0.01},
        {"step of 8 times the range: factor capped at 10", 400.0, 10.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntrainJet jet;
        jet.steps(c.ratio);
        jet.v.EntrainementE();
        jet.v.EntrainementI();
        // At ratio 0 the shape is 0, so both rates are 0 whatever the factors become.
        const double shape = c.ratio / (c.ratio + 1.0);
        EXPECT_NEAR(jet.v.DebitEntrainementI, jet.scaleI() * shape * c.factorI, 1e-12);
        EXPECT_NEAR(jet.v.DebitEntrainementE, -jet.scaleE() * shape * c.factorE, 1e-12);
        EXPECT_DOUBLE_EQ(jet.v.FacteurEntrainementCote[1], c.factorI);
        EXPECT_DOUBLE_EQ(jet.v.FacteurEntrainementCote[2], c.factorE);
        EXPECT_NEAR(jet.v.RapportGradientCote[2], c.ratio, 1e-12);
    }
}

// Factors persist between calls, so ratio 4 doubles the external one each time: 2, 4, 8, then 16
// capped at 10.
TEST(MarchAdvanceEntrainment, FactorGrowsStationAfterStationUntilItsCap) {
    EntrainJet jet;
    jet.steps(4.0);
    std::vector<double> factors;
    for (int n = 0; n < 5; ++n) {
        jet.v.EntrainementE();
        factors.push_back(jet.v.FacteurEntrainementCote[2]);
    }
    EXPECT_EQ(factors, (std::vector<double>{2.0, 4.0, 8.0, 10.0, 10.0}));
}

// The inner bound uses DeltaVitesse 100 with density 0.6 and radius 0.001 at node 1; the external
// one uses 1.2 and 0.007 at node 7.
TEST(MarchAdvanceEntrainment, MixingLengthModelBoundsTheRates) {
    EntrainJet jet;
    jet.config.ModeleTurbulence = 2;
    jet.steps(4.0);
    for (int J = 1; J <= EntrainJet::N; ++J)
        jet.v.ViscositeNoeuds[J] = 10.0;
    jet.v.EntrainementE();
    jet.v.EntrainementI();
    EXPECT_DOUBLE_EQ(jet.v.DebitEntrainementI, 0.4 * 100.0 * 0.6 * 0.001);
    EXPECT_DOUBLE_EQ(jet.v.DebitEntrainementE, -0.4 * 100.0 * 1.2 * 0.007);
}

// rateE of -1 is a marker meaning only that the computed external rate must be negative.
TEST(MarchAdvanceEntrainment, GivenRatesAndSymmetryAxes) {
    struct Case {
        const char* name;
        int segment;
        std::int16_t typeI, typeE;
        double psiI;
        double rateI, rateE;
    };
    // Given rates 0.3 (inner) and -0.4 (external) in segment 1; computed laws in segment 2.
    const Case cases[] = {
        {"given rates", 1, jet::kCodeLibre, jet::kCodeLibre, 0.01, 0.3, -0.4},
        {"inner stream used up: the axis entrains nothing", 2, jet::kCodeLibre, jet::kCodeLibre, 0.0, 0.0,
         -1.0},
        {"inner segment on the axis", 2, jet::kCodeAxeSymetrie, jet::kCodeLibre, 0.01, 0.0, -1.0},
        {"given rate on an axis", 1, jet::kCodeAxeSymetrie, jet::kCodeAxeSymetrie, 0.01, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntrainJet jet;
        jet.steps(4.0);
        jet.segments.DebitDonneI[1] = 0.3;
        jet.segments.DebitDonneE[1] = -0.4;
        jet.v.SegmentE = jet.v.SegmentI = static_cast<std::int16_t>(c.segment);
        jet.segments.TypesSegmentsI[c.segment] = c.typeI;
        jet.segments.TypesSegmentsE[c.segment] = c.typeE;
        jet.v.PsiI = c.psiI;
        jet.v.EntrainementE();
        jet.v.EntrainementI();
        EXPECT_EQ(jet.v.DebitEntrainementI, c.rateI);
        if (c.rateE == -1.0) {
            EXPECT_LT(jet.v.DebitEntrainementE, 0.0);
        } else {
            EXPECT_EQ(jet.v.DebitEntrainementE, c.rateE);
        }
        // No law ran on the inner side: its memories stay.
        EXPECT_EQ(jet.v.FacteurEntrainementCote[1], 1.0);
        EXPECT_EQ(jet.v.RapportGradientCote[1], 1.0);
    }
}

// A station stamp behind NumStation makes EntrainementE measure the range again from the profile
// and stamp the current station.
TEST(MarchAdvanceEntrainment, VelocityRangeIsTakenOncePerStation) {
    EntrainJet jet;
    jet.steps(4.0);
    jet.v.StationEcartVitesse = 3; // last measured at the previous station
    jet.v.DeltaVitesse = 0.0;
    jet.v.EntrainementE();
    EXPECT_EQ(jet.v.StationEcartVitesse, 4);
    EXPECT_GT(jet.v.DeltaVitesse, 0.0);
}

// Negative phi gives fuel -phi / RapportStoechiometrique and no oxidant (-0.2 gives 0.05);
// positive phi gives oxidant phi and no fuel.
TEST(MarchAdvanceCombustion, FuelAndOxidantFromTheConservedScalar) {
    EntrainJet jet;
    auto& s = jet.v;
    jet.config.RapportStoechiometrique = 4.0;
    const struct {
        double phi, fuel, oxidant;
    } nodes[] = {{0.0, 0.0, 0.0}, {-0.2, 0.05, 0.0}, {0.1, 0.0, 0.1}, {-4.0, 1.0, 0.0}, {0.232, 0.0, 0.232}};
    for (int J = 1; J <= EntrainJet::N; ++J) {
        // -9 marks values the split must overwrite; it remains only at nodes SepareCombustion
        // leaves alone.
        s.F(V::SlotCombustible, J) = -9.0;
        s.F(V::SlotAtmosphere, J) = -9.0;
        // The boundary nodes get phi -1, which would give fuel 0.25, so any write there would
        // show.
        s.F(V::SlotPhi, J) = J >= 2 && J <= 6 ? nodes[J - 2].phi : -1.0;
    }
    s.SepareCombustion();
    for (int J = 2; J <= 6; ++J) {
        SCOPED_TRACE(J);
        EXPECT_NEAR(s.F(V::SlotCombustible, J), nodes[J - 2].fuel, 1e-15);
        EXPECT_NEAR(s.F(V::SlotAtmosphere, J), nodes[J - 2].oxidant, 1e-15);
    }
    for (int J : {1, EntrainJet::N}) { // the boundary nodes keep their own values
        EXPECT_EQ(s.F(V::SlotCombustible, J), -9.0);
        EXPECT_EQ(s.F(V::SlotAtmosphere, J), -9.0);
    }
}

} // namespace
