#pragma once
// A small solver on records of its own for the tests of the cross-stream grid, the exchange
// coefficients, the sources and the wall functions: power-law omega grid, the turbulence
// constants that the start of a run derives, one gas of constant viscosity.

#include "jet/SolverState.h"

#include <cmath>
#include <cstdint>

namespace marchphysics {

using V = jet::Vortrun;

constexpr double kViscosity = 2e-5; // kg/(m s), of the gas tables

struct SmallJet {
    setup::ReglagesTorcheRecord reglages;
    setup::ConfigSolveurRecord config;
    setup::ConditionsEntreeRecord streams;
    setup::GeometrieTuyereRecord nozzle;
    setup::FrontieresSegmentsRecord segments;
    double distance = 0.0;
    jet::TablesGazRecord tables;
    jet::Vortrun s{reglages, config, streams, nozzle, segments, distance, tables};
    int N = 0;

    explicit SmallJet(int nbPoints = 9, std::int16_t modele = 5, std::int16_t nbVariables = 7) : N(nbPoints) {
        s.DonneesDefautJet();
        s.InitDefautsJet();
        config.NbPoints = static_cast<std::int16_t>(nbPoints);
        config.ModeleTurbulence = modele;
        config.NbVariables = nbVariables;
        s.DimensionneTableaux();
        s.GrilleOmega();

        // Constants as the start of a run derives them (k-epsilon, C1 rule 1 for k-omega).
        s.SinAlpha = 0.0;
        s.DemiCosAlpha = 0.5;
        s.RapportCpCv = 1.4;
        s.CMuQuart = std::sqrt(s.RacineCMu);
        s.ConstanteTurb = s.CMuQuart * s.RacineCMu;
        s.CMu = s.ConstanteTurb * s.CMuQuart;
        s.C2Epsilon = 1.0 / s.DiviseurC2 + 1.5;
        s.C1Epsilon = s.C2Epsilon - s.Kappa * s.Kappa * s.RacineCMu / (s.SigmaEpsilon * s.CMu);
        s.C2Omega = s.C2Epsilon - 1.0;
        s.C1Omega = s.C2Omega * s.C1Epsilon / s.C2Epsilon;
        for (int K = V::SlotEnthalpie; K <= nbVariables; ++K) {
            s.PrandtlLaminaire[K] = 0.7;
            s.InvPrandtlLaminaire[K] = 1.0 / 0.7;
            s.InvPrandtlTurbulent[K] = 1.0 / 0.5;
        }
        s.InvPrandtlTurbulent[V::SlotTurbulence1] = 1.0;
        s.InvPrandtlTurbulent[V::SlotTurbulence2] = 1.0 / s.SigmaEpsilon;

        // One gas whose viscosity is the same at every temperature.
        tables.NbPointsTable = 2;
        tables.TabT = {0.0, 100.0, 50000.0};
        tables.TabMu1 = tables.TabMu2 = tables.TabMu3 = {0.0, kViscosity, kViscosity};

        s.NumStation = 3;
        s.StationEcartVitesse = -1;
        s.TypeFrontiereI = s.CodeAxeSymetrie;
        s.TypeFrontiereE = s.CodeLibre;
        s.FacteurBordI = s.FacteurBordE = 1.0;
        s.PasX = 1e-3;
        s.EcartPsi = 1e-3;
        for (int J = 1; J <= N; ++J) {
            s.F(V::SlotCombustible, J) = 1.0;
            s.F(V::SlotTemperature, J) = 1000.0;
            s.F(V::SlotPression, J) = 101325.0;
            s.MasseVolNoeuds[J] = 1.0;
            s.RayonNoeuds[J] = 1.0;
        }
    }

    double& U(int J) { return s.F(V::SlotVitesseAxiale, J); }
    double& k(int J) { return s.F(V::SlotTurbulence1, J); }
    double& e(int J) { return s.F(V::SlotTurbulence2, J); }

    // Nodes equally spaced over `width` metres, each with the cell weight `weight`.
    void straightGrid(double width, double weight = 1e-3) {
        for (int J = 1; J <= N; ++J) {
            s.OrdonneeNoeuds[J] = width * (J - 1) / (N - 1);
            s.PoidsNoeuds[J] = weight;
        }
    }
};

} // namespace marchphysics
