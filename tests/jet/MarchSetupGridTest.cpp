/*
 * Tests of GrilleOmega, which places the nodes in omega on [0, 1] and derives the cell faces,
 * widths and spacings, and of EcartVitesse, which finds the velocity range over a section.
 * GridSolver sets the node count, power-law exponent and omega law before sizing the arrays.
 * expectCellGeometry holds the invariants every grid must meet, whatever law built it.
 */
#include "support/JetRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using V = jet::Vortrun;

// A solver on records of its own with N nodes per section and its working arrays sized.
struct GridSolver : jetrig::JetRig {
    // The config must be filled before DimensionneTableaux, since the arrays are sized from it.
    explicit GridSolver(int N, double exponent = 2.0, std::int16_t law = 1) {
        config.NbPoints = static_cast<std::int16_t>(N);
        config.NbStationsMax = 10;
        config.PuissanceOmega = exponent;
        config.LoiOmega = law;
        v.DimensionneTableaux();
    }

    double sumOfWidths() const {
        const int N = config.NbPoints;
        // Widths of cells 2 to N-1. The end iterator begin() + N stops just before index N.
        return std::accumulate(v.LargeurCellules.begin() + 2, v.LargeurCellules.begin() + N, 0.0);
    }
};

// What every grid must satisfy: the cells of nodes 2..N-1 tile [0, 1], each interior face lies
// half-way between its nodes, and the spacings match the omegas.
void expectCellGeometry(const GridSolver& g) {
    const auto& s = g.v;
    const int N = g.config.NbPoints;
    // The first and last interior faces sit on the boundaries 0 and 1. The boundary half-gaps are
    // half the spacings next to them.
    EXPECT_EQ(s.FacesCellules[1], 0.0);
    EXPECT_EQ(s.FacesCellules[N - 1], 1.0);
    EXPECT_NEAR(g.sumOfWidths(), 1.0, 1e-14);
    for (int J = 2; J <= N - 2; ++J) {
        SCOPED_TRACE(J);
        EXPECT_DOUBLE_EQ(s.FacesCellules[J], 0.5 * (s.OmegaNoeuds[J] + s.OmegaNoeuds[J + 1]));
        EXPECT_NEAR(s.LargeurCellules[J], s.FacesCellules[J] - s.FacesCellules[J - 1], 1e-15);
    }
    for (int J = 3; J <= N - 1; ++J)
        EXPECT_DOUBLE_EQ(s.EcartNoeuds[J], s.OmegaNoeuds[J] - s.OmegaNoeuds[J - 1]);
    EXPECT_DOUBLE_EQ(s.EcartBordE, 1.0 - s.OmegaNoeuds[N - 1]);
    EXPECT_DOUBLE_EQ(s.DemiEcartBordI, 0.5 * s.EcartNoeuds[3]);
    EXPECT_DOUBLE_EQ(s.DemiEcartBordE, 0.5 * s.EcartNoeuds[N - 1]);
}

} // namespace

TEST(MarchSetupGrid, LinearPowerLawGivesEqualCellsAndWiderEndCells) {
    // Eleven nodes with exponent 1 give omegas 0, 0.1, ..., 1.
    GridSolver g(11, 1.0);
    g.v.GrilleOmega();
    const auto& s = g.v;
    for (int J = 1; J <= 11; ++J)
        EXPECT_NEAR(s.OmegaNoeuds[J], (J - 1) / 10.0, 1e-15);
    // The end cells run from a boundary to the face half-way to the next node, for example 0 to
    // 0.5 * (0.1 + 0.2) = 0.15.
    EXPECT_NEAR(s.LargeurCellules[2], 0.15, 1e-15);
    EXPECT_NEAR(s.LargeurCellules[10], 0.15, 1e-15);
    for (int J = 3; J <= 9; ++J)
        EXPECT_NEAR(s.LargeurCellules[J], 0.1, 1e-15);
    expectCellGeometry(g);
}

TEST(MarchSetupGrid, DefaultSquareLawCrowdsNodesAtTheInnerBoundary) {
    GridSolver g(200);
    g.v.GrilleOmega();
    const auto& s = g.v;
    EXPECT_EQ(s.OmegaNoeuds[1], 0.0);
    // With exponent 2, node 2 sits at (1/199)^2, about 2.5e-5, and the spacings grow monotonically
    // outwards.
    EXPECT_DOUBLE_EQ(s.OmegaNoeuds[2], (1.0 / 199.0) * (1.0 / 199.0));
    EXPECT_EQ(s.OmegaNoeuds[200], 1.0);
    EXPECT_DOUBLE_EQ(s.EcartBordE, 1.0 - (198.0 / 199.0) * (198.0 / 199.0));
    for (int J = 4; J <= 199; ++J)
        EXPECT_GT(s.EcartNoeuds[J], s.EcartNoeuds[J - 1]);
    expectCellGeometry(g);
}

TEST(MarchSetupGrid, GivenOmegasAreKeptAndMissingOnesFallBackOnThePowerLaw) {
    for (const std::int16_t law : {2, 3}) {
        SCOPED_TRACE(law);
        GridSolver given(7, 2.0, law);
        // Index 0 is padding. The values are uneven, so any recomputation would show.
        const double omegas[] = {0.0, 0.0, 0.05, 0.3, 0.35, 0.6, 0.9, 1.0};
        for (int J = 1; J <= 7; ++J)
            given.v.OmegaNoeuds[J] = omegas[J];
        given.v.GrilleOmega();
        for (int J = 1; J <= 7; ++J)
            EXPECT_EQ(given.v.OmegaNoeuds[J], omegas[J]);
        expectCellGeometry(given);

        // Nothing supplied: the fresh arrays hold zeros, which would give cells of no width.
        GridSolver missing(7, 2.0, law);
        missing.v.GrilleOmega();
        for (int J = 1; J <= 7; ++J)
            EXPECT_DOUBLE_EQ(missing.v.OmegaNoeuds[J], std::pow((J - 1) / 6.0, 2.0));
        expectCellGeometry(missing);
    }
}

TEST(MarchSetupGrid, VelocityRangeTakesBothBoundaryNodesAndStampsTheStation) {
    struct Case {
        const char* name;
        double U[6]; // nodes 1..5
        double max, min;
    };
    const Case cases[] = {
        {"uniform", {0, 40, 40, 40, 40, 40}, 40, 40},
        {"jet", {0, 300, 250, 120, 20, 5}, 300, 5},
        {"extremes at the boundaries", {0, -3, 10, 12, 11, 50}, 50, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridSolver g(5);
        for (int J = 1; J <= 5; ++J)
            g.v.F(V::SlotVitesseAxiale, J) = c.U[J];
        // The range is stamped with the current station number.
        g.v.NumStation = 17;
        g.v.EcartVitesse();
        EXPECT_EQ(g.v.VitesseMax, c.max);
        EXPECT_EQ(g.v.VitesseMin, c.min);
        EXPECT_EQ(g.v.DeltaVitesse, c.max - c.min);
        EXPECT_EQ(g.v.DemiDeltaVitesse, 0.5 * (c.max - c.min));
        EXPECT_EQ(g.v.StationEcartVitesse, 17);
    }
}
