#pragma once
// The product of a jet computation that the results window and the particle runs read: every
// output quantity at every stored station and at every point of a whole cross-section, with the
// catalogue that names, formats and offers each quantity.

#include "jet/Arrays.h"
#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/VariableSlots.h"

#include <optional>
#include <string>
#include <vector>

namespace jet {

// The number of each catalogued quantity, the cube's first index. Quantity s + 2 carries solver slot
// s, unless a quantity derived from the gas takes that number; the derived quantities past the
// pressure follow it. Values are in the solver's units: only the current density is scaled.
inline constexpr int kFunctionX = 1; // axial coordinate, m
inline constexpr int kFunctionY = 2; // radial coordinate, m (negative on the mirrored half)
inline constexpr int kFunctionAxialVelocity = NumerosVariables::SlotVitesseAxiale + 2; // m/s
inline constexpr int kFunctionEnthalpy = NumerosVariables::SlotEnthalpie + 2;          // stagnation, J/kg
inline constexpr int kFunctionMolecularViscosity = NumerosVariables::SlotPhi + 2;      // kg/(m s)
inline constexpr int kFunctionFuel = NumerosVariables::SlotCombustible + 2;            // mass fraction, kg/kg
// Density times axial velocity, kg/(m2 s).
inline constexpr int kFunctionMassFlux = NumerosVariables::SlotTurbulence1 + 2;
// Molecular Prandtl number, no unit, at most 100; the second turbulence variable at the outermost
// points.
inline constexpr int kFunctionPrandtl = NumerosVariables::SlotTurbulence2 + 2;
inline constexpr int kFunctionAtmosphere = NumerosVariables::SlotAtmosphere + 2;   // mass fraction, kg/kg
inline constexpr int kFunctionTemperature = NumerosVariables::SlotTemperature + 2; // K
inline constexpr int kFunctionProduct = NumerosVariables::SlotProduit + 2;         // mass fraction, kg/kg
// The store's velocity ratio, clamped, times the axial velocity, m/s.
inline constexpr int kFunctionRadialVelocity = NumerosVariables::SlotVitesseRadiale + 2;
// kA/m2: the solver's A/m2 times 0.001, at most 10000.
inline constexpr int kFunctionCurrentDensity = NumerosVariables::SlotDensiteCourant + 2;
inline constexpr int kFunctionPotential = NumerosVariables::SlotPotentiel + 2;   // of the station, V
inline constexpr int kFunctionPressure = NumerosVariables::SlotPression + 2;     // Pa
inline constexpr int kFunctionConductivity = NumerosVariables::SlotPression + 3; // W/(m K)
// Integrated mean heat conductivity of the mixture, W/(m K).
inline constexpr int kFunctionIntegralConductivity = NumerosVariables::SlotPression + 4;
inline constexpr int kFunctionDensity = NumerosVariables::SlotPression + 5; // kg/m3
// Effective viscosity, laminar plus turbulent, kg/(m s).
inline constexpr int kFunctionTurbulentViscosity = NumerosVariables::SlotPression + 6;
inline constexpr int kFunctionEnthalpyRate = NumerosVariables::SlotPression + 7; // of the station, J/s
inline constexpr int kFunctionTransitTime = NumerosVariables::SlotPression + 8;  // from the first station, s
// Kolmogorov's microscale, m: never computed, zeros.
inline constexpr int kFunctionMicroscale = NumerosVariables::SlotPression + 9;
inline constexpr int kFunctionSpecificHeat = NumerosVariables::SlotChaleurSpecifique + 2; // J/(kg K)
inline constexpr int kFunctionLast = NumerosVariables::NbSlots + 2; // upper bound of the quantity number

// What a flight reads of a computed jet besides its cube: the gas tables the jet was computed with,
// and its nozzle or burner. The records hold those of the set-up accepted last, which may be another
// jet's (the torch window's Update, a batch's gun file, a computation abandoned) while the field
// stays.
struct JetGasAndNozzle {
    TablesGazRecord TablesGaz;
    GeometrieTuyereRecord GeometrieTuyere;
    FrontieresSegmentsRecord FrontieresSegments;
};

struct ChampResultats {
    // CubeResultats(q, i, k): quantity q = 0..NbFonctions(), station i = 0..NbStations(), point
    // k = 0..NbPointsProfil(). With N nodes per section, points 1..N run from the outer boundary to
    // the axis (node N+1-k, y negative) and points N+1..2N from the axis to the outer boundary (node
    // k-N); node 1 thus appears at k = N and k = N+1. Index 0 of every dimension holds zeros.
    // Quantity q is one of the kFunction numbers above; the others hold zeros.
    Array3D CubeResultats;
    // Indexed like the first dimension of the cube.
    std::vector<std::string> NomFonction;      // name shown in lists, titles and read-outs
    std::vector<std::string> FormatFonction;   // display pattern of the values (ui::Format)
    std::vector<std::string> UniteFonction;    // unit text appended after a name or a value
    std::vector<jet::Flag> FonctionDisponible; // kTrue: offered to the user
    // What the jet was computed from; none for results that no computation made.
    std::optional<JetSetUp> computedFrom;
    // What its flights read besides the cube; none for results that no computation made.
    std::optional<JetGasAndNozzle> gasAndNozzle;

    // Upper bounds of the cube; -1 before the first run.
    int NbFonctions() const { return CubeResultats.upper1(); }
    int NbStations() const { return CubeResultats.upper2(); }
    int NbPointsProfil() const { return CubeResultats.upper3(); }
};

// The nozzle or burner the results were computed with; the jet inputs' own for results that no
// computation made.
const GeometrieTuyereRecord& nozzleOf(const ChampResultats& r);

} // namespace jet
