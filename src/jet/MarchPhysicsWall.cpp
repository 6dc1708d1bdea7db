// Wall functions: the flux of each solved slot through a wall linked to its value at the first
// interior node by a Couette-flow analysis of the layer between them, with mass transfer through
// the wall and a streamwise pressure gradient.

#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>

namespace jet {

namespace {

constexpr int kLaminar = 1;
// Near-wall Reynolds number below which the layer up to the first node is laminar (11.5^2).
constexpr double kReynoldsTransition = 132.25;

// Exact laminar Couette solution with mass-transfer parameter a and pressure-gradient parameter
// b (both scaled by the near-wall Reynolds number): the friction sR and the profile factor C. A
// weak transfer takes the series form; a strong one is clamped to +-60, and a keeps the clamped
// value.
void laminarCouette(double& a, double b, double tiny, double& sR, double& C) {
    if (std::abs(a) < 0.01) {
        sR = (2.0 - (0.33333 * a + 1.0) * b) / (a + 2.0);
        C = (0.041667 * a + 0.16667) * b + (0.16667 * a + 0.5) * sR;
    } else {
        a = std::clamp(a, -60.0, 60.0);
        const double e = std::exp(a);
        const double g = (e - 1.0) - a;
        const double a2 = a * a;
        sR = (1.0 - g * b / a2) * a / (e - 1.0);
        C = (g - 0.5 * a2) * b / (a2 * a) + sR * g / a2;
    }
    if (!(sR > tiny)) {
        sR = tiny;
        C = 0.33333;
    }
}

} // namespace

void Vortrun::LoisDeParoi() {
    const double tiny = ConfigSolveur.Tiny;
    RacineFrottement = 0.04;
    const int K = CompteurK;
    if (K == SlotTurbulence1 || K == SlotTurbulence2) {
        ConductanceParoi = tiny;
        FacteurParoi = tiny;
        return;
    }
    const int N = ConfigSolveur.NbPoints;
    const bool inner = NoeudFrontiere == 1;
    CoteFrontiere = inner ? 1 : 2;
    NoeudVoisin1 = static_cast<std::int16_t>(inner ? 2 : N - 1);
    if (K == SlotVitesseAxiale)
        velocityWallFunction(CoteFrontiere, NoeudVoisin1, OmegaNoeuds[NoeudFrontiere]);
    else
        scalarWallFunction(CoteFrontiere);
}

void Vortrun::frozenVelocityWallFlow() {
    const int N = ConfigSolveur.NbPoints;
    CompteurK = SlotVitesseAxiale;
    if (TypeFrontiereI == CodeParoi) {
        NoeudFrontiere = 1;
        LoisDeParoi();
    }
    if (TypeFrontiereE == CodeParoi) {
        NoeudFrontiere = static_cast<std::int16_t>(N);
        LoisDeParoi();
    }
}

void Vortrun::velocityWallFunction(int side, int J1, double wallOmega) {
    const auto& c = ConfigSolveur;
    const double tiny = c.Tiny;
    const double w = wallOmega; // 0 at the inner wall, 1 at the external one
    const double U1 = F(SlotVitesseAxiale, J1);
    const double G1 = MasseVolNoeuds[J1] * U1;
    const double muW = ViscositeNoeuds[NoeudFrontiere];
    const double y1 = (EcartParoiE - EcartParoiI) * w + EcartParoiI;
    const double Re1 = y1 * G1 / muW;
    const double G1R = RayonNoeuds[J1] * G1;
    // A > 0 always means gas entering the layer through the wall.
    const double A = (DebitEntrainementI - (DebitEntrainementE + DebitEntrainementI) * w) / G1R;
    // A step of zero length carries no pressure gradient.
    const double B = std::abs(PasX) > tiny ? IncrementPression * y1 / (PasX * G1 * U1) : 0.0;

    double a = A * Re1;
    double sw = 0.0;
    double C = 0.0;
    bool laminar = c.ModeleTurbulence == kLaminar || Re1 < kReynoldsTransition;
    if (!laminar) {
        // Logarithmic law, S solved by fixed-point iteration.
        const double ERe = ConstanteLog * Re1;
        const double limit = ConstanteLog * 11.5;
        double& S = RacineFrottement;
        double Q = 0.0;
        double Z = 0.0;
        int passes = 0;
        do {
            const double Sold = S;
            Q = S * S + A + B;
            if (Q <= 0.0) {
                Q = tiny;
                S = std::sqrt(std::abs(A + B));
            }
            Z = std::sqrt(Q) / Kappa;
            const double T = ERe * (S + (A / (Z + 1.0) + 0.5 * B) / S);
            if (T < limit) {
                laminar = true; // the first node lies in the viscous sublayer after all
                break;
            }
            S = Kappa / std::log(T);
            if (std::abs(S - Sold) < 0.0001) break;
            ++passes;
        } while (passes < 11);
        if (!laminar) {
            sw = (Q + S * S) * 0.5;
            C = 1.0 / (Z + 1.0);
        }
    }
    if (laminar) {
        double sR = 0.0;
        laminarCouette(a, B * Re1, tiny, sR, C);
        sw = sR / Re1;
    }

    ConductanceParoi = sw * G1R;
    // Averaged with the previous factor, which every call restarts at 1.
    const double previousFactor = 1.0;
    FacteurParoi = (C - previousFactor) * 0.5 + previousFactor;

    const auto s = static_cast<std::size_t>(side);
    StantonCote[s] = sw;
    FluxMasseRayonCote[s] = G1R;
    VitesseVoisinCote[s] = U1;
    InjectionParoiCote[s] = A;
    InjectionReynoldsCote[s] = a;
    ReynoldsParoiCote[s] = Re1;
}

void Vortrun::scalarWallFunction(int side) {
    const int K = CompteurK;
    const auto s = static_cast<std::size_t>(side);
    const double sw = StantonCote[s];
    const double G1R = FluxMasseRayonCote[s];
    const double U1 = VitesseVoisinCote[s];
    const double A = InjectionParoiCote[s];
    const double a = InjectionReynoldsCote[s];
    const double Re1 = ReynoldsParoiCote[s];
    const double PrL = PrandtlLaminaire[K];

    double St = 0.0;
    double kineticPrandtl = 0.0; // Prandtl number of the enthalpy's kinetic-energy term
    if (ConfigSolveur.ModeleTurbulence != kLaminar) {
        const double P = InvPrandtlTurbulent[K] * PrL; // laminar over turbulent Prandtl number
        const double Pf = 9.0 * (P - 1.0) / std::pow(P, 0.25);
        St = sw * InvPrandtlTurbulent[K] / (1.0 + std::max(-0.99999, Pf * std::sqrt(std::abs(sw))));
        kineticPrandtl = PrandtlTurbulentParoi;
    } else {
        St = std::abs(a) < 0.01 ? InvPrandtlLaminaire[K] / (0.5 * Re1 * PrL * a + Re1)
                                : A / (std::exp(a * PrL) - 1.0);
        kineticPrandtl = PrandtlLaminaire[SlotEnthalpie];
    }
    ConductanceParoi = St * G1R;
    FacteurParoi = K == SlotEnthalpie ? U1 * U1 * (kineticPrandtl - 1.0) * 0.5 : 0.0;
}

} // namespace jet
