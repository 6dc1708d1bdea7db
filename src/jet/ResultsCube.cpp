// The results cube of a run: the station store laid across the whole section, and the catalogue of
// its quantities.

#include "jet/ResultsCube.h"

#include "jet/SolverState.h"
#include "ui/Services.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <utility>

namespace jet {

namespace {

constexpr double kRapportVitessesMax = 0.01;   // |radial / axial velocity| kept in the results
constexpr double kDensiteCourantMax = 10000.0; // current density in the results, after the 0.001 scale
constexpr double kPrandtlMax = 100.0;

} // namespace

void Vortrun::PrepareResultats() {
    const int N = ConfigSolveur.NbPoints;
    const int Q = NbSlots + 2;
    const int nbStations = NumStation;
    const auto& titre = ConfigSolveur.TitreVariable;

    // The new results are built beside the previous ones, which stay in force until they are
    // complete: only a lack of memory can stop this, and it keeps the previous results. Repeated
    // runs of one size fill the previous cube's block instead, once nothing can fail any more.
    ChampResultats r;
    const bool blocPrecedent = Resultats.CubeResultats.keepsBlock(Q, nbStations, 2 * N);
    try {
        r.NomFonction.assign(static_cast<std::size_t>(Q) + 1, std::string());
        r.FormatFonction.assign(static_cast<std::size_t>(Q) + 1, std::string());
        r.UniteFonction.assign(static_cast<std::size_t>(Q) + 1, std::string());
        r.FonctionDisponible.assign(static_cast<std::size_t>(Q) + 1, kFalse);
        if (!blocPrecedent) r.CubeResultats.redim(Q, nbStations, 2 * N);
    } catch (const std::bad_alloc&) {
        ui::abandonOperation(kMemoireInsuffisante);
    }

    // Which quantities the results window offers: the electric arc has its current and potential,
    // the other jets their fuel concentration and enthalpy rate.
    const bool modeArc = OngletTorche == 1 && OngletTypeJet == 1;
    // Quantity numbers: the arc's current density and potential are 13 and 14, the fuel
    // concentration and the enthalpy rate 6 and 20.
    constexpr int offertesArc[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 26};
    constexpr int offertesAutres[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16, 17, 18, 19, 20, 21, 26};
    for (const int q : modeArc ? std::span<const int>(offertesArc) : std::span<const int>(offertesAutres))
        r.FonctionDisponible[q] = kTrue;

    const auto catalogue = [&r](int q, const std::string& nom, const char* format, const char* unite) {
        r.NomFonction[q] = nom;
        r.FormatFonction[q] = format;
        r.UniteFonction[q] = unite;
    };
    catalogue(1, "X AXIS", "0.000", " (m)");
    catalogue(2, "Y AXIS", "0.000", " (m)");
    catalogue(SlotVitesseAxiale + 2, titre[SlotVitesseAxiale], " #####", " (m/s)");
    catalogue(SlotEnthalpie + 2, titre[SlotEnthalpie], "0.00E+0", " (J/kg)");
    catalogue(SlotPhi + 2, "MOLECULAR VISCOSITY", "0.00000", " (kg/m.s)");
    catalogue(SlotCombustible + 2, titre[SlotCombustible], "0.00", " ");
    catalogue(SlotTurbulence1 + 2, "MASSIC FLOW", "0.00", " (kg/m2.s)");
    catalogue(SlotTurbulence2 + 2, "MOLECULAR PRANDTL", "0.00", "  ");
    catalogue(SlotAtmosphere + 2, titre[SlotAtmosphere], "0.00", " ");
    catalogue(SlotTemperature + 2, titre[SlotTemperature], " #####", " (K)");
    catalogue(SlotProduit + 2, titre[SlotProduit], "0.000", " ");
    catalogue(SlotVitesseRadiale + 2, "RADIAL VELOCITY", " #0.00", " (m/s)");
    // The arc's quantities are offered in arc mode, so they get names of their own; the current
    // density is scaled by 0.001 in the cube.
    catalogue(SlotDensiteCourant + 2, titre[SlotDensiteCourant], "0.00E+0", " (kA/m2)");
    catalogue(SlotPotentiel + 2, titre[SlotPotentiel], "0.00E+0", " (V)");
    catalogue(SlotPression + 2, "PRESSURE", "0.00E+0", " (Pa)");
    catalogue(SlotPression + 3, "HEAT CONDUCTIVITY", " #0.00###", " (J/K.m)");
    catalogue(SlotPression + 4, "INTEGRAL HEAT CONDUCTIVITY", " #0.00", " (J/K.m)");
    catalogue(SlotPression + 5, "GAS MASS DENSITY", "0.000", " (kg/m3)");
    catalogue(SlotPression + 6, "TURBULENT VISCOSITY", "0.00000", " (kg/m.s)");
    catalogue(SlotPression + 7, "ENTHALPY RATE", "####000.00", " (J/s)");
    catalogue(SlotPression + 8, "ISOCHRONES", "0.00E+0", " (s) ");
    catalogue(SlotPression + 9, "KOLMOGOROW'S MICROSCALE", "0.00E-0", " (m)");
    catalogue(SlotChaleurSpecifique + 2, "SPECIFIC HEAT", "#####00.00", " (J/kg.K)");
    if (blocPrecedent) {
        r.CubeResultats = std::move(Resultats.CubeResultats);
        r.CubeResultats.redimKeepingBlock(Q, nbStations, 2 * N);
    }

    // The store keeps what the results need of the velocity ratio and the pressure: the ratio at
    // node 1 of one station is cleared as the results always have, where that station was computed.
    const int stationRemiseAZero = NbSlots + 3;
    if (stationRemiseAZero <= nbStations) {
        ChampStations(SlotRapportVitesses, stationRemiseAZero, 0) = 0.0;
        ChampStations(SlotRapportVitesses, stationRemiseAZero, 1) = 0.0;
    }
    const double pMax = 1.1 * PressionReference;
    const double pMin = 0.9 * PressionReference;
    for (int n = 1; n <= N; ++n) {
        for (int i = 1; i <= nbStations; ++i) {
            double& rapport = ChampStations(SlotRapportVitesses, i, n);
            rapport = std::clamp(rapport, -kRapportVitessesMax, kRapportVitessesMax);
            ChampStations(SlotVitesseRadiale, i, n) = rapport * ChampStations(SlotVitesseAxiale, i, n);
            double& p = ChampStations(SlotPression, i, n);
            if (p > pMax) p = pMax;
            if (p < pMin) p = pMin;
        }
    }

    // One quantity at a time, in the cube's own order. Point k shows node n of the section.
    auto& cube = r.CubeResultats;
    const auto noeud = [N](int k) { return k <= N ? N + 1 - k : k - N; };
    const auto remplir = [&](int q, const auto& valeur) {
        for (int i = 1; i <= nbStations; ++i)
            for (int k = 1; k <= 2 * N; ++k)
                cube(q, i, k) = valeur(i, noeud(k));
    };
    remplir(1, [&](int i, int) { return XStations[i]; });
    for (int i = 1; i <= nbStations; ++i)
        for (int k = 1; k <= 2 * N; ++k)
            cube(2, i, k) = k <= N ? -YStations(i, noeud(k)) : YStations(i, noeud(k));
    for (const int s :
         {SlotVitesseAxiale, SlotEnthalpie, SlotCombustible, SlotTurbulence2, SlotAtmosphere, SlotTemperature,
          SlotProduit, SlotVitesseRadiale, SlotPression, SlotChaleurSpecifique})
        remplir(s + 2, [&, s](int i, int n) { return ChampStations(s, i, n); });
    remplir(SlotPhi + 2, [&](int i, int n) { return ViscositeStations(i, n); });
    remplir(SlotTurbulence1 + 2,
            [&](int i, int n) { return MasseVolStations(i, n) * ChampStations(SlotVitesseAxiale, i, n); });
    remplir(SlotDensiteCourant + 2, [&](int i, int n) {
        return std::min(ChampStations(SlotDensiteCourant, i, n) * 0.001, kDensiteCourantMax);
    });
    remplir(SlotPotentiel + 2, [&](int i, int) { return PotentielStations[i]; });
    remplir(SlotPression + 3, [&](int i, int n) { return ConductiviteStations(i, n); });
    remplir(SlotPression + 4, [&](int i, int n) { return ConductiviteIntStations(i, n); });
    remplir(SlotPression + 5, [&](int i, int n) { return MasseVolStations(i, n); });
    remplir(SlotPression + 6, [&](int i, int n) { return ViscositeTurbStations(i, n); });
    remplir(SlotPression + 7, [&](int i, int) { return DebitEnthalpieStations[i]; });

    // Transit time from the first station at the local axial velocity, and the molecular Prandtl
    // number; the outermost points keep what the fill gave them. A still point adds no time and a
    // point that conducts no heat takes the largest Prandtl number, so the cube holds only finite
    // numbers.
    const int qTemps = SlotPression + 8;
    const int qPrandtl = SlotTurbulence2 + 2;
    for (int k = 2; k <= 2 * N - 1; ++k) {
        double t = 0.0;
        for (int i = 1; i <= nbStations; ++i) {
            if (i >= 2) {
                const double u = cube(SlotVitesseAxiale + 2, i, k);
                const double dt = u != 0.0 ? (XStations[i] - XStations[i - 1]) / u : 0.0;
                if (std::isfinite(dt)) t += dt;
            }
            cube(qTemps, i, k) = t;

            const double mu = cube(SlotPhi + 2, i, k);
            const double cp = cube(SlotChaleurSpecifique + 2, i, k);
            const double lambda = cube(SlotPression + 3, i, k);
            const double pr = lambda != 0.0 ? mu * cp / lambda : kPrandtlMax;
            cube(qPrandtl, i, k) = pr <= kPrandtlMax ? pr : kPrandtlMax;
        }
    }
    Resultats = std::move(r);
}

} // namespace jet
