// The results cube of a run: the station store laid across the whole section, and the catalogue of
// its quantities.

#include "jet/ResultsCube.h"

#include "jet/SolverState.h"
#include "ui/Services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace jet {

namespace {

constexpr double kRapportVitessesMax = 0.01;   // |radial / axial velocity| kept in the results
constexpr double kDensiteCourantMax = 10000.0; // current density in the results, after the 0.001 scale
constexpr double kPrandtlMax = 100.0;

// Copies a row of the cube past the caches: the cube is far larger than they are, and each of its
// rows is written once, so that reading its lines in before writing them would only double the
// traffic. The values are copied as they are.
void streamRow(double* vers, const double* depuis, std::size_t n) {
#if defined(__SSE2__) && defined(__x86_64__)
    std::size_t k = 0;
    const auto unSeul = [&](std::size_t at) {
        long long bits;
        std::memcpy(&bits, depuis + at, sizeof bits);
        _mm_stream_si64(reinterpret_cast<long long*>(vers + at), bits);
    };
    if (n > 0 && reinterpret_cast<std::uintptr_t>(vers) % 16 != 0) unSeul(k++);
    for (; k + 2 <= n; k += 2)
        _mm_stream_pd(vers + k, _mm_loadu_pd(depuis + k));
    if (k < n) unSeul(k);
#else
    std::memcpy(vers, depuis, n * sizeof(double));
#endif
}

// The streamed rows in place before anything else reads the cube.
void finishStreamedRows() {
#if defined(__SSE2__) && defined(__x86_64__)
    _mm_sfence();
#endif
}

} // namespace

void Vortrun::PrepareResultats() {
    const int N = ConfigSolveur.NbPoints;
    const int Q = NbSlots + 2;
    const int nbStations = NumStation;
    const auto& titre = ConfigSolveur.TitreVariable;

    // The station store keeps its block for the next run, which is most often the same gun again
    // or one like it: cut down, it would be grown again into fresh memory at every run. Its
    // stations never stored hold no memory until a run stores them.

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
        if (!blocPrecedent) r.CubeResultats.redimReusingBlock(Q, nbStations, 2 * N);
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
        r.CubeResultats.redimReusingBlock(Q, nbStations, 2 * N);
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

    // The block is not cleared first: every element is written once, zeros where nothing is
    // computed (quantity 0, station 0 and point 0 of every quantity, the quantities that no slot
    // shows, the transit time at the outermost points). The quantities that are zeros throughout
    // (quantity 0; the microscale, computed nowhere; those of slots 21 to 23, an upstream copy and
    // the two free slots), a fifth of the cube, hold no memory but in the pages they share with
    // values.
    auto& cube = r.CubeResultats;
    const std::size_t largeur = static_cast<std::size_t>(2 * N + 1);
    const int qZerosDebut = SlotPression + 9, qZerosFin = SlotLibre2 + 2;
    cube.zeroPlanes(0, 0);
    cube.zeroPlanes(qZerosDebut, qZerosFin);
    for (int q = 1; q <= Q; ++q)
        if (q < qZerosDebut || q > qZerosFin) std::fill_n(cube.address(q, 0, 0), largeur, 0.0);
    const int qTemps = SlotPression + 8;
    const int qPrandtl = SlotTurbulence2 + 2;

    // Station by station, so that the store and the cube are each read or written once, in their
    // own order. Point k shows node n of the section: k = N + 1 - n on the outer side, N + n past
    // the axis; both points of a node take the same value, computed once.
    std::vector<double> rangee(largeur), rangeePrandtl(largeur);
    for (int i = 1; i <= nbStations; ++i) {
        const auto champ = [this, i](int s) { return ChampStations.address(s, i, 0); };
        double* const rapport = champ(SlotRapportVitesses);
        double* const radiale = champ(SlotVitesseRadiale);
        double* const pression = champ(SlotPression);
        const double* const vitesse = champ(SlotVitesseAxiale);
        for (int n = 1; n <= N; ++n) {
            rapport[n] = std::clamp(rapport[n], -kRapportVitessesMax, kRapportVitessesMax);
            radiale[n] = rapport[n] * vitesse[n];
            if (pression[n] > pMax) pression[n] = pMax;
            if (pression[n] < pMin) pression[n] = pMin;
        }

        // Each row is laid out in `rangee`, then written to the cube in one stream.
        const auto poser = [&](int q, const auto& valeur) {
            double* const l = rangee.data();
            l[0] = 0.0;
            for (int n = 1; n <= N; ++n) {
                const double x = valeur(n);
                l[N + 1 - n] = x;
                l[N + n] = x;
            }
            streamRow(cube.address(q, i, 0), l, largeur);
        };
        const auto poserLigne = [&](int q, const double* ligne) {
            poser(q, [ligne](int n) { return ligne[n]; });
        };
        poser(1, [x = XStations[i]](int) { return x; });
        {
            const double* const y = YStations.address(i, 0);
            double* const l = rangee.data();
            l[0] = 0.0;
            for (int n = 1; n <= N; ++n) {
                l[N + 1 - n] = -y[n];
                l[N + n] = y[n];
            }
            streamRow(cube.address(2, i, 0), l, largeur);
        }
        for (const int s :
             {SlotVitesseAxiale, SlotEnthalpie, SlotCombustible, SlotAtmosphere, SlotTemperature, SlotProduit,
              SlotVitesseRadiale, SlotPression, SlotChaleurSpecifique})
            poserLigne(s + 2, champ(s));
        const double* const viscosite = ViscositeStations.address(i, 0);
        const double* const masseVol = MasseVolStations.address(i, 0);
        const double* const conductivite = ConductiviteStations.address(i, 0);
        poserLigne(SlotPhi + 2, viscosite);
        poser(SlotTurbulence1 + 2, [&](int n) { return masseVol[n] * vitesse[n]; });
        poser(SlotDensiteCourant + 2, [densite = champ(SlotDensiteCourant)](int n) {
            return std::min(densite[n] * 0.001, kDensiteCourantMax);
        });
        poser(SlotPotentiel + 2, [p = PotentielStations[i]](int) { return p; });
        poserLigne(SlotPression + 3, conductivite);
        poserLigne(SlotPression + 4, ConductiviteIntStations.address(i, 0));
        poserLigne(SlotPression + 5, masseVol);
        poserLigne(SlotPression + 6, ViscositeTurbStations.address(i, 0));
        poser(SlotPression + 7, [d = DebitEnthalpieStations[i]](int) { return d; });

        // Transit time from the first station, as the march summed it over its own steps (the
        // stored intervals would skip the stations between), and the molecular Prandtl number; the
        // outermost points (node N) have no time and keep the second turbulence variable of the
        // fill. A node that conducts no heat takes the largest Prandtl number, so the cube holds
        // only finite numbers.
        const double* const temps = champ(kSlotTempsTransit);
        const double* const chaleur = champ(SlotChaleurSpecifique);
        double* const lt = rangee.data();
        double* const lp = rangeePrandtl.data();
        lp[0] = 0.0;
        lp[1] = lp[2 * N] = champ(SlotTurbulence2)[N];
        lt[0] = lt[1] = lt[2 * N] = 0.0;
        for (int n = 1; n <= N - 1; ++n) {
            lt[N + 1 - n] = lt[N + n] = temps[n];

            const double lambda = conductivite[n];
            const double pr = lambda != 0.0 ? viscosite[n] * chaleur[n] / lambda : kPrandtlMax;
            lp[N + 1 - n] = lp[N + n] = pr <= kPrandtlMax ? pr : kPrandtlMax;
        }
        streamRow(cube.address(qTemps, i, 0), lt, largeur);
        streamRow(cube.address(qPrandtl, i, 0), lp, largeur);
    }
    finishStreamedRows();
    Resultats = std::move(r);
}

} // namespace jet
