// One marching step: the implicit advance of every solved slot across the section, on the
// normalised stream-function grid, with one tri-diagonal solve per slot.

#include "jet/SolverState.h"

#include "shell/MathHelpers.h"

#include <cmath>

namespace jet {

void Vortrun::AvanceStation() {
    const int N = ConfigSolveur.NbPoints;

    convectiveFluxes();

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
        solveAxialVelocity(WuI, WuE);
    } else {
        frozenVelocityWallFlow();
    }

    for (int K = 1; K <= ConfigSolveur.NbVariables; ++K) {
        if (K == SlotVitesseAxiale) continue;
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
        solveScalar(PI, WI, PE, WE);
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
    const int N = ConfigSolveur.NbPoints;
    const double q = PasX / EcartPsi;
    const double h = q * 0.5;
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    const auto& mu = ViscositeNoeuds;
    const auto& r = RayonNoeuds;
    const auto& g = InvDistanceNoeuds;

    // Face conductance: mean viscosity times the mean radius to the power 0, 1 or 2, times q,
    // over the node distance.
    const int symetrie = ConfigSolveur.TypeSymetrie;
    for (int J = 2; J <= N - 2; ++J) {
        const double muFace = mu[J + 1] + mu[J];
        if (symetrie < 2) {
            ViscositeFaces[J] = muFace * h * g[J];
        } else if (symetrie == 2) {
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

    CompteurK = static_cast<std::int16_t>(U);
    ResoutTridiag();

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
    const bool fluxDonneI = TypeFrontiereI == CodeParoi && TypeConditionI[K] != 1;
    const bool fluxDonneE = TypeFrontiereE == CodeParoi && TypeConditionE[K] != 1;
    if (fluxDonneI) {
        CoefI[2] = 0.0;
        SecondMembre[2] = q * FluxFrontiereI[K] + LargeurCellules[2] * F(K, 2) + SU2;
        CoefP[2] -= WI * q;
    }
    if (fluxDonneE) {
        CoefE[N - 1] = 0.0;
        SecondMembre[N - 1] = LargeurCellules[N - 1] * F(K, N - 1) + SUn - q * FluxFrontiereE[K];
        CoefP[N - 1] -= WE * q;
    }

    ResoutTridiag();

    if (TypeFrontiereI == CodeParoi) {
        if (fluxDonneI)
            F(K, 1) = PI + F(K, 2) + (FluxFrontiereI[K] - mI * F(K, 1)) / WI;
        else
            FluxFrontiereI[K] = (F(K, 1) - F(K, 2) - PI) * WI + mI * F(K, 1);
    } else if (TypeFrontiereI == CodeAxeSymetrie) {
        F(K, 1) = F(K, 2);
    }
    if (TypeFrontiereE == CodeParoi) {
        if (fluxDonneE)
            F(K, N) = PE + F(K, N - 1) - (FluxFrontiereE[K] - mE * F(K, N)) / WE;
        else
            FluxFrontiereE[K] = (PE + F(K, N - 1) - F(K, N)) * WE + mE * F(K, N);
    } else if (TypeFrontiereE == CodeAxeSymetrie) {
        F(K, N) = F(K, N - 1);
    }
}

void Vortrun::ResoutTridiag() {
    const int N = ConfigSolveur.NbPoints;
    const int K = CompteurK;
    double* const P = CoefP.data();
    double* const Q = SecondMembre.data();
    const double* const I = CoefI.data();
    const double* const E = CoefE.data();

    // The row before travels in registers: read back from the arrays, which the compiler must
    // assume may overlap, each row would first wait for the store of the one before.
    const double p2 = P[2];
    double q = (F(K, 1) * I[2] + Q[2]) / p2;
    double p = E[2] / p2;
    Q[2] = q;
    P[2] = p;
    for (int J = 3; J <= N - 1; ++J) {
        const double d = 1.0 / (P[J] - I[J] * p);
        p = d * E[J];
        q = (I[J] * q + Q[J]) * d;
        P[J] = p;
        Q[J] = q;
    }
    for (int J = N - 1; J >= 2; --J)
        F(K, J) = P[J] * F(K, J + 1) + Q[J];
}

} // namespace jet
