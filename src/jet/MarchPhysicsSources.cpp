// Linearised sources SU + SP phi of the solved slots other than the axial velocity.

#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>

namespace jet {

namespace {

constexpr int kLaminar = 1;
constexpr int kEnergy = 3;
constexpr int kKOmega = 4;
constexpr int kKEpsilon = 5;

} // namespace

void Vortrun::scalarSource(double invPrandtl) {
    const int K = CompteurK;
    if (K == SlotEnthalpie) {
        enthalpySource(invPrandtl);
    } else if (K == SlotCombustible && ConfigSolveur.ChimieInerte == kFalse) {
        fuelSource();
    } else if (K == SlotTurbulence1 || K == SlotTurbulence2) {
        // The turbulence variables are restarted from the mixing length at the first stations,
        // and walls give them no production or dissipation.
        if (!turbulenceHasOwnSource())
            noSource();
        else if (K == SlotTurbulence1)
            turbulenceEnergySource();
        else
            secondTurbulenceSource();
    } else {
        // The conserved scalar, inert fuel and every other slot: no source of their own, never the
        // one left by the slot solved before.
        noSource();
    }
}

bool Vortrun::turbulenceHasOwnSource() const {
    return !(NumStation < 3 || TypeFrontiereI == CodeParoi || TypeFrontiereE == CodeParoi);
}

void Vortrun::noSource() {
    const int N = ConfigSolveur.NbPoints;
    ModeSource = 3;
    for (int J = 2; J <= N - 1; ++J) {
        SourceConstante[J] = 0.0;
        SourceLineaire[J] = 0.0;
    }
}

void Vortrun::enthalpySource(double invPrandtl) {
    if (std::abs(invPrandtl - 1.0) < 1e-10 || VitesseFigee == kTrue) {
        noSource();
        return;
    }
    // Kinetic-energy correction: the part of the viscous work that the enthalpy's diffusion does
    // not carry when the Prandtl number is not 1.
    const int N = ConfigSolveur.NbPoints;
    ModeSource = 2;
    double previousFlux = 0.0;
    for (int J = 2; J <= N - 2; ++J) {
        const double U = F(SlotVitesseAxiale, J);
        const double Unext = F(SlotVitesseAxiale, J + 1);
        const double flux = (ViscositeFaces[J] - CoefEchangeFaces[J]) * (Unext * Unext - U * U);
        SourceConstante[J] = (flux - previousFlux) / 2.0;
        previousFlux = flux;
    }
    SourceConstante[N - 1] = -previousFlux / 2.0;
}

void Vortrun::fuelSource() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    const double S = c.RapportStoechiometrique;
    const double dx = PasX;
    ModeSource = 1;
    const auto fuelLeftOnceBurnt = [S](double phi) { return (std::abs(phi) - phi) * 0.5 / S; };

    if (c.ModeleTurbulence == kLaminar) {
        const double R = PressionReference * PressionReference * dx * FacteurArrhenius;
        for (int J = 2; J <= N - 1; ++J) {
            const double phi = F(SlotPhi, J);
            const double Fu = F(SlotCombustible, J);
            const double Fb = fuelLeftOnceBurnt(phi);
            double SP;
            if (Fu <= Fb) {
                SP = -c.Big;
            } else {
                const double Ox = std::max(0.0, S * Fu + phi);
                F(SlotAtmosphere, J) = Ox;
                SP = -R * std::exp(-TemperatureActivation / F(SlotTemperature, J)) * PoidsNoeuds[J] * Ox /
                     (1.0 - Fb / Fu);
            }
            SourceLineaire[J] = SP;
            SourceConstante[J] = -SP * Fb;
        }
        return;
    }

    // Mixing-controlled rate. The unreacted mixture is one of streams 2 and 3; when both carry the
    // same conserved scalar it is undefined and mixed gas is taken as burnt.
    const double streamDifference = PhiFlux2 - PhiFlux3;
    const bool mixtureDefined = std::abs(streamDifference) > c.Tiny;
    for (int J = 2; J <= N - 1; ++J) {
        const double phi = F(SlotPhi, J);
        const double Fu = F(SlotCombustible, J);
        const double Fb = fuelLeftOnceBurnt(phi);
        double SP = -c.Big;
        if (mixtureDefined) {
            const double Fm = (phi - PhiFlux3) / streamDifference; // fuel of the unreacted mixture
            if (Fu < Fm)
                SP = -PoidsNoeuds[J] * dx * CoefCombustion * GradientVitesse[J] * MasseVolNoeuds[J] *
                     (Fm - Fu) / ((Fm - Fb) + c.Tiny);
        }
        SourceLineaire[J] = SP;
        SourceConstante[J] = -SP * Fb;
    }
}

void Vortrun::turbulenceEnergySource() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    const int model = c.ModeleTurbulence;
    const double dx = PasX;
    // Only the sum P - D at the current k is fixed; the split follows the model's C2 where it has
    // one and the default C2 otherwise, which keeps SU >= 0 so that k stays positive.
    const double C2 = (model == kKOmega || model == kKEpsilon) ? C2Epsilon : 1.5 + 1.0 / DiviseurC2;
    ModeSource = 1;
    // The node arrays, slots and constants through pointers and locals: the stores of the loop
    // could otherwise be any of them, read back at every node.
    const double tiny = c.Tiny;
    const double turbulenceConstant = ConstanteTurb;
    const double* const fK = F.address(SlotTurbulence1, 0);
    const double* const fK2 = F.address(SlotTurbulence2, 0);
    const double* const weights = PoidsNoeuds.data();
    const double* const gradients = GradientVitesse.data();
    const double* const viscosities = ViscositeNoeuds.data();
    const double* const rho = MasseVolNoeuds.data();
    const double* const lengths = LongueurMelange.data();
    const double* const widths = LargeurCellules.data();
    double* const production = TermeProduction.data();
    double* const dissipation = TermeDissipation.data();
    double* const SU = SourceConstante.data();
    double* const SP = SourceLineaire.data();
    double rate = 0.0; // largest -SP of a cell over its width
    for (int J = 2; J <= N - 1; ++J) {
        const double k = fK[J];
        const double volume = dx * weights[J];
        const double G = gradients[J];
        production[J] = G * G * volume * viscosities[J];
        // Per unit volume like the production (a dynamic viscosity times G^2): rho times the
        // dissipation per unit mass, or a light plasma would barely dissipate its k.
        if (model == kEnergy)
            dissipation[J] =
                volume * rho[J] * std::pow(std::abs(k), 1.5) * turbulenceConstant / (tiny + lengths[J]);
        else if (model == kKOmega)
            dissipation[J] = volume * rho[J] * k * fK2[J];
        else if (model == kKEpsilon)
            dissipation[J] = volume * rho[J] * fK2[J];
        const double P = production[J];
        const double D = dissipation[J];
        SU[J] = (C2 - 1.0) * D + 1.5 * P;
        SP[J] = -(C2 * D + 0.5 * P) / (tiny + k);
        rate = std::max(rate, -SP[J] / widths[J]);
    }
    // The two-equation models carry their own length scale, whose front the step must resolve;
    // the energy model's length is prescribed, and its k is wiped outside the turbulent zones at
    // any step.
    if (dx > 0.0 && (model == kKOmega || model == kKEpsilon))
        turbulenceSourceRate = std::max(turbulenceSourceRate, rate / dx);
}

void Vortrun::secondTurbulenceSource() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    double A, B, E, C;
    if (c.ModeleTurbulence == kKOmega) {
        A = 3.0 * C1Omega;
        B = C2Omega - 1.0;
        E = 2.0 * C1Omega;
        C = 2.0 * C2Omega - 1.0;
    } else {
        A = C1Epsilon;
        B = C2Epsilon - 1.0;
        E = 0.0;
        C = 2.0 * C2Epsilon - 1.0;
    }
    ModeSource = 1;
    for (int J = 2; J <= N - 1; ++J) {
        const double r = 1.0 / (c.Tiny + F(SlotTurbulence1, J));
        const double P = TermeProduction[J];
        const double D = TermeDissipation[J];
        SourceConstante[J] = (A * P + B * D) * r * F(SlotTurbulence2, J);
        SourceLineaire[J] = -(C * D + E * P) * r;
    }
}

} // namespace jet
