// The results cube of a run: the station store laid across the whole section, and the catalogue of
// its quantities.

#include "jet/ResultsCube.h"

#include "jet/SolverState.h"
#include "ui/Services.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace jet {

namespace {

using S = NumerosVariables;
using Titles = decltype(ConfigSolveurRecord::TitreVariable);

constexpr double kMaxVelocityRatio = 0.01;     // |radial / axial velocity| kept in the results
constexpr double kMaxCurrentDensity = 10000.0; // current density in the results, after the 0.001 scale
constexpr double kPrandtlMax = 100.0;

// One entry of the catalogue: how the results window names, shows and offers a quantity. The
// electric arc offers its current and potential, the other jets their fuel concentration and
// enthalpy rate.
struct CatalogueEntry {
    int number;
    const char* name; // kSlotTitle: the title of the slot the quantity carries
    const char* format;
    const char* unit;
    bool offeredInArcMode;
    bool offeredOtherwise;
};

// The turbulence dialog can retitle a slot, and the results follow its title.
constexpr const char* kSlotTitle = nullptr;

constexpr CatalogueEntry kCatalogue[] = {
    {kFunctionX, "X AXIS", "0.000", " (m)", true, true},
    {kFunctionY, "Y AXIS", "0.000", " (m)", true, true},
    {kFunctionAxialVelocity, kSlotTitle, " #####", " (m/s)", true, true},
    {kFunctionEnthalpy, kSlotTitle, "0.00E+0", " (J/kg)", true, true},
    {kFunctionMolecularViscosity, "MOLECULAR VISCOSITY", "0.00000", " (kg/m.s)", true, true},
    {kFunctionFuel, kSlotTitle, "0.00", " ", false, true},
    {kFunctionMassFlux, "MASSIC FLOW", "0.00", " (kg/m2.s)", true, true},
    {kFunctionPrandtl, "MOLECULAR PRANDTL", "0.00", "  ", true, true},
    {kFunctionAtmosphere, kSlotTitle, "0.00", " ", true, true},
    {kFunctionTemperature, kSlotTitle, " #####", " (K)", true, true},
    {kFunctionProduct, kSlotTitle, "0.000", " ", false, false},
    {kFunctionRadialVelocity, "RADIAL VELOCITY", " #0.00", " (m/s)", true, true},
    // The arc's quantities are offered in arc mode, so they get names of their own.
    {kFunctionCurrentDensity, kSlotTitle, "0.00E+0", " (kA/m2)", true, false},
    {kFunctionPotential, kSlotTitle, "0.00E+0", " (V)", true, false},
    {kFunctionPressure, "PRESSURE", "0.00E+0", " (Pa)", true, true},
    {kFunctionConductivity, "HEAT CONDUCTIVITY", " #0.00###", " (J/K.m)", true, true},
    {kFunctionIntegralConductivity, "INTEGRAL HEAT CONDUCTIVITY", " #0.00", " (J/K.m)", true, true},
    {kFunctionDensity, "GAS MASS DENSITY", "0.000", " (kg/m3)", true, true},
    {kFunctionTurbulentViscosity, "TURBULENT VISCOSITY", "0.00000", " (kg/m.s)", true, true},
    {kFunctionEnthalpyRate, "ENTHALPY RATE", "####000.00", " (J/s)", false, true},
    {kFunctionTransitTime, "ISOCHRONES", "0.00E+0", " (s) ", true, true},
    {kFunctionMicroscale, "KOLMOGOROW'S MICROSCALE", "0.00E-0", " (m)", false, false},
    {kFunctionSpecificHeat, "SPECIFIC HEAT", "#####00.00", " (J/kg.K)", true, true},
};

// Each quantity once, within the cube, and a title only where the quantity carries a titled slot.
static_assert([] {
    constexpr int kTitles = static_cast<int>(std::tuple_size_v<Titles>);
    bool seen[kFunctionLast + 1] = {};
    for (const CatalogueEntry& e : kCatalogue) {
        if (e.number < 1 || e.number > kFunctionLast || seen[e.number]) return false;
        if (e.name == kSlotTitle && (e.number - 2 < 1 || e.number - 2 >= kTitles)) return false;
        seen[e.number] = true;
    }
    return true;
}());

// Copies a row of the cube past the caches: the cube is far larger than they are, and each of its
// rows is written once, so that reading its lines in before writing them would only double the
// traffic. The values are copied as they are.
void streamRow(double* to, const double* from, std::size_t n) {
#if defined(__SSE2__) && defined(__x86_64__)
    std::size_t k = 0;
    const auto streamOne = [&](std::size_t at) {
        long long bits;
        std::memcpy(&bits, from + at, sizeof bits);
        _mm_stream_si64(reinterpret_cast<long long*>(to + at), bits);
    };
    if (n > 0 && reinterpret_cast<std::uintptr_t>(to) % 16 != 0) streamOne(k++);
    for (; k + 2 <= n; k += 2)
        _mm_stream_pd(to + k, _mm_loadu_pd(from + k));
    if (k < n) streamOne(k);
#else
    std::memcpy(to, from, n * sizeof(double));
#endif
}

// The streamed rows in place before anything else reads the cube.
void finishStreamedRows() {
#if defined(__SSE2__) && defined(__x86_64__)
    _mm_sfence();
#endif
}

// The results of a run of `stations` stations and n nodes per section, their catalogue empty and
// nothing offered; the cube is allocated unless the previous one's block is to be filled again.
// Only a lack of memory can stop this: it abandons the run's results and keeps the previous ones.
ChampResultats allocateResults(int stations, int n, bool inPreviousBlock) {
    ChampResultats r;
    const std::size_t count = static_cast<std::size_t>(kFunctionLast) + 1;
    try {
        r.NomFonction.assign(count, std::string());
        r.FormatFonction.assign(count, std::string());
        r.UniteFonction.assign(count, std::string());
        r.FonctionDisponible.assign(count, kFalse);
        if (!inPreviousBlock) r.CubeResultats.redimReusingBlock(kFunctionLast, stations, 2 * n);
    } catch (const std::bad_alloc&) {
        ui::abandonOperation(Vortrun::kOutOfMemory);
    }
    return r;
}

// Names, formats, units and offers of the catalogued quantities; the others stay empty and are
// not offered.
void buildCatalogue(ChampResultats& r, const Titles& titles, bool arcMode) {
    for (const CatalogueEntry& e : kCatalogue) {
        r.NomFonction[e.number] = e.name == kSlotTitle ? titles[e.number - 2] : e.name;
        r.FormatFonction[e.number] = e.format;
        r.UniteFonction[e.number] = e.unit;
        if (arcMode ? e.offeredInArcMode : e.offeredOtherwise) r.FonctionDisponible[e.number] = kTrue;
    }
}

// Changes the solver's own station store, not the cube: the velocity ratio of every stored node is
// kept within bounds and gives the radial velocity, the pressure is kept within 10 % of the
// reference. The ratio at node 1 of one station is cleared as the results always have, where that
// station was computed.
void clampRatiosAndPressuresInTheStore(Vortrun& v) {
    const int N = v.ConfigSolveur.NbPoints;
    const int clearedStation = S::NbSlots + 3;
    if (clearedStation <= v.NumStation) {
        v.ChampStations(S::SlotRapportVitesses, clearedStation, 0) = 0.0;
        v.ChampStations(S::SlotRapportVitesses, clearedStation, 1) = 0.0;
    }
    const double pMax = 1.1 * v.PressionReference;
    const double pMin = 0.9 * v.PressionReference;
    for (int i = 1; i <= v.NumStation; ++i) {
        double* const ratio = v.ChampStations.address(S::SlotRapportVitesses, i, 0);
        double* const radial = v.ChampStations.address(S::SlotVitesseRadiale, i, 0);
        double* const pressure = v.ChampStations.address(S::SlotPression, i, 0);
        const double* const velocity = v.ChampStations.address(S::SlotVitesseAxiale, i, 0);
        for (int n = 1; n <= N; ++n) {
            ratio[n] = std::clamp(ratio[n], -kMaxVelocityRatio, kMaxVelocityRatio);
            radial[n] = ratio[n] * velocity[n];
            if (pressure[n] > pMax) pressure[n] = pMax;
            if (pressure[n] < pMin) pressure[n] = pMin;
        }
    }
}

// The rows of one station across the section: point k shows node n, k = N + 1 - n on the outer
// side and N + n past the axis; both points of a node take the same value, computed once. Each row
// is laid out in a scratch row, then written to the cube in one stream.
class StationRows {
  public:
    StationRows(Array3D& cube, int N)
        : cube_(cube), N_(N), width_(static_cast<std::size_t>(2 * N + 1)), row_(width_) {}

    // Quantity q of station i, value(n) at node n.
    template <class Value> void put(int q, int i, const Value& value) {
        double* const l = row_.data();
        l[0] = 0.0;
        for (int n = 1; n <= N_; ++n) {
            const double x = value(n);
            l[N_ + 1 - n] = x;
            l[N_ + n] = x;
        }
        stream(q, i);
    }
    // Quantity q of station i from a stored line of nodes.
    void copy(int q, int i, const double* nodes) {
        put(q, i, [nodes](int n) { return nodes[n]; });
    }
    // The radial coordinate, negative on the outer side.
    void putY(int i, const double* y) {
        double* const l = row_.data();
        l[0] = 0.0;
        for (int n = 1; n <= N_; ++n) {
            l[N_ + 1 - n] = -y[n];
            l[N_ + n] = y[n];
        }
        stream(kFunctionY, i);
    }
    // Quantity q of station i, value(n) at the nodes within the outer one and `outer` at the
    // outermost points.
    template <class Value> void putWithin(int q, int i, double outer, const Value& value) {
        double* const l = row_.data();
        l[0] = 0.0;
        l[1] = l[2 * N_] = outer;
        for (int n = 1; n <= N_ - 1; ++n)
            l[N_ + 1 - n] = l[N_ + n] = value(n);
        stream(q, i);
    }

  private:
    void stream(int q, int i) { streamRow(cube_.address(q, i, 0), row_.data(), width_); }

    Array3D& cube_;
    const int N_;
    const std::size_t width_;
    std::vector<double> row_;
};

// The block is not cleared first: every element is written once, zeros where nothing is computed
// (quantity 0, station 0 and point 0 of every quantity, the quantities that no slot shows, the
// transit time at the outermost points). The quantities that are zeros throughout (quantity 0; the
// microscale, computed nowhere; those of slots 21 to 23, an upstream copy and the two free slots),
// a fifth of the cube, hold no memory but in the pages they share with values.
void zeroWhatNoStationWrites(Array3D& cube, int N) {
    const std::size_t width = static_cast<std::size_t>(2 * N + 1);
    const int firstZeroQuantity = kFunctionMicroscale, lastZeroQuantity = S::SlotLibre2 + 2;
    cube.zeroPlanes(0, 0);
    cube.zeroPlanes(firstZeroQuantity, lastZeroQuantity);
    for (int q = 1; q <= kFunctionLast; ++q)
        if (q < firstZeroQuantity || q > lastZeroQuantity) std::fill_n(cube.address(q, 0, 0), width, 0.0);
}

// Station i of the (clamped) store, every quantity of it, so that the store and the cube are each
// read or written once, in their own order.
void layOutStation(StationRows& rows, const Vortrun& v, int i) {
    const int N = v.ConfigSolveur.NbPoints;
    const auto stored = [&v, i](int s) { return v.ChampStations.address(s, i, 0); };
    rows.put(kFunctionX, i, [x = v.XStations[i]](int) { return x; });
    rows.putY(i, v.YStations.address(i, 0));
    for (const int s :
         {S::SlotVitesseAxiale, S::SlotEnthalpie, S::SlotCombustible, S::SlotAtmosphere, S::SlotTemperature,
          S::SlotProduit, S::SlotVitesseRadiale, S::SlotPression, S::SlotChaleurSpecifique})
        rows.copy(s + 2, i, stored(s));
    const double* const velocity = stored(S::SlotVitesseAxiale);
    const double* const viscosity = v.ViscositeStations.address(i, 0);
    const double* const density = v.MasseVolStations.address(i, 0);
    const double* const conductivity = v.ConductiviteStations.address(i, 0);
    rows.copy(kFunctionMolecularViscosity, i, viscosity);
    rows.put(kFunctionMassFlux, i, [&](int n) { return density[n] * velocity[n]; });
    rows.put(kFunctionCurrentDensity, i, [currentDensity = stored(S::SlotDensiteCourant)](int n) {
        return std::min(currentDensity[n] * 0.001, kMaxCurrentDensity);
    });
    rows.put(kFunctionPotential, i, [p = v.PotentielStations[i]](int) { return p; });
    rows.copy(kFunctionConductivity, i, conductivity);
    rows.copy(kFunctionIntegralConductivity, i, v.ConductiviteIntStations.address(i, 0));
    rows.copy(kFunctionDensity, i, density);
    rows.copy(kFunctionTurbulentViscosity, i, v.ViscositeTurbStations.address(i, 0));
    rows.put(kFunctionEnthalpyRate, i, [d = v.DebitEnthalpieStations[i]](int) { return d; });

    // Transit time from the first station, as the march summed it over its own steps (the stored
    // intervals would skip the stations between), and the molecular Prandtl number; the outermost
    // points (node N) have no time and keep the second turbulence variable. A node that conducts no
    // heat takes the largest Prandtl number, so the cube holds only finite numbers.
    rows.putWithin(kFunctionTransitTime, i, 0.0,
                   [transit = stored(Vortrun::kSlotTransitTime)](int n) { return transit[n]; });
    const double* const specificHeat = stored(S::SlotChaleurSpecifique);
    rows.putWithin(kFunctionPrandtl, i, stored(S::SlotTurbulence2)[N], [&](int n) {
        const double lambda = conductivity[n];
        const double pr = lambda != 0.0 ? viscosity[n] * specificHeat[n] / lambda : kPrandtlMax;
        return pr <= kPrandtlMax ? pr : kPrandtlMax;
    });
}

// Every station of the store laid across the section.
void layOutCube(Array3D& cube, const Vortrun& v) {
    const int N = v.ConfigSolveur.NbPoints;
    zeroWhatNoStationWrites(cube, N);
    StationRows rows(cube, N);
    for (int i = 1; i <= v.NumStation; ++i)
        layOutStation(rows, v, i);
    finishStreamedRows();
}

} // namespace

const GeometrieTuyereRecord& nozzleOf(const ChampResultats& r) {
    return r.gasAndNozzle ? r.gasAndNozzle->GeometrieTuyere : GeometrieTuyere;
}

void Vortrun::PrepareResultats() {
    const int N = ConfigSolveur.NbPoints;
    const int stations = NumStation;

    // The station store keeps its block for the next run, which is most often the same gun again
    // or one like it: cut down, it would be grown again into fresh memory at every run. Its
    // stations never stored hold no memory until a run stores them.

    // The new results are built beside the previous ones, which stay in force until they are
    // complete. Repeated runs of one size fill the previous cube's block instead, once nothing can
    // fail any more.
    const bool previousBlock = results.CubeResultats.keepsBlock(kFunctionLast, stations, 2 * N);
    ChampResultats r = allocateResults(stations, N, previousBlock);
    buildCatalogue(r, ConfigSolveur.TitreVariable, torchTab == 1 && jetKindTab == 1);
    if (previousBlock) {
        r.CubeResultats = std::move(results.CubeResultats);
        r.CubeResultats.redimReusingBlock(kFunctionLast, stations, 2 * N);
    }

    clampRatiosAndPressuresInTheStore(*this);
    layOutCube(r.CubeResultats, *this);
    results = std::move(r);
}

} // namespace jet
