#pragma once
// A small solver on records of its own for the tests of the cross-stream grid, the exchange
// coefficients, the sources and the wall functions: power-law omega grid, the turbulence
// constants that the start of a run derives, one gas of constant viscosity.

#include "support/JetRig.h"

#include <cmath>
#include <cstdint>

namespace marchphysics {

using V = jet::Vortrun;

constexpr double kViscosity = 2e-5; // kg/(m s), of the gas tables

struct SmallJet : jetrig::JetRig {
    int N = 0;

    explicit SmallJet(int points = 9, std::int16_t model = 5, std::int16_t variables = 7) : N(points) {
        config.NbPoints = static_cast<std::int16_t>(points);
        config.ModeleTurbulence = model;
        config.NbVariables = variables;
        v.DimensionneTableaux();
        v.GrilleOmega();

        // Constants as the start of a run derives them (k-epsilon, C1 rule 1 for k-omega).
        v.SinAlpha = 0.0;
        v.DemiCosAlpha = 0.5;
        v.RapportCpCv = 1.4;
        v.CMuQuart = std::sqrt(v.RacineCMu);
        v.ConstanteTurb = v.CMuQuart * v.RacineCMu;
        v.CMu = v.ConstanteTurb * v.CMuQuart;
        v.C2Epsilon = 1.0 / v.DiviseurC2 + 1.5;
        v.C1Epsilon = v.C2Epsilon - v.Kappa * v.Kappa * v.RacineCMu / (v.SigmaEpsilon * v.CMu);
        v.C2Omega = v.C2Epsilon - 1.0;
        v.C1Omega = v.C2Omega * v.C1Epsilon / v.C2Epsilon;
        for (int K = V::SlotEnthalpie; K <= variables; ++K) {
            v.PrandtlLaminaire[K] = 0.7;
            v.InvPrandtlLaminaire[K] = 1.0 / 0.7;
            v.InvPrandtlTurbulent[K] = 1.0 / 0.5;
        }
        v.InvPrandtlTurbulent[V::SlotTurbulence1] = 1.0;
        v.InvPrandtlTurbulent[V::SlotTurbulence2] = 1.0 / v.SigmaEpsilon;

        // One gas whose viscosity is the same at every temperature.
        tables.NbPointsTable = 2;
        tables.TabT = {0.0, 100.0, 50000.0};
        tables.TabMu1 = tables.TabMu2 = tables.TabMu3 = {0.0, kViscosity, kViscosity};

        v.NumStation = 3;
        v.StationEcartVitesse = -1;
        v.TypeFrontiereI = v.CodeAxeSymetrie;
        v.TypeFrontiereE = v.CodeLibre;
        v.FacteurBordI = v.FacteurBordE = 1.0;
        v.PasX = 1e-3;
        v.EcartPsi = 1e-3;
        for (int J = 1; J <= N; ++J) {
            v.F(V::SlotCombustible, J) = 1.0;
            v.F(V::SlotTemperature, J) = 1000.0;
            v.F(V::SlotPression, J) = 101325.0;
            v.MasseVolNoeuds[J] = 1.0;
            v.RayonNoeuds[J] = 1.0;
        }
    }

    double& U(int J) { return v.F(V::SlotVitesseAxiale, J); }
    double& k(int J) { return v.F(V::SlotTurbulence1, J); }
    double& e(int J) { return v.F(V::SlotTurbulence2, J); }

    // Nodes equally spaced over `width` metres, each with the cell weight `weight`.
    void straightGrid(double width, double weight = 1e-3) {
        for (int J = 1; J <= N; ++J) {
            v.OrdonneeNoeuds[J] = width * (J - 1) / (N - 1);
            v.PoidsNoeuds[J] = weight;
        }
    }
};

// A plane duct between walls at 0 and at the layer's edge: every node with density 1 kg/m3, the
// velocity U and the layer's pressure p0.
struct Duct {
    SmallJet jet;
    Duct(double U, double p0) {
        jet.config.TypeSymetrie = 1;
        jet.v.PressionReference = p0;
        jet.v.TypeFrontiereI = jet.v.CodeParoi;
        jet.v.TypeFrontiereE = jet.v.CodeParoi;
        jet.v.PositionFrontiereI = 0.0;
        jet.v.PositionParoiI = 0.0;
        for (int J = 1; J <= jet.N; ++J) {
            jet.U(J) = U;
            jet.v.F(V::SlotPression, J) = p0;
        }
        jet.v.GrilleY();
    }
    double section() const { return jet.v.OrdonneeNoeuds[jet.N]; }
};

} // namespace marchphysics
