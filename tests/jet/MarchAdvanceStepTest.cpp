/*
 * Tests each stage of the solver's station advance in isolation, then the whole step. The stages
 * covered are the tridiagonal sweep, the central-or-upwind face links, the scalar and
 * axial-velocity solves (checked for conservation and boundary handling) and AvanceStation itself.
 * AdvanceJet hand-sets a small grid on a JetRig, so each routine sees known widths, radii and
 * viscosities. Its scalar() helper sets the face conductances and flags that solveScalar reads.
 * MarchingJet repeats the march's call sequence around a step passed in, so one jet stepping with
 * AvanceStation can be compared bit for bit with one stepping through slotBySlot.
 */
#include "setup/DialogSettings.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

using V = jet::Vortrun;

// Both boundaries are free and there is no entrainment. PasX 2e-4 over EcartPsi 0.5 gives the q =
// PasX / EcartPsi = 4e-4 that the tests use to turn entrainment and wall flux into content per
// step.
struct AdvanceJet : jetrig::JetRig {
    // Node count read by the helpers' loops. A test may lower it after construction, as the
    // tridiagonal test does, so the helpers walk fewer nodes than the tables hold.
    int N;

    explicit AdvanceJet(int n = 7) : N(n) {
        config.NbPoints = static_cast<std::int16_t>(n);
        // Called only once NbPoints holds n; the loops below index nodes up to n.
        v.DimensionneTableaux();
        config.NbVariables = 3; // the steps here advance slots 1 to 3 only
        v.TypeFrontiereI = v.TypeFrontiereE = jet::kCodeLibre;
        v.PasX = 2e-4;
        v.EcartPsi = 0.5;
        v.DebitEntrainementI = v.DebitEntrainementE = 0.0;
        // A non-uniform omega grid, its cells summing to 1.
        std::vector<double> omega(n + 1, 0.0);
        // omega runs from 0 at node 1 to 1 at node n, with nodes bunched near node 1; for n = 7,
        // omega[2] = (1/6)^1.5, about 0.068.
        for (int J = 1; J <= n; ++J)
            omega[J] = std::pow((J - 1.0) / (n - 1.0), 1.5);
        // Each interior cell reaches half-way to its neighbours. The two additions below give
        // nodes 2 and n-1 the whole half-gap out to the boundary node, so widths 2..n-1 telescope
        // to omega[n] - omega[1] = 1.
        for (int J = 2; J <= n - 1; ++J)
            v.LargeurCellules[J] = 0.5 * (omega[J + 1] - omega[J - 1]);
        v.LargeurCellules[2] += 0.5 * omega[2];
        v.LargeurCellules[n - 1] += 0.5 * (1.0 - omega[n - 1]);
        // Face J sits at the midpoint of omega between nodes J and J+1. The face tests interpolate
        // the entrainment linearly with this value.
        for (int J = 1; J <= n - 1; ++J)
            v.FacesCellules[J] = 0.5 * (omega[J] + omega[J + 1]);
        // Radii, inverse distances and viscosities all change with J, so a shifted index gives a
        // different result.
        for (int J = 1; J <= n; ++J) {
            v.RayonNoeuds[J] = 0.001 * J;
            v.InvDistanceNoeuds[J] = 1.0 / (0.0004 + 0.0001 * J);
            v.ViscositeNoeuds[J] = 1e-4 * (1.0 + 0.3 * J);
            // Every node gets the same inverse mass flux, 0.01.
            v.InvFluxMasseNoeuds[J] = 1.0 / (1.0 * 100.0);
        }
    }

    // A profile of slot K with distinct values at every node.
    void profile(int K, const std::function<double(int)>& f) {
        for (int J = 1; J <= N; ++J)
            v.F(K, J) = f(J);
    }

    // Width-weighted sum of slot K over the interior nodes 2..N-1 only. The balance tests compare
    // it before and after a solve, so boundary values never enter it directly.
    double weighted(int K) const {
        double s = 0.0;
        for (int J = 2; J <= N - 1; ++J)
            s += v.LargeurCellules[J] * v.F(K, J);
        return s;
    }

    // Prepares slot K as the exchange coefficients would: face conductances D, no source.
    void scalar(int K, double D) {
        // CompteurK picks the slot that the solve reads and overwrites.
        v.CompteurK = static_cast<std::int16_t>(K);
        // Only faces 2..N-2, which lie between interior nodes, get a conductance. It grows with
        // the face index; for D = 0.05, face 2 gets 0.06.
        for (int J = 2; J <= N - 2; ++J)
            v.CoefEchangeFaces[J] = D * (1.0 + 0.1 * J);
        // The reuse test shows that state 1 keeps earlier face links, so state 2 is the one that
        // builds them from CoefEchangeFaces. Mode 3 adds no source, as the balance test's expected
        // sum assumes.
        v.EtatCoefEchange = 2;
        v.ModeSource = 3;
    }
};

// Dense Gaussian elimination with partial pivoting of the rows of nodes 2..N-1.
std::vector<double> directSolve(const std::vector<double>& P, const std::vector<double>& E,
                                const std::vector<double>& I, const std::vector<double>& B, double f1,
                                double fN, int N) {
    const int n = N - 2;
    std::vector<std::vector<double>> A(n, std::vector<double>(n + 1, 0.0));
    for (int J = 2; J <= N - 1; ++J) {
        const int r = J - 2;
        A[r][r] = P[J];
        A[r][n] = B[J];
        // At node 2 the west neighbour is the known f1, and at node N-1 the east neighbour is fN;
        // both move to the right side instead of taking a column.
        if (J > 2)
            A[r][r - 1] = -I[J];
        else
            A[r][n] += I[J] * f1;
        if (J < N - 1)
            A[r][r + 1] = -E[J];
        else
            A[r][n] += E[J] * fN;
    }
    // Forward elimination that swaps in the row with the largest magnitude in column c before
    // clearing the rows below.
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::abs(A[r][c]) > std::abs(A[pivot][c])) pivot = r;
        std::swap(A[c], A[pivot]);
        for (int r = c + 1; r < n; ++r) {
            const double m = A[r][c] / A[c][c];
            for (int k = c; k <= n; ++k)
                A[r][k] -= m * A[c][k];
        }
    }
    // The result is indexed by node, so callers compare x[J] directly; entries 0, 1 and N stay 0.
    std::vector<double> x(N + 1, 0.0);
    // Back substitution: column k belongs to node k+2, hence x[k + 2].
    for (int c = n - 1; c >= 0; --c) {
        double s = A[c][n];
        for (int k = c + 1; k < n; ++k)
            s -= A[c][k] * x[k + 2];
        x[c + 2] = s / A[c][c];
    }
    return x;
}

// P = I + E + a positive extra makes every row diagonally dominant. The sweep, which has no
// pivoting, must then agree with the pivoted dense solve to 1e-12.
TEST(MarchAdvanceTridiag, MatchesADirectSolve) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> link(0.0, 2.0), value(-5.0, 5.0), extra(0.01, 1.0);
    // N = 3 leaves a single unknown with both ends folded into its right side; N = 21 runs a long
    // sweep.
    for (int N : {3, 5, 8, 21}) {
        SCOPED_TRACE(N);
        // The fixture is built with at least 5 nodes. N, NbPoints, F and the four coefficient
        // arrays are then cut to the tested size.
        AdvanceJet jet(std::max(N, 5));
        jet.N = N;
        jet.config.NbPoints = static_cast<std::int16_t>(N); // N = 3: one interior node
        auto& s = jet.v;
        s.F.redim(V::NbSlots, N);
        for (auto* a : {&s.CoefP, &s.CoefE, &s.CoefI, &s.SecondMembre})
            a->assign(N + 1, 0.0);
        for (int J = 2; J <= N - 1; ++J) {
            s.CoefI[J] = link(random);
            s.CoefE[J] = link(random);
            s.CoefP[J] = s.CoefI[J] + s.CoefE[J] + extra(random); // as the advance builds them
            s.SecondMembre[J] = value(random);
        }
        const int K = V::SlotEnthalpie;
        s.F(K, 1) = value(random);
        s.F(K, N) = value(random);
        const std::vector<double> expected =
            directSolve(s.CoefP, s.CoefE, s.CoefI, s.SecondMembre, s.F(K, 1), s.F(K, N), N);
        // The end values are copied so the checks below can show the sweep never writes nodes 1
        // and N.
        const double f1 = s.F(K, 1), fN = s.F(K, N);
        s.CompteurK = K;
        s.ResoutTridiag();
        for (int J = 2; J <= N - 1; ++J)
            EXPECT_NEAR(s.F(K, J), expected[J], 1e-12) << J;
        EXPECT_EQ(s.F(K, 1), f1); // the ends are known values, never written
        EXPECT_EQ(s.F(K, N), fN);
    }
}

// Zero flux gives pure diffusion. A flux with |flux| ≤ 2D gives central links D ∓ flux/2. Beyond
// 2D the links become pure upwind. With q = 4e-4, the strong cases give a flux near 0.04–0.08,
// well above 2e-3, while the weak case's flux stays under 2e-5 against 6.
TEST(MarchAdvanceFaces, CentralWhileDiffusionDominatesUpwindBeyond) {
    struct Case {
        const char* name;
        double mI, mE, D;
    };
    const Case cases[] = {
        {"no entrainment", 0.0, 0.0, 3.0},
        {"weak convection", 0.02, -0.05, 3.0},
        {"strong convection towards E", 200.0, 100.0, 1e-3},
        {"strong convection towards I", -100.0, -200.0, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvanceJet jet;
        auto& s = jet.v;
        s.DebitEntrainementI = c.mI;
        s.DebitEntrainementE = c.mE;
        s.convectiveFluxes();
        std::vector<double> D(jet.N + 1, c.D);
        s.faceCoefficients(D);
        // Entrainment rate times q is the flux per step through a face.
        const double q = s.PasX / s.EcartPsi;
        for (int J = 2; J <= jet.N - 2; ++J) {
            // Entrainment varies linearly from mI at the inner boundary (omega 0) to mE at the
            // outer (omega 1).
            const double flux = (c.mI + (c.mE - c.mI) * s.FacesCellules[J]) * q; // through face J
            // Every regime must keep both links nonnegative.
            EXPECT_GE(s.CoefE[J], 0.0);
            EXPECT_GE(s.CoefI[J + 1], 0.0);
            // Only the no-entrainment case reaches this branch, where both links must equal D
            // exactly.
            if (std::abs(flux) <= 0.0) {
                EXPECT_EQ(s.CoefE[J], c.D);
                EXPECT_EQ(s.CoefI[J + 1], c.D);
            } else if (std::abs(flux) > 2.0 * c.D) {
                // Pure upwind: only the upstream neighbour is linked, by the whole flux.
                EXPECT_NEAR(s.CoefE[J], flux < 0 ? -flux : 0.0, 1e-12 * std::abs(flux));
                EXPECT_NEAR(s.CoefI[J + 1], flux > 0 ? flux : 0.0, 1e-12 * std::abs(flux));
            } else {
                // Central branch, e.g. D = 3 and flux 1e-5 give CoefE = 3 - 5e-6 and CoefI = 3 +
                // 5e-6.
                EXPECT_NEAR(s.CoefE[J], c.D - 0.5 * flux, 1e-12);
                EXPECT_NEAR(s.CoefI[J + 1], c.D + 0.5 * flux, 1e-12);
            }
        }
    }
}

// After each solve, the change of the weighted content must equal the sources plus the wall flux.
// Each boundary type must also leave its own relation at node 1.
TEST(MarchAdvanceScalar, BalanceOfTheSlotOverTheStep) {
    // Sum of w x (new - old) over the interior: what the boundaries let in plus the sources.
    struct Case {
        const char* name;
        std::int16_t mode;
        double SU, SP;
        std::int16_t typeI;
        std::int16_t conditionI; // at a wall: 1 value given, 2 flux given
        double fluxI;
    };
    const Case cases[] = {
        {"free boundaries, no source", 3, 7.0, -2.0, jet::kCodeLibre, 0, 0.0},
        {"source SU + SP phi", 1, 7.0, -2.0, jet::kCodeLibre, 0, 0.0},
        {"source SU only", 2, 7.0, -2.0, jet::kCodeLibre, 0, 0.0},
        {"axis at I", 3, 0.0, 0.0, jet::kCodeAxeSymetrie, 0, 0.0},
        {"wall with its value given", 3, 0.0, 0.0, jet::kCodeParoi, 1, 0.0},
        {"wall with its flux given", 3, 0.0, 0.0, jet::kCodeParoi, 2, 1234.0},
    };
    // Wall factor and conductance passed to solveScalar in the wall cases. The tests expect the
    // wall flux to obey flux = (F1 - F2 - PI) × WI.
    const double PI = 0.25, WI = 40.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvanceJet jet;
        auto& s = jet.v;
        const int K = V::SlotEnthalpie;
        // The values along the profile range from 128 at node 1 to 212 at node 7.
        jet.profile(K, [](int J) { return 100.0 + 30.0 * J - 2.0 * J * J; });
        jet.scalar(K, 0.05);
        s.ModeSource = c.mode;
        for (int J = 2; J <= jet.N - 1; ++J) {
            s.SourceConstante[J] = c.SU;
            s.SourceLineaire[J] = c.SP;
        }
        s.TypeFrontiereI = c.typeI;
        s.TypeConditionI[K] = c.conditionI;
        s.FluxFrontiereI[K] = c.fluxI;
        const bool wall = c.typeI == jet::kCodeParoi;
        const double before = jet.weighted(K);
        const double f1 = s.F(K, 1), fN = s.F(K, jet.N);
        // The free and axis cases pass zero factors and conductances at both boundaries.
        s.solveScalar(wall ? PI : 0.0, wall ? WI : 0.0, 0.0, 0.0);

        const double q = s.PasX / s.EcartPsi;
        double expected = 0.0;
        // Mode 1 adds SU + SP·phi taken at the new values, mode 2 adds SU alone and mode 3 adds
        // nothing. No width multiplies the sources.
        for (int J = 2; J <= jet.N - 1; ++J) {
            if (c.mode == 1)
                expected += c.SU + c.SP * s.F(K, J);
            else if (c.mode == 2)
                expected += c.SU;
        }
        // The wall flux enters scaled by q. For the value-given wall it is the flux the solve
        // wrote, read after the call.
        if (wall) expected += q * s.FluxFrontiereI[K];
        EXPECT_NEAR(jet.weighted(K) - before, expected, 1e-9 * (1.0 + std::abs(expected)));
        EXPECT_EQ(s.F(K, jet.N), fN); // a free boundary keeps its value
        if (c.typeI == jet::kCodeLibre) {
            EXPECT_EQ(s.F(K, 1), f1);
        }
        if (c.typeI == jet::kCodeAxeSymetrie) {
            EXPECT_EQ(s.F(K, 1), s.F(K, 2)); // zero gradient on the axis
        }
        // A given wall value is kept, and the flux is derived from it.
        if (wall && c.conditionI == 1) {
            EXPECT_EQ(s.F(K, 1), f1);
            EXPECT_NEAR(s.FluxFrontiereI[K], (f1 - s.F(K, 2) - PI) * WI, 1e-9);
        }
        // A given flux is kept, and node 1 follows it: F1 = 0.25 + F2 + 1234/40, i.e. F2 + 31.1.
        if (wall && c.conditionI == 2) {
            EXPECT_EQ(s.FluxFrontiereI[K], c.fluxI);
            EXPECT_NEAR(s.F(K, 1), PI + s.F(K, 2) + c.fluxI / WI, 1e-9);
        }
    }
}

// scalar() links only faces 2..N-2, so in these solves a boundary reaches the interior only
// through entrainment carried in across it. Inflow means mI > 0 at the inner boundary and mE < 0
// at the outer.
TEST(MarchAdvanceScalar, BoundaryValueEntersOnlyWithInflow) {
    struct Case {
        const char* name;
        double mI, mE;
        bool innerMatters, outerMatters;
    };
    const Case cases[] = {
        {"inflow at both boundaries", 0.3, -0.3, true, true},
        {"outflow at both boundaries", -0.3, 0.3, false, false},
        {"no entrainment", 0.0, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh jet per call, so the three runs differ only in f1 and fN. Each returns the nodes
        // next to each boundary.
        const auto solve = [&c](double f1, double fN) {
            AdvanceJet jet;
            auto& s = jet.v;
            const int K = V::SlotPhi;
            jet.profile(K, [](int J) { return 1.0 * J; });
            s.F(K, 1) = f1;
            s.F(K, jet.N) = fN;
            s.DebitEntrainementI = c.mI;
            s.DebitEntrainementE = c.mE;
            s.convectiveFluxes();
            jet.scalar(K, 0.01);
            s.solveScalar(0.0, 0.0, 0.0, 0.0);
            EXPECT_GE(s.CoefI[2], 0.0);
            return std::vector<double>{s.F(K, 2), s.F(K, jet.N - 1)};
        };
        const std::vector<double> base = solve(0.0, 0.0);
        const std::vector<double> inner = solve(50.0, 0.0);
        const std::vector<double> outer = solve(0.0, 50.0);
        // Exact inequality: any change at all counts as the boundary mattering.
        EXPECT_EQ(inner[0] != base[0], c.innerMatters);
        EXPECT_EQ(outer[1] != base[1], c.outerMatters);
    }
}

// SP = -Big and SU = 0.77 Big swamp node 4's other terms, so it solves to SU / (-SP) = 0.77. The
// second solve checks that state 1 keeps the face links from the first.
TEST(MarchAdvanceScalar, PinnedNodeAndReusedFaceCoefficients) {
    AdvanceJet jet;
    auto& s = jet.v;
    const int K = V::SlotCombustible;
    jet.profile(K, [](int J) { return 0.1 * J; });
    jet.scalar(K, 0.05);
    s.ModeSource = 1;
    // Big comes from the rig's config.
    s.SourceLineaire[4] = -jet.config.Big;
    s.SourceConstante[4] = jet.config.Big * 0.77;
    s.solveScalar(0.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(s.F(K, 4), 0.77, 1e-12);
    const std::vector<double> first = {s.F(K, 2), s.F(K, 3), s.F(K, 5), s.F(K, 6)};

    // Same Prandtl number as the slot before: its face links stand, whatever CoefEchangeFaces holds.
    jet.profile(K, [](int J) { return 0.1 * J; });
    // Conductances a million times larger would change the result if they were read.
    for (double& d : s.CoefEchangeFaces)
        d = 1e6;
    s.EtatCoefEchange = 1;
    s.solveScalar(0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(s.F(K, 2), first[0]);
    EXPECT_EQ(s.F(K, 3), first[1]);
    EXPECT_EQ(s.F(K, 5), first[2]);
    EXPECT_EQ(s.F(K, 6), first[3]);
}

// Face viscosity is the mean of the two node viscosities, times the mean radius to the power 0, 1
// or 2 for symmetry 1, 2 or 3, times q and the inverse node distance. Face 3's mean radius is
// (0.003 + 0.004) / 2 = 0.0035.
TEST(MarchAdvanceVelocity, FaceViscosityFollowsTheSymmetry) {
    const struct {
        std::int16_t symmetry;
        double radiusFactor; // mean radius to the power 0, 1, 2
    } cases[] = {{1, 1.0}, {2, 0.0035}, {3, 0.0035 * 0.0035}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symmetry);
        AdvanceJet jet;
        auto& s = jet.v;
        jet.config.TypeSymetrie = c.symmetry;
        jet.profile(V::SlotVitesseAxiale, [](int J) { return 100.0 - J; });
        s.SourceQuantiteMouvement = 0;
        s.solveAxialVelocity(0.0, 0.0);
        const double q = s.PasX / s.EcartPsi;
        const double muMean = 0.5 * (s.ViscositeNoeuds[3] + s.ViscositeNoeuds[4]);
        EXPECT_NEAR(s.ViscositeFaces[3], muMean * c.radiusFactor * q * s.InvDistanceNoeuds[3],
                    1e-12 * s.ViscositeFaces[3]);
    }
}

// With a source, the content falls by (N-2)·dp·1e-3, which is 5 × 0.3 = 1.5 for dp = 300. Walls
// add Wu·q·(u_wall - u_next). The outer node falls by dp × InvFluxMasse, e.g. 60 - 300 × 0.01 =
// 57.
TEST(MarchAdvanceVelocity, MomentumAndBoundaries) {
    struct Case {
        const char* name;
        std::int16_t typeI, typeE;
        double dp;   // Pa, pressure change of the step
        bool source; // momentum source present
    };
    const Case cases[] = {
        {"free layer, no pressure change: momentum kept", jet::kCodeLibre, jet::kCodeLibre, 0.0, false},
        {"axis and free stream slowed by a pressure rise", jet::kCodeAxeSymetrie, jet::kCodeLibre, 300.0,
         true},
        {"walls on both sides", jet::kCodeParoi, jet::kCodeParoi, 0.0, false},
    };
    const double WuI = 3e-3, WuE = 5e-3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvanceJet jet;
        auto& s = jet.v;
        const int U = V::SlotVitesseAxiale;
        jet.profile(U, [](int J) { return 200.0 - 20.0 * J; });
        s.TypeFrontiereI = c.typeI;
        s.TypeFrontiereE = c.typeE;
        s.IncrementPression = c.dp;
        s.SourceQuantiteMouvement = c.source ? 1 : 0;
        // The source is set in every case but counted only when SourceQuantiteMouvement is 1.
        for (int J = 2; J <= jet.N - 1; ++J)
            s.SourceConstante[J] = -c.dp * 1e-3;
        const double before = jet.weighted(U);
        const double u1 = s.F(U, 1), uN = s.F(U, jet.N);
        const bool wallI = c.typeI == jet::kCodeParoi, wallE = c.typeE == jet::kCodeParoi;
        s.solveAxialVelocity(wallI ? WuI : 0.0, wallE ? WuE : 0.0);

        const double q = s.PasX / s.EcartPsi;
        double expected = c.source ? (jet.N - 2) * -c.dp * 1e-3 : 0.0;
        if (wallI) expected += WuI * q * (u1 - s.F(U, 2));
        if (wallE) expected += WuE * q * (uN - s.F(U, jet.N - 1));
        EXPECT_NEAR(jet.weighted(U) - before, expected, 1e-9);
        // Holds for every boundary type, including the outer wall, where dp is 0.
        EXPECT_NEAR(s.F(U, jet.N), uN - c.dp * s.InvFluxMasseNoeuds[jet.N], 1e-12);
        if (c.typeI == jet::kCodeAxeSymetrie) {
            EXPECT_EQ(s.F(U, 1), s.F(U, 2));
        }
        if (wallI) {
            // Wall shear is Wu times the velocity of the next node over the wall radius, e.g. r1 =
            // 0.001.
            EXPECT_DOUBLE_EQ(s.CisaillementI, WuI * s.F(U, 2) / s.RayonNoeuds[1]);
        }
        if (wallE) {
            EXPECT_DOUBLE_EQ(s.CisaillementE, WuE * s.F(U, jet.N - 1) / s.RayonNoeuds[jet.N]);
        }
    }
}

// uN = 120 - 70 = 50 and InvFluxMasse = 1/55. The test holds only if GradientPression sets the
// pressure change to (50 - 40) × 55 = 550, which brings uN to 40.
TEST(MarchAdvanceVelocity, PressureChangeBringsTheFreeStreamToItsPrescribedVelocity) {
    AdvanceJet jet;
    auto& s = jet.v;
    const int U = V::SlotVitesseAxiale;
    jet.profile(U, [](int J) { return 120.0 - 10.0 * J; });
    s.InvFluxMasseNoeuds[jet.N] = 1.0 / (1.1 * s.F(U, jet.N));
    s.VitesseExterieure = 40.0;
    s.GradientPression();
    s.SourceQuantiteMouvement = 0;
    s.solveAxialVelocity(0.0, 0.0);
    EXPECT_NEAR(s.F(U, jet.N), 40.0, 1e-12);
}

// The whole step with the solver's own laminar viscosity: a plane free layer keeps its momentum
// while diffusion flattens the profile; a frozen velocity is left as it is.
TEST(MarchAdvanceStation, LaminarFreeLayerKeepsItsMomentum) {
    // A frozen velocity must leave the spike exactly as it was.
    for (const jet::Flag frozen : {jet::kFalse, jet::kTrue}) {
        SCOPED_TRACE(frozen);
        AdvanceJet jet(9);
        auto& s = jet.v;
        // A single slot, plane symmetry and turbulence model 1.
        jet.config.ModeleTurbulence = 1;
        jet.config.NbVariables = 1;
        jet.config.TypeSymetrie = 1;
        // All three viscosity tables hold 2e-3 at both 200 K and 20000 K, so a 300 K gas gets 2e-3
        // wherever it is interpolated.
        jet.tables.NbPointsTable = 2;
        jet.tables.TabT = {0.0, 200.0, 20000.0};
        for (auto* mu : {&jet.tables.TabMu1, &jet.tables.TabMu2, &jet.tables.TabMu3})
            *mu = {0.0, 2e-3, 2e-3};
        s.VitesseFigee = frozen;
        s.IncrementPression = 0.0;
        s.Gravite = 0.0;
        const int U = V::SlotVitesseAxiale;
        // A spike of 100 at node 5 on a floor of 10. Diffusion must lower the peak and raise node
        // 4 while the weighted sum stays within 1e-12 relative.
        jet.profile(U, [](int J) { return J == 5 ? 100.0 : 10.0; });
        for (int J = 1; J <= jet.N; ++J) {
            s.F(V::SlotTemperature, J) = 300.0;
            s.F(V::SlotProduit, J) = 1.0;
            s.MasseVolNoeuds[J] = 1.0;
            // Unit radius and density everywhere.
            s.RayonNoeuds[J] = 1.0;
        }
        const double before = jet.weighted(U);
        s.AvanceStation();
        if (frozen == jet::kTrue) {
            EXPECT_EQ(s.F(U, 5), 100.0);
            continue;
        }
        EXPECT_NEAR(jet.weighted(U), before, 1e-12 * before);
        EXPECT_LT(s.F(U, 5), 100.0);
        EXPECT_GT(s.F(U, 4), 10.0);
        EXPECT_GT(s.ViscositeFaces[4], 0.0);
    }
}

// The step assembles its slots in an order of its own and solves them several at a time: every slot
// must come out to the bit as the slots solved one by one in numbered order, whatever each source
// reads. Two copies of a default jet march side by side, one stepping with AvanceStation, the other
// slot by slot; the plasma gun's free layer has the turbulence's own sources (epsilon reads the new
// k), the flame's duct its walls and the reaction (the fuel reads the new conserved scalar).
struct MarchingJet : jetrig::JetRig {
    // Builds the default plasma or flame case, picks the turbulence model, then runs the setup in
    // this order: tables, boundary presets, omega grid, initialisation, initial profiles.
    MarchingJet(bool plasma, std::int16_t model) {
        if (plasma) {
            torchSettings.TorchePlasma = jet::kTrue;
            jetrig::applyPlasmaNozzle(*this, 7.0);
            jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
        } else {
            torchSettings.TorchePlasma = jet::kFalse;
            jetrig::applyDefaultFlameNozzle(*this);
            jetrig::acceptWindow(*this, jetrig::defaultFlameWindow());
        }
        setup::chooseTurbulenceModel(model, config);
        v.DimensionneTableaux();
        v.PresetFrontieres();
        v.GrilleOmega();
        v.InitialiseCalcul();
        v.ProfilsInitiaux();
    }

    // The march's own sequence from one station to the next (without the station store), with the
    // step itself given.
    void march(const std::function<void(V&)>& step) {
        // Combustion is separated only when chemistry is active and either the march is before
        // station 1 or still short of the ignition length.
        if (v.ConfigSolveur.ChimieInerte == jet::kFalse &&
            (v.NumStation < 1 || v.XStationCourante < v.ignitionLength()))
            v.SepareCombustion();
        v.ProprietesEnthalpie();
        v.FrontiereInterne();
        v.TermesElectromagnetiques();
        v.ChampsDerives();
        // Confined pressure is needed only when the outer boundary is not free.
        if (v.TypeFrontiereE != v.CodeLibre) v.PressionConfinee();
        // Laminar viscosity is evaluated here only at station 0.
        if (v.NumStation == 0) v.ViscositeLaminaire();
        v.BilansIntegraux();
        v.PasEtArret();
        v.ConditionsLimites();
        v.GradientPression();
        // After the step the station moves on. X takes XStation, and each stream-function boundary
        // moves by PasX times its entrainment. EcartPsi is then recomputed from the new PsiI and
        // PsiE, and the station count rises by one.
        step(v);
        v.XStationCourante = v.XStation;
        v.PsiI = v.PsiI - v.PasX * v.DebitEntrainementI;
        v.PsiE = v.PsiE - v.DebitEntrainementE * v.PasX;
        v.EcartPsi = v.PsiE - v.PsiI;
        v.NumStation = static_cast<std::int16_t>(v.NumStation + 1);
    }
};

// Solves slots 1..NbVariables in numbered order. Each slot gets its own exchange coefficients and,
// at each wall boundary, wall-law factors taken at node 1 or N.
void slotBySlot(V& v) {
    const int N = v.ConfigSolveur.NbPoints;
    // Convective fluxes are computed once and shared by every slot of the step.
    v.convectiveFluxes();
    for (int K = 1; K <= v.ConfigSolveur.NbVariables; ++K) {
        v.CompteurK = static_cast<std::int16_t>(K);
        v.CoefficientsEchange();
        // Free and axis boundaries keep zero factors and conductances.
        double PI = 0.0, WI = 0.0, PE = 0.0, WE = 0.0;
        if (v.TypeFrontiereI == jet::kCodeParoi) {
            v.NoeudFrontiere = 1;
            v.LoisDeParoi();
            PI = v.FacteurParoi;
            WI = v.ConductanceParoi;
        }
        if (v.TypeFrontiereE == jet::kCodeParoi) {
            v.NoeudFrontiere = static_cast<std::int16_t>(N);
            v.LoisDeParoi();
            PE = v.FacteurParoi;
            WE = v.ConductanceParoi;
        }
        // The velocity's wall factors are stored on FacteurBordI/E before its solve; the other
        // slots take theirs as arguments.
        if (K == V::SlotVitesseAxiale) {
            v.FacteurBordI = PI;
            v.FacteurBordE = PE;
            v.solveAxialVelocity(WI, WE);
        } else {
            v.solveScalar(PI, WI, PE, WE);
        }
    }
}

// Each case marches 40 steps and requires exact equality of every slot, boundary flux, outer shear
// and turbulence source rate. The flags then confirm which paths ran: regrouping, a free layer
// with its own turbulence source, walls, and active chemistry for the flame only.
TEST(MarchAdvanceStation, SlotsSolvedTogetherComeOutAsSolvedOneByOne) {
    testsupport::ScriptedServices services;
    struct Case {
        const char* name;
        bool plasma;
        std::int16_t model;
        int slots;
        bool regrouped; // the slots reading no new value assembled first
    };
    const Case cases[] = {
        {"plasma gun, k-epsilon", true, 5, 6, true},
        {"flame, k-epsilon", false, 5, 6, true},
        {"flame, mixing length: seven slots, in numbered order", false, 2, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two independent jets built identically.
        MarchingJet together(c.plasma, c.model), oneByOne(c.plasma, c.model);
        const int N = together.config.NbPoints;
        // Here V is the slot count; it hides the alias V for jet::Vortrun.
        const int V = together.config.NbVariables;
        ASSERT_EQ(V, c.slots);
        bool freeLayer = false, walls = false, regrouped = false;
        for (int stepNumber = 0; stepNumber < 40; ++stepNumber) {
            together.march([](jet::Vortrun& v) { v.AvanceStation(); });
            oneByOne.march(slotBySlot);
            // The flags accumulate over all steps with |=, so one step on a path is enough.
            walls |= together.v.TypeFrontiereE == jet::kCodeParoi;
            regrouped |= together.v.scalarsMayBeRegrouped();
            freeLayer |= together.v.TypeFrontiereE == jet::kCodeLibre && together.v.turbulenceHasOwnSource();
            for (int K = 1; K <= V; ++K)
                for (int J = 1; J <= N; ++J)
                    ASSERT_EQ(together.v.F(K, J), oneByOne.v.F(K, J))
                        << "step " << stepNumber << " slot " << K << " node " << J;
            for (int K = 1; K <= V; ++K) {
                ASSERT_EQ(together.v.FluxFrontiereI[K], oneByOne.v.FluxFrontiereI[K]);
                ASSERT_EQ(together.v.FluxFrontiereE[K], oneByOne.v.FluxFrontiereE[K]);
            }
            ASSERT_EQ(together.v.CisaillementE, oneByOne.v.CisaillementE);
            ASSERT_EQ(together.v.turbulenceSourceRate, oneByOne.v.turbulenceSourceRate);
        }
        EXPECT_EQ(regrouped, c.regrouped);
        EXPECT_TRUE(c.plasma ? freeLayer : walls);
        EXPECT_EQ(together.config.ChimieInerte == jet::kFalse, !c.plasma);
    }
}

} // namespace
