// Electric-arc terms and the derived fields of a station: stream lines, velocity ratio, pressure.

#include "MarchDriverFixture.h"

#include "jet/ExitConditions.h"

#include <gtest/gtest.h>

#include <cmath>

using marchtest::DriverJet;
using marchtest::V;

namespace {

// Vacuum permeability, 4π × 10⁻⁷ H/m.
constexpr double kMu0 = 1.256637061435916e-06;

// An arc section of 7 nodes: EcartPsi 0.5, cell factors 0.1 J, radii 0.001 J, 10 A/rad.
struct ArcJet : DriverJet {
    // Resets the global NozzleExit and places the electrode at x = 0.05; current flows only in
    // IntensiteRadian2.
    ArcJet() : DriverJet(7) {
        jet::NozzleExit = {};
        jet::NozzleExit.DistanceElectrode = 0.05;
        v.IntensiteRadian1 = 0.0;
        v.IntensiteRadian2 = 10.0;
        v.IntensiteRadian3 = 0.0;
        v.EcartPsi = 0.5;
        v.PasX = 0.001;
        v.XStationCourante = 0.01;
        for (int J = 1; J <= 7; ++J) {
            v.PoidsNoeuds[J] = 0.1 * J;
            v.RayonNoeuds[J] = 0.001 * J;
            v.ConductiviteElecNoeuds[J] = 2.0;
        }
    }
    // Resets the global again, so later tests do not inherit the electrode.
    ~ArcJet() { jet::NozzleExit = {}; }
};

} // namespace

// With no current, the arc fields keep their old values, but the potential is still set to 0.
TEST(MarchDriverArc, NoCurrentWritesNothing) {
    ArcJet jet;
    auto& v = jet.v;
    v.IntensiteRadian2 = 0.0;
    v.NumStation = 3;
    v.stationPotential = 4.0;
    for (int J = 1; J <= 7; ++J) {
        v.F(V::SlotDensiteCourant, J) = 9.0;
        v.ForceLaplace[J] = 9.0;
    }
    v.TermesElectromagnetiques();
    for (int J = 1; J <= 7; ++J) {
        EXPECT_EQ(v.F(V::SlotDensiteCourant, J), 9.0);
        EXPECT_EQ(v.ForceLaplace[J], 9.0);
    }
    EXPECT_EQ(v.stationPotential, 0.0);
}

// Current density is the field 5 times conductivity 2, i.e. 10. Enclosed current adds 0.5 × weight
// × density per node and reaches 10 at node 6. The potential advances by field × PasX = 0.005.
TEST(MarchDriverArc, UniformConductivityCarriesAUniformCurrent) {
    ArcJet jet;
    auto& v = jet.v;
    v.NumStation = 3;
    v.stationPotential = 5.0; // at station 2
    v.TermesElectromagnetiques();
    // S = sum of 0.5 x 0.1 J x 2 over J = 2..6 = 2; field C / S = 5 V/m per radian.
    for (int J = 1; J <= 6; ++J)
        EXPECT_DOUBLE_EQ(v.F(V::SlotDensiteCourant, J), 10.0);
    // At J = 2 the enclosed current is 0.5 × 0.2 × 10 = 1, and B = μ0 I / r, with 1e-30 guarding r
    // = 0.
    double enclosed = 0.0;
    for (int J = 2; J <= 6; ++J) {
        enclosed += 0.5 * 0.1 * J * 10.0;
        EXPECT_NEAR(v.CourantEnclos[J], enclosed, 1e-12);
        const double B = enclosed * kMu0 / (1e-30 + 0.001 * J);
        EXPECT_NEAR(v.ChampMagnetique[J], B, 1e-12 * B);
        // Pinch force per node: B times density times half the weight over the radius.
        const double pinch = B * 10.0 * 0.1 * J * 0.5 / (0.001 * J);
        EXPECT_NEAR(v.ForceLaplace[J], pinch, 1e-12 * pinch);
    }
    EXPECT_NEAR(v.CourantEnclos[6], 10.0, 1e-12);
    // The boundary nodes copy their interior neighbours.
    EXPECT_EQ(v.CourantEnclos[7], v.CourantEnclos[6]);
    EXPECT_EQ(v.ForceLaplace[1], v.ForceLaplace[2]);
    EXPECT_EQ(v.ForceLaplace[7], v.ForceLaplace[6]);
    EXPECT_NEAR(v.stationPotential, 5.0 + 10.0 * 0.001 / 2.0, 1e-12);
}

// At stations 0 and 1 the potential starts from 0, whatever was stored.
TEST(MarchDriverArc, PotentialStartsAtStationOne) {
    for (const int station : {0, 1}) {
        ArcJet jet;
        jet.v.NumStation = static_cast<std::int16_t>(station);
        jet.v.stationPotential = 4.0;
        jet.v.TermesElectromagnetiques();
        EXPECT_EQ(jet.v.stationPotential, 0.0);
    }
}

// At the electrode (x = 0.05) the current is switched off and every arc field zeroed, while the
// potential keeps its value.
TEST(MarchDriverArc, TheArcEndsAtTheElectrode) {
    ArcJet jet;
    auto& v = jet.v;
    v.NumStation = 8;
    v.stationPotential = 3.0; // at station 7
    v.XStationCourante = 0.05;
    v.TermesElectromagnetiques();
    EXPECT_EQ(v.IntensiteRadian2, 0.0);
    for (int J = 1; J <= 7; ++J) {
        EXPECT_EQ(v.F(V::SlotDensiteCourant, J), 0.0);
        EXPECT_EQ(v.CourantEnclos[J], 0.0);
        EXPECT_EQ(v.ForceLaplace[J], 0.0);
    }
    EXPECT_EQ(v.stationPotential, 3.0);

    // From the next station on the routine writes nothing, and the potential is 0.
    v.NumStation = 9;
    // This value must survive the next call.
    v.ForceLaplace[4] = 7.0;
    v.TermesElectromagnetiques();
    EXPECT_EQ(v.ForceLaplace[4], 7.0);
    EXPECT_EQ(v.stationPotential, 0.0);
}

// With zero conductivity, node 1..6 densities come out 0 and finite, and the arc still runs on,
// since x is short of the electrode.
TEST(MarchDriverArc, ASectionThatConductsNothingCarriesNoCurrent) {
    ArcJet jet;
    auto& v = jet.v;
    v.NumStation = 4;
    v.stationPotential = 2.0; // at station 3
    for (int J = 1; J <= 7; ++J) {
        v.ConductiviteElecNoeuds[J] = 0.0;
        v.F(V::SlotDensiteCourant, J) = 9.0;
    }
    v.TermesElectromagnetiques();
    for (int J = 1; J <= 7; ++J) {
        EXPECT_EQ(v.F(V::SlotDensiteCourant, J), J < 7 ? 0.0 : 9.0); // node N is the boundary's
        EXPECT_EQ(v.ForceLaplace[J], 0.0);
    }
    EXPECT_EQ(v.stationPotential, 2.0);
    EXPECT_EQ(v.IntensiteRadian2, 10.0); // before the electrode the arc goes on
}

namespace {

// Six nodes across a section with given grid, flux and velocities.
struct FieldsJet : DriverJet {
    // The ordinate doubles as the radius, so node 1 sits on the axis at r = 0. omega is uniform
    // with step 0.2, and faces lie midway between nodes.
    FieldsJet() : DriverJet(6) {
        const double y[] = {0, 0.0, 0.1, 0.3, 0.6, 1.0, 1.5};
        const double inv[] = {0, 0.5, 0.25, 0.2, 0.4, 0.5, 1.0};
        for (int J = 1; J <= 6; ++J) {
            v.OrdonneeNoeuds[J] = y[J];
            v.InvFluxMasseNoeuds[J] = inv[J];
            v.RayonNoeuds[J] = y[J];
            v.MasseVolNoeuds[J] = 1.0;
            v.F(V::SlotVitesseAxiale, J) = 100.0 - 10.0 * J;
            v.OmegaNoeuds[J] = (J - 1) / 5.0;
            v.FacesCellules[J] = (J - 0.5) / 5.0;
            v.EcartNoeuds[J] = 0.2;
        }
        v.PasX = 0.01;
        v.EcartPsi = 0.3;
        v.EcartPsiAmont = 0.28;
        v.PressionReference = 1e5;
    }
};

} // namespace

// The stream line between nodes J and J+1 is weighted by q = inv[J+1] / inv[J]. Configuration 2
// takes a weighted mean of y, configuration 3 a weighted quadratic mean. For J = 2, q = 0.8, so
// the plane value is (0.08 + 0.3) / 1.8 ≈ 0.211.
TEST(MarchDriverFields, StreamLinesBetweenTheNodes) {
    const double y[] = {0, 0.0, 0.1, 0.3, 0.6, 1.0, 1.5};
    const double inv[] = {0, 0.5, 0.25, 0.2, 0.4, 0.5, 1.0};
    for (const std::int16_t configuration : {2, 3}) {
        FieldsJet jet;
        jet.config.TypeConfiguration = configuration;
        jet.v.ChampsDerives();
        EXPECT_EQ(jet.v.F(V::SlotYInt, 1), 0.0);
        for (int J = 2; J <= 4; ++J) {
            // Nodes 1, 5 and 6 are not interpolated: node 1 gets 0, nodes 5 and 6 the outer
            // ordinate 1.5.
            const double q = inv[J + 1] / inv[J];
            const double expected = configuration == 2
                                        ? (q * y[J] + y[J + 1]) / (q + 1.0)
                                        : std::sqrt((q * y[J] * y[J] + y[J + 1] * y[J + 1]) / (q + 1.0));
            EXPECT_DOUBLE_EQ(jet.v.F(V::SlotYInt, J), expected) << configuration << " " << J;
        }
        EXPECT_EQ(jet.v.F(V::SlotYInt, 5), 1.5);
        EXPECT_EQ(jet.v.F(V::SlotYInt, 6), 1.5);
    }
}

TEST(MarchDriverFields, SlopesAndVelocityRatioWithoutEntrainment) {
    FieldsJet jet;
    auto& v = jet.v;
    v.PenteFrontiereI = 0.02;
    for (int J = 1; J <= 6; ++J)
        v.F(V::SlotYIntAmont, J) = 0.001 * J;
    v.ChampsDerives();
    for (int J = 1; J <= 6; ++J) {
        // Slope is the stream line's rise over the step, plus the inner boundary's slope.
        const double slope = (v.F(V::SlotYInt, J) - 0.001 * J) / 0.01 + 0.02;
        EXPECT_NEAR(v.F(V::SlotPenteY, J), slope, 1e-12);
    }
    for (int J = 1; J <= 4; ++J)
        EXPECT_NEAR(v.F(V::SlotRapportVitesses, J), v.F(V::SlotPenteY, J), 1e-12) << J;
    // Without entrainment, node 5 takes node 6's slope, and node 6 gets 0.
    EXPECT_NEAR(v.F(V::SlotRapportVitesses, 5), v.F(V::SlotPenteY, 6), 1e-12);
    EXPECT_EQ(v.F(V::SlotRapportVitesses, 6), 0.0);
}

// The ratio is the face's entrainment flux over density × mean radius × mean velocity.
TEST(MarchDriverFields, FaceRatioIsCrossOverAxialMassFluxOfTheFace) {
    // Axial and plane symmetry (every radius 1): the face's means give the ratio in both.
    for (const bool plane : {false, true}) {
        FieldsJet jet;
        auto& v = jet.v;
        if (plane)
            for (int J = 1; J <= 6; ++J)
                v.RayonNoeuds[J] = 1.0;
        v.DebitEntrainementI = 0.002;
        v.DebitEntrainementE = -0.03;
        // A huge step makes the slope term negligible, leaving only the flux part.
        v.PasX = 1e30; // no stream-line slope
        v.ChampsDerives();
        const auto& r = v.RayonNoeuds;
        for (int J = 2; J <= 4; ++J) {
            const double phi = 0.002 + (-0.03 - 0.002) * v.FacesCellules[J];
            const double rho = 1.0;
            const double rMean = 0.5 * (r[J] + r[J + 1]);
            const double uMean = 0.5 * (v.F(V::SlotVitesseAxiale, J) + v.F(V::SlotVitesseAxiale, J + 1));
            EXPECT_NEAR(v.F(V::SlotRapportVitesses, J), phi / (rho * rMean * uMean), 1e-12) << plane << J;
        }
        // A boundary node carries its face unless it has no axial flux (here the axis, r = 0).
        const double inner = plane ? 0.002 / (90.0 + 1e-30) : 0.002 / (1.0 * 0.05 * 85.0);
        // Axial case: node 1 on the axis takes face 1, 0.002 / (0.05 × 85). Plane case: it uses
        // its own velocity, 90.
        EXPECT_NEAR(v.F(V::SlotRapportVitesses, 1), inner, 1e-15);
        // Node 5 uses the outer node's radius and velocity 40.
        EXPECT_NEAR(v.F(V::SlotRapportVitesses, 5), -0.03 / (r[6] * 40.0), 1e-12);
    }
}

// The outer velocity of 0 would zero a node-6 denominator, but node 5 uses the face mean, (50 + 0)
// / 2 = 25. Node 1, with zero velocity, gets a ratio of 0.
TEST(MarchDriverFields, StillSurroundingsGiveAFiniteRatioAndPressure) {
    FieldsJet jet;
    auto& v = jet.v;
    v.F(V::SlotVitesseAxiale, 6) = 0.0; // still surroundings
    v.F(V::SlotVitesseAxiale, 1) = 0.0; // and a wall at the inner boundary
    v.DebitEntrainementE = -0.03;
    v.PasX = 1e30;
    v.ChampsDerives();
    const double r5 = v.RayonNoeuds[5], r6 = v.RayonNoeuds[6];
    EXPECT_NEAR(v.F(V::SlotRapportVitesses, 5), -0.03 / (1.0 * 0.5 * (r5 + r6) * 0.5 * (50.0 + 0.0)), 1e-12);
    EXPECT_EQ(v.F(V::SlotRapportVitesses, 1), 0.0);
    for (int J = 1; J <= 6; ++J) {
        EXPECT_TRUE(std::isfinite(v.F(V::SlotRapportVitesses, J))) << J;
        EXPECT_TRUE(std::isfinite(v.F(V::SlotPression, J))) << J;
        EXPECT_LT(std::abs(v.F(V::SlotPression, J) - 1e5), 100.0) << J;
    }
}

// From node 3 on, each pressure is the previous one, minus the momentum terms over the summed
// radii, plus that node's Laplace force 0.5 J.
TEST(MarchDriverFields, PressureAcrossTheSection) {
    FieldsJet jet;
    auto& v = jet.v;
    v.DebitEntrainementI = 0.01;
    v.DebitEntrainementE = -0.02;
    for (int J = 1; J <= 6; ++J) {
        v.F(V::SlotVitesseAmont, J) = 95.0 - 10.0 * J;
        v.F(V::SlotRapportVitessesAmont, J) = 0.001 * J;
        v.ForceLaplace[J] = 0.5 * J;
    }
    v.ChampsDerives();

    // Worked through node by node: a = 0.3 / 0.01 = 30, b = 0.28 / 0.01 = 28; phi(J) = -0.03 omega + 0.01.
    const auto U = [](int J) { return 100.0 - 10.0 * J; };
    const auto Ua = [](int J) { return 95.0 - 10.0 * J; };
    const auto VU = [&v](int J) { return v.F(V::SlotRapportVitesses, J); };
    const auto phi = [](int J) { return -0.03 * (J - 1) / 5.0 + 0.01; };
    const auto r = [&v](int J) { return v.RayonNoeuds[J]; };
    double P = 1e5;
    EXPECT_EQ(v.F(V::SlotPression, 1), P);
    EXPECT_EQ(v.F(V::SlotPression, 2), P);
    // J = 3: phi(2) = 0.004 > 0 carries T3; phi(3) = -0.002 < 0 carries T4.
    double T1 = 30.0 * 0.2 * VU(2) * (U(3) + U(2));
    double T2 = 28.0 * 0.2 * 0.002 * (Ua(3) + Ua(2));
    double T3 = phi(2) * VU(1) * (U(2) + U(1));
    double T4 = -phi(3) * VU(3) * (U(4) + U(3));
    P = P - (T1 - T2 - T3 - T4) / (r(4) + r(3)) + 1.5;
    EXPECT_NEAR(v.F(V::SlotPression, 3), P, 1e-9);
    // J = 4, 5: both stream lines carry flux inwards (phi < 0): no T3.
    for (int J = 4; J <= 5; ++J) {
        T1 = 30.0 * 0.2 * VU(J - 1) * (U(J) + U(J - 1));
        T2 = 28.0 * 0.2 * 0.001 * (J - 1) * (Ua(J) + Ua(J - 1));
        T4 = -phi(J) * VU(J) * (U(J + 1) + U(J));
        P = P - (T1 - T2 - T4) / (r(J + 1) + r(J)) + 0.5 * J;
        EXPECT_NEAR(v.F(V::SlotPression, J), P, 1e-9) << J;
    }
    // The outer node copies node 5.
    EXPECT_EQ(v.F(V::SlotPression, 6), v.F(V::SlotPression, 5));
}

// A zero step must not divide by PasX: slopes reduce to the boundary slope, and the other fields
// stay finite.
TEST(MarchDriverFields, AStepOfNoLengthChangesNothingAlongX) {
    FieldsJet jet;
    auto& v = jet.v;
    v.PasX = 0.0;
    v.PenteFrontiereI = 0.3;
    v.DebitEntrainementE = -0.02;
    for (int J = 1; J <= 6; ++J)
        v.F(V::SlotYIntAmont, J) = 0.5;
    v.ChampsDerives();
    for (int J = 1; J <= 6; ++J) {
        EXPECT_EQ(v.F(V::SlotPenteY, J), 0.3);
        EXPECT_TRUE(std::isfinite(v.F(V::SlotRapportVitesses, J)));
        EXPECT_TRUE(std::isfinite(v.F(V::SlotPression, J)));
    }
}
