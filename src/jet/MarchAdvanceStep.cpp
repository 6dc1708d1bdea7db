// One marching step: the implicit advance of every solved slot across the section, on the
// normalised stream-function grid, with one tri-diagonal solve per slot.

#include "jet/SolverState.h"

#include "shell/MathHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace jet {

namespace {

// One tri-diagonal system in place: diagonal P and right-hand side Q (overwritten with the sweep
// factors), links I and E, and the slot's row f of F, whose ends f[1] and f[N] are known.
struct TridiagRows {
    double* P;
    double* Q;
    const double* I;
    const double* E;
    double* f;
};

// The Thomas solve of M independent systems, interleaved row by row; each system takes exactly the
// operations of a solve of its own.
template <int M> void eliminateRows(const TridiagRows* s, int N) {
    // The row before travels in registers: read back from the arrays, which the compiler must
    // assume may overlap, each row would first wait for the store of the one before.
    double p[M], q[M];
    for (int m = 0; m < M; ++m) {
        const double p2 = s[m].P[2];
        q[m] = (s[m].f[1] * s[m].I[2] + s[m].Q[2]) / p2;
        p[m] = s[m].E[2] / p2;
        s[m].Q[2] = q[m];
        s[m].P[2] = p[m];
    }
    for (int J = 3; J <= N - 1; ++J) {
        for (int m = 0; m < M; ++m) {
            const double d = 1.0 / (s[m].P[J] - s[m].I[J] * p[m]);
            p[m] = d * s[m].E[J];
            q[m] = (s[m].I[J] * q[m] + s[m].Q[J]) * d;
            s[m].P[J] = p[m];
            s[m].Q[J] = q[m];
        }
    }
    for (int J = N - 1; J >= 2; --J)
        for (int m = 0; m < M; ++m)
            s[m].f[J] = s[m].P[J] * s[m].f[J + 1] + s[m].Q[J];
}

} // namespace

void Vortrun::AvanceStation() {
    const int N = ConfigSolveur.NbPoints;
    const int V = ConfigSolveur.NbVariables;

    convectiveFluxes();

    // Every slot's system is assembled, then solved with others: the eliminations are chains of
    // dependent divisions, which overlap when interleaved. A slot whose source reads the new values
    // of a slot still unsolved has the pending systems solved first, so every slot sees what it
    // would see solved one by one, in order.
    std::size_t pending = 0;
    const auto solvePending = [&] {
        if (pending > 0) solvePendingSystems(pending);
        pending = 0;
    };
    const auto defer = [&](int K, double PI, double WI, double PE, double WE) {
        if (pendingSystems.size() <= pending) pendingSystems.emplace_back();
        PendingSystem& s = pendingSystems[pending++];
        s.K = K;
        s.PI = PI;
        s.WI = WI;
        s.PE = PE;
        s.WE = WE;
        // The face links stay in place for the next slot, which may share them; the diagonal and
        // the right-hand side are rebuilt by every slot.
        s.P.resize(CoefP.size());
        s.Q.resize(SecondMembre.size());
        s.P.swap(CoefP);
        s.Q.swap(SecondMembre);
        s.I = CoefI;
        s.E = CoefE;
    };

    if (VitesseFigee != kTrue) {
        CompteurK = SlotVitesseAxiale;
        CoefficientsEchange();
        double WuI = 0.0, WuE = 0.0;
        if (TypeFrontiereI == CodeParoi) {
            NoeudFrontiere = 1;
            LoisDeParoi();
            FacteurBordI = FacteurParoi;
            WuI = ConductanceParoi;
        }
        if (TypeFrontiereE == CodeParoi) {
            NoeudFrontiere = static_cast<std::int16_t>(N);
            LoisDeParoi();
            FacteurBordE = FacteurParoi;
            WuE = ConductanceParoi;
        }
        assembleAxialVelocity(WuI, WuE);
        defer(SlotVitesseAxiale, 0.0, WuI, 0.0, WuE);
    } else {
        frozenVelocityWallFlow();
    }

    // The slots in the order of their assembly: as numbered, or, where that changes nothing, those
    // whose sources read no new value first, so that they are solved with the velocity and the
    // others all together after them.
    std::array<int, NbSlots + 1> order{};
    int orderCount = 0;
    const bool regroup = scalarsMayBeRegrouped();
    for (const bool readsNewValues : {false, true})
        for (int K = 2; K <= V; ++K)
            if (regroup ? (slotReadBySource(K) != 0) == readsNewValues : !readsNewValues)
                order[orderCount++] = K;
    for (int n = 0; n < orderCount; ++n) {
        const int K = order[n];
        if (const int readSlot = slotReadBySource(K); readSlot != 0)
            for (std::size_t m = 0; m < pending; ++m)
                if (pendingSystems[m].K == readSlot) {
                    solvePending();
                    break;
                }
        CompteurK = static_cast<std::int16_t>(K);
        CoefficientsEchange();
        double PI = 0.0, WI = 0.0, PE = 0.0, WE = 0.0;
        if (TypeFrontiereI == CodeParoi) {
            NoeudFrontiere = 1;
            LoisDeParoi();
            PI = FacteurParoi;
            WI = ConductanceParoi;
        }
        if (TypeFrontiereE == CodeParoi) {
            NoeudFrontiere = static_cast<std::int16_t>(N);
            LoisDeParoi();
            PE = FacteurParoi;
            WE = ConductanceParoi;
        }
        assembleScalar(PI, WI, PE, WE);
        defer(K, PI, WI, PE, WE);
    }
    solvePending();
}

int Vortrun::slotReadBySource(int K) const {
    // The kinetic-energy term of the enthalpy reads the new velocity.
    if (K == SlotEnthalpie && VitesseFigee != kTrue) return SlotVitesseAxiale;
    // The reaction rate reads the new conserved scalar.
    if (K == SlotCombustible && ConfigSolveur.ChimieInerte == kFalse) return SlotPhi;
    // The second turbulence variable's source reads the new k.
    if (K == SlotTurbulence2 && turbulenceHasOwnSource()) return SlotTurbulence1;
    return 0;
}

bool Vortrun::scalarsMayBeRegrouped() const {
    // Beyond slot 6 a slot's source may read slots of its own step as they were (the reaction
    // reads the temperature, writes the oxidant); a frozen velocity leaves the step's first slot
    // the face links of the step before.
    if (ConfigSolveur.NbVariables > SlotTurbulence2 || VitesseFigee == kTrue) return false;
    // Consecutive slots share their face coefficients when their Prandtl numbers differ by less than
    // 1e-10: reordered, they must build the same ones, which holds when any two of these numbers
    // (and the velocity's 1) are equal or that far apart.
    std::array<double, NbSlots + 1> s{};
    int n = 0;
    s[n++] = 1.0;
    for (int K = 2; K <= ConfigSolveur.NbVariables; ++K)
        s[n++] = ConfigSolveur.ModeleTurbulence == 1 ? InvPrandtlLaminaire[K] : InvPrandtlTurbulent[K];
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < a; ++b)
            if (!(s[a] == s[b] || std::abs(s[a] - s[b]) >= 1e-10)) return false;
    return true;
}

void Vortrun::solvePendingSystems(std::size_t count) {
    const int N = ConfigSolveur.NbPoints;
    // Up to six at a time: their divisions then still issue faster than one chain's latency.
    for (std::size_t first = 0; first < count; first += 6) {
        TridiagRows rows[6];
        const std::size_t n = std::min<std::size_t>(6, count - first);
        for (std::size_t m = 0; m < n; ++m) {
            PendingSystem& s = pendingSystems[first + m];
            rows[m] = {s.P.data(), s.Q.data(), s.I.data(), s.E.data(), F.address(s.K, 0)};
        }
        constexpr void (*kEliminations[])(const TridiagRows*, int) = {eliminateRows<1>, eliminateRows<2>,
                                                                      eliminateRows<3>, eliminateRows<4>,
                                                                      eliminateRows<5>, eliminateRows<6>};
        kEliminations[n - 1](rows, N);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const PendingSystem& s = pendingSystems[k];
        CompteurK = static_cast<std::int16_t>(s.K);
        if (s.K == SlotVitesseAxiale)
            finishAxialVelocity(s.WI, s.WE);
        else
            finishScalar(s.PI, s.WI, s.PE, s.WE);
    }
}

void Vortrun::convectiveFluxes() {
    const int N = ConfigSolveur.NbPoints;
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    if (std::abs(mE) + std::abs(mI) <= ConfigSolveur.Tiny) return;
    // The inner boundary's entrainment carried across the layer, blended into the external one's
    // in proportion to omega.
    const double h = PasX / EcartPsi * 0.5;
    for (int J = 2; J <= N - 1; ++J) {
        DemiFluxConvectif[J] = (mE - mI) * h * FacesCellules[J] + mI * h;
        FluxConvectif[J] = 2.0 * DemiFluxConvectif[J];
    }
}

void Vortrun::faceCoefficients(const std::vector<double>& D) {
    const int N = ConfigSolveur.NbPoints;
    if (std::abs(DebitEntrainementE) + std::abs(DebitEntrainementI) <= ConfigSolveur.Tiny) {
        for (int J = 2; J <= N - 2; ++J) {
            CoefE[J] = D[J];
            CoefI[J + 1] = D[J];
        }
        return;
    }
    // Hybrid scheme: central while diffusion dominates the face, upwind beyond; no link is ever
    // negative.
    for (int J = 2; J <= N - 2; ++J) {
        CoefE[J] = Maxi(Maxi(D[J] - DemiFluxConvectif[J], 0.0), -FluxConvectif[J]);
        CoefI[J + 1] = CoefE[J] + FluxConvectif[J];
    }
}

void Vortrun::solveAxialVelocity(double WuI, double WuE) {
    assembleAxialVelocity(WuI, WuE);
    CompteurK = SlotVitesseAxiale;
    ResoutTridiag();
    finishAxialVelocity(WuI, WuE);
}

void Vortrun::assembleAxialVelocity(double WuI, double WuE) {
    const int N = ConfigSolveur.NbPoints;
    const double q = PasX / EcartPsi;
    const double h = q * 0.5;
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    const auto& mu = ViscositeNoeuds;
    const auto& r = RayonNoeuds;
    const auto& g = InvDistanceNoeuds;

    // Face conductance: mean viscosity times the mean radius to the power 0, 1 or 2, times q,
    // over the node distance.
    const int symmetry = ConfigSolveur.TypeSymetrie;
    for (int J = 2; J <= N - 2; ++J) {
        const double muFace = mu[J + 1] + mu[J];
        if (symmetry < 2) {
            ViscositeFaces[J] = muFace * h * g[J];
        } else if (symmetry == 2) {
            ViscositeFaces[J] = (r[J] + r[J + 1]) * (h * 0.5) * muFace * g[J];
        } else {
            const double rFace = r[J] + r[J + 1];
            ViscositeFaces[J] = rFace * rFace * (h * 0.25) * muFace * g[J];
        }
    }
    faceCoefficients(ViscositeFaces);

    CoefI[2] = Maxi(0.0, (WuI + mI) * q);
    CoefE[N - 1] = Maxi(0.0, (WuE - mE) * q);

    const int U = SlotVitesseAxiale;
    const bool source = SourceQuantiteMouvement != 0;
    for (int J = 2; J <= N - 1; ++J) {
        const double w = LargeurCellules[J];
        SecondMembre[J] = w * F(U, J) + (source ? SourceConstante[J] : 0.0);
        CoefP[J] = CoefI[J] + CoefE[J] + w;
    }

    // Bernoulli: a pressure rise dp slows a free stream by dp / (rho U).
    if (TypeFrontiereI == CodeLibre) F(U, 1) -= IncrementPression * InvFluxMasseNoeuds[1];
    if (TypeFrontiereE == CodeLibre) F(U, N) -= IncrementPression * InvFluxMasseNoeuds[N];
}

void Vortrun::finishAxialVelocity(double WuI, double WuE) {
    const int N = ConfigSolveur.NbPoints;
    const int U = SlotVitesseAxiale;
    const auto& r = RayonNoeuds;
    if (TypeFrontiereI == CodeParoi)
        CisaillementI = WuI * F(U, 2) / r[1];
    else if (TypeFrontiereI == CodeAxeSymetrie)
        F(U, 1) = F(U, 2);
    if (TypeFrontiereE == CodeParoi)
        CisaillementE = WuE * F(U, N - 1) / r[N];
    else if (TypeFrontiereE == CodeAxeSymetrie)
        F(U, N) = F(U, N - 1);
}

void Vortrun::solveScalar(double PI, double WI, double PE, double WE) {
    assembleScalar(PI, WI, PE, WE);
    ResoutTridiag();
    finishScalar(PI, WI, PE, WE);
}

void Vortrun::assembleScalar(double PI, double WI, double PE, double WE) {
    const int N = ConfigSolveur.NbPoints;
    const int K = CompteurK;
    const double q = PasX / EcartPsi;
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;

    // Equal Prandtl numbers give equal face coefficients: those of the previous slot stand.
    if (EtatCoefEchange != 1) faceCoefficients(CoefEchangeFaces);

    CoefI[2] = Maxi(0.0, (WI + mI) * q);
    CoefE[N - 1] = Maxi(0.0, (WE - mE) * q);

    const auto& SU = SourceConstante;
    const auto& SP = SourceLineaire;
    double SU2 = 0.0, SUn = 0.0;
    switch (ModeSource) {
    case 1:
        for (int J = 2; J <= N - 1; ++J) {
            const double w = LargeurCellules[J];
            CoefP[J] = CoefI[J] + CoefE[J] + w - SP[J];
            SecondMembre[J] = w * F(K, J) + SU[J];
        }
        SU2 = SU[2];
        SUn = SU[N - 1];
        break;
    case 2:
        for (int J = 2; J <= N - 1; ++J) {
            const double w = LargeurCellules[J];
            CoefP[J] = CoefI[J] + CoefE[J] + w;
            SecondMembre[J] = w * F(K, J) + SU[J];
        }
        SU2 = SU[2];
        SUn = SU[N - 1];
        break;
    default:
        for (int J = 2; J <= N - 1; ++J) {
            const double w = LargeurCellules[J];
            CoefP[J] = CoefI[J] + CoefE[J] + w;
            SecondMembre[J] = w * F(K, J);
        }
        break;
    }

    SecondMembre[2] -= PI * WI * q;
    SecondMembre[N - 1] -= PE * WE * q;

    // A wall whose flux is given: the flux replaces the wall link of the first interior row.
    const bool givenFluxI = TypeFrontiereI == CodeParoi && TypeConditionI[K] != 1;
    const bool givenFluxE = TypeFrontiereE == CodeParoi && TypeConditionE[K] != 1;
    if (givenFluxI) {
        CoefI[2] = 0.0;
        SecondMembre[2] = q * FluxFrontiereI[K] + LargeurCellules[2] * F(K, 2) + SU2;
        CoefP[2] -= WI * q;
    }
    if (givenFluxE) {
        CoefE[N - 1] = 0.0;
        SecondMembre[N - 1] = LargeurCellules[N - 1] * F(K, N - 1) + SUn - q * FluxFrontiereE[K];
        CoefP[N - 1] -= WE * q;
    }
}

void Vortrun::finishScalar(double PI, double WI, double PE, double WE) {
    const int N = ConfigSolveur.NbPoints;
    const int K = CompteurK;
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    const bool givenFluxI = TypeFrontiereI == CodeParoi && TypeConditionI[K] != 1;
    const bool givenFluxE = TypeFrontiereE == CodeParoi && TypeConditionE[K] != 1;
    if (TypeFrontiereI == CodeParoi) {
        if (givenFluxI)
            F(K, 1) = PI + F(K, 2) + (FluxFrontiereI[K] - mI * F(K, 1)) / WI;
        else
            FluxFrontiereI[K] = (F(K, 1) - F(K, 2) - PI) * WI + mI * F(K, 1);
    } else if (TypeFrontiereI == CodeAxeSymetrie) {
        F(K, 1) = F(K, 2);
    }
    if (TypeFrontiereE == CodeParoi) {
        if (givenFluxE)
            F(K, N) = PE + F(K, N - 1) - (FluxFrontiereE[K] - mE * F(K, N)) / WE;
        else
            FluxFrontiereE[K] = (PE + F(K, N - 1) - F(K, N)) * WE + mE * F(K, N);
    } else if (TypeFrontiereE == CodeAxeSymetrie) {
        F(K, N) = F(K, N - 1);
    }
}

void Vortrun::ResoutTridiag() {
    const TridiagRows rows{CoefP.data(), SecondMembre.data(), CoefI.data(), CoefE.data(),
                           F.address(CompteurK, 0)};
    eliminateRows<1>(&rows, ConfigSolveur.NbPoints);
}

} // namespace jet
