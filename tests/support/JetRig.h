#pragma once
// A solver on records and gas tables of its own, so that the program's shared records stay as
// they are; the torch window's default values and the nozzles it sets; synthetic gas tables.
// Free of the test framework, so that the benchmark uses the same cases as the tests.

#include "jet/SolverState.h"
#include "setup/Acceptance.h"
#include "setup/Nozzle.h"
#include "ui/Text.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace jetrig {

enum class Defaults {
    Run,  // the solver's defaults, as the torch window runs them at its load
    Skip, // the records as constructed
};

struct JetRig {
    jet::ReglagesTorcheRecord torchSettings;
    jet::ConfigSolveurRecord config;
    jet::ConditionsEntreeRecord streams;
    jet::GeometrieTuyereRecord nozzle;
    jet::FrontieresSegmentsRecord segments;
    double distance = 0.0; // m, the spray distance
    jet::TablesGazRecord tables;
    jet::Vortrun v{torchSettings, config, streams, nozzle, segments, distance, tables};

    explicit JetRig(Defaults defaults = Defaults::Run) {
        if (defaults == Defaults::Skip) return;
        v.DonneesDefautJet();
        v.InitDefautsJet();
    }
    // The solver refers to this rig's own records.
    JetRig(const JetRig&) = delete;
    JetRig& operator=(const JetRig&) = delete;
};

// Every limit of the march's step multiplied by `factor` (0.25: steps four times shorter), for
// checking that a result does not depend on the step.
inline void scaleStepLimits(jet::Vortrun& v, double factor) {
    v.PasMaximal *= factor;
    v.FractionEpaisseur *= factor;
    v.FractionEntrainement *= factor;
    v.turbulenceSourceFraction *= factor;
    v.cellConvectionFraction *= factor;
    v.confinedStepFraction *= factor;
}

// Axis value of cube quantity q at abscissa x (m), linear between the stations around it; NaN
// outside the computed jet.
inline double axisValueAt(const jet::ChampResultats& r, int q, double x) {
    const int axis = r.NbPointsProfil() / 2 + 1;
    for (int i = 1; i < r.NbStations(); ++i) {
        const double x0 = r.CubeResultats(jet::kFunctionX, i, axis),
                     x1 = r.CubeResultats(jet::kFunctionX, i + 1, axis);
        if (x >= x0 && x <= x1) {
            const double t = x1 > x0 ? (x - x0) / (x1 - x0) : 0.0;
            return r.CubeResultats(q, i, axis) * (1.0 - t) + r.CubeResultats(q, i + 1, axis) * t;
        }
    }
    return NAN;
}

// The torch window as it loads, on the plasma tab: "H2-Ar 75%" in "AIR", 60 NL/mn, 32000 W at
// 57 %, TMAX 12000 K, 10 cm, and for the electric arc 300 A to an electrode at 5 cm; on the flame
// tab "éthylène" with "O2 100%" in "AIR", a 4 mm burner, 10 and 30 NL/mn, 50 cm.
inline setup::TorchWindowValues defaultPlasmaWindow() {
    setup::TorchWindowValues w;
    w.SSTabFP = 1;
    w.Distance = 10.0;
    w.Plasma.GazPlasma = "H2-Ar 75%";
    w.Plasma.GazSurrounding = "AIR";
    w.Plasma.TMAX = 12000.0;
    w.Plasma.Debit = 60.0;
    w.Plasma.SSTabType = 0;
    w.Plasma.Power = 32000.0;
    w.Plasma.Efficiency = 57.0;
    w.Plasma.ArcCurrentIntensity = 300.0;
    w.Plasma.ElectrodeDistance = 5.0;
    w.Flame.Bruleur = 4.0;
    w.Flame.Fdistance = 50.0;
    w.Flame.Oxycentral = jet::kFalse;
    w.Flame.Carburant = "éthylène";
    w.Flame.Comburant = "O2 100%";
    w.Flame.FuDebit = 10.0;
    w.Flame.OxDebit = 30.0;
    w.Atmosphere = "AIR";
    return w;
}

// The same window switched to the flame tab.
inline setup::TorchWindowValues defaultFlameWindow() {
    setup::TorchWindowValues w = defaultPlasmaWindow();
    w.SSTabFP = 0;
    return w;
}

// The plasma nozzle the torch window sets for a nozzle of that diameter: a straight exit 0.5 mm
// long, one stream filling it, still surroundings, inert.
inline void applyPlasmaNozzle(JetRig& rig, double diameterMm) {
    rig.torchSettings.DiametreTuyere = diameterMm;
    setup::TuyerePlasma(rig.v);
}

// The burner the torch window sets for a burner of that diameter: a duct whose outer wall ends at
// 5 cm and whose inner wall, on the axis, ends at 5 mm; the two streams share the exit; reactive.
inline void applyFlameNozzle(JetRig& rig, double burnerMm) {
    setup::TuyereFlamme(ui::CStr(burnerMm), rig.v);
}

// The burner of the torch window's flame tab as it loads.
inline void applyDefaultFlameNozzle(JetRig& rig) {
    applyFlameNozzle(rig, defaultFlameWindow().Flame.Bruleur);
}

// The flame tab with `fuel` and oxygen at these flows (NL/mn) through a burner of `burnerMm`, and
// the burner the torch window sets for it on the rig; the window's values, to change or accept.
inline setup::TorchWindowValues burnerWindow(JetRig& rig, const std::string& fuel, double fuelFlow,
                                             double oxygenFlow, double burnerMm) {
    rig.torchSettings.TorchePlasma = jet::kFalse;
    applyFlameNozzle(rig, burnerMm);
    setup::TorchWindowValues w = defaultFlameWindow();
    w.Flame.Bruleur = burnerMm;
    w.Flame.Carburant = fuel;
    w.Flame.FuDebit = fuelFlow;
    w.Flame.OxDebit = oxygenFlow;
    return w;
}

// The torch window's acceptance on the rig's solver, with the tabs that a run reads.
inline setup::AcceptanceResult acceptWindow(JetRig& rig, const setup::TorchWindowValues& w) {
    const setup::AcceptanceResult result = setup::AcceptationConfig(w, rig.v);
    rig.v.torchTab = w.SSTabFP;
    rig.v.jetKindTab = w.Plasma.SSTabType;
    return result;
}

// ---- Synthetic gas tables --------------------------------------------------------------------

inline constexpr double kTablePressure = 101325.0; // Pa, of the synthetic densities
inline constexpr double kGasConstant = 8314.0;     // J/(kmol K)

// The temperatures of a table: first, first + step, ..., `points` of them.
struct TableAxis {
    double first = 300.0; // K
    double step = 200.0;  // K
    int points = 99;
    double temperature(int k) const { return first + step * (k - 1); }
};

inline constexpr TableAxis kStandardAxis{}; // 300 .. 19900 K, the program's own axis

// A row (bounds 0 .. points, element 0 unused) of a law of the temperature (K).
template <class Law> std::vector<double> tableRow(Law law, const TableAxis& axis = kStandardAxis) {
    std::vector<double> r(axis.points + 1, 0.0);
    for (int k = 1; k <= axis.points; ++k)
        r[k] = law(axis.temperature(k));
    return r;
}

// Enthalpy (J/kg, zero at 300 K) of a gas of constant specific heat cp (J/(kg K)).
inline double idealGasEnthalpy(double cp, double T) {
    return cp * (T - 300.0);
}

// Density (kg/m3) of an ideal gas of that molar mass (g/mol) at the synthetic pressure: volumes
// of a mixture add, so mixtures read between table rows are exact at table temperatures.
inline double idealGasDensity(double molarMass, double T) {
    return kTablePressure * molarMass / (kGasConstant * T);
}

// A gas of constant specific heat, viscosity and thermal conductivity that carries no current.
struct IdealGas {
    double cp;           // J/(kg K)
    double molarMass;    // g/mol
    double viscosity;    // kg/(m s)
    double conductivity; // W/(m K)
};

// The same gas in the three slots.
inline void fillIdealGasTables(jet::TablesGazRecord& tables, const IdealGas& gas,
                               const TableAxis& axis = kStandardAxis) {
    tables.NbPointsTable = static_cast<std::int16_t>(axis.points);
    tables.TabT = tableRow([](double T) { return T; }, axis);
    const auto constant = [&axis](double value) { return tableRow([value](double) { return value; }, axis); };
    for (auto* r : {&tables.TabH1, &tables.TabH2, &tables.TabH3})
        *r = tableRow([&gas](double T) { return idealGasEnthalpy(gas.cp, T); }, axis);
    for (auto* r : {&tables.TabRho1, &tables.TabRho2, &tables.TabRho3})
        *r = tableRow([&gas](double T) { return idealGasDensity(gas.molarMass, T); }, axis);
    for (auto* r : {&tables.TabMu1, &tables.TabMu2, &tables.TabMu3})
        *r = constant(gas.viscosity);
    for (auto* r : {&tables.TabLambda1, &tables.TabLambda2, &tables.TabLambda3, &tables.TabLambdaInt1,
                    &tables.TabLambdaInt2, &tables.TabLambdaInt3})
        *r = constant(gas.conductivity);
    for (auto* r : {&tables.TabSigma1, &tables.TabSigma2, &tables.TabSigma3, &tables.TabSigmaFlux1,
                    &tables.TabSigmaFlux2, &tables.TabSigmaFlux3})
        *r = constant(0.0);
}

// ---- A round air jet -------------------------------------------------------------------------

// Air at 300 K as an ideal gas of constant properties.
inline constexpr IdealGas kAir{1005.0, 28.96, 1.8e-5, 0.026};
inline constexpr double kAirTemperature = 300.0; // K, of every stream

// A round nozzle blowing air into still air, isothermal: a short lip (the first external segment)
// then a free boundary; the inner boundary is the axis, or a central body of radius innerRadius
// (a wall over the lip) around which an inner stream flows. The jet's gas is the "fuel" slot, so
// that its fraction traces it.
struct RoundAirJetSpec {
    std::int16_t model = 5; // ModeleTurbulence
    std::int16_t points = 41;
    double sprayDistance = 0.0;       // m
    double diameter = 0.0;            // m
    double velocity = 0.0;            // m/s
    double lip = 0.0005;              // m
    double innerRadius = 0.0;         // m, 0: the axis
    double innerVelocity = 0.0;       // m/s
    std::int16_t lengthScaleOption = 0; // 0 keeps the default length scale
    bool innerStreamIsJetGas = false; // the inner stream carries the jet's gas
};

inline void setUpRoundAirJet(JetRig& rig, const RoundAirJetSpec& jet) {
    fillIdealGasTables(rig.tables, kAir);
    auto& c = rig.config;
    c.NbPoints = jet.points;
    c.ModeleTurbulence = jet.model;
    if (jet.lengthScaleOption != 0) c.OptionLongueur = jet.lengthScaleOption;
    c.NbVariables = 6;
    c.TypeConfiguration = 3; // round jet
    c.TypeSymetrie = 2;
    c.CosAlpha = 1.0;
    c.ChimieInerte = jet::kTrue;
    c.MasseMolaireCombustible = c.MasseMolaireOxydant = kAir.molarMass;
    c.MasseMolaireBrule = c.MasseMolaireMelange = kAir.molarMass;
    c.CpCombustible = c.CpOxydant = c.CpBrule = c.CpMelange = kAir.cp;
    rig.torchSettings.TorchePlasma = jet::kFalse;

    auto& g = rig.nozzle;
    g.HIN0 = jet.innerRadius;
    g.XENDInterne = jet.lip;
    g.AInterne = g.BInterne = g.CInterne = 0.0;
    g.HEX0 = g.RayonInjecteur = jet.diameter / 2.0; // one stream fills the nozzle
    g.XENDExterne = g.XLAST = jet.lip;
    g.AExterne = g.BExterne = g.CExterne = 0.0;
    auto& segments = rig.segments;
    segments.AbscisseSegmentE[2] = jet.lip;
    if (jet.innerRadius > 0.0) {
        segments.TypesSegmentsI = {0, jet::kCodeParoi, jet::kCodeLibre, jet::kCodeLibre, jet::kCodeLibre};
        segments.AbscisseSegmentI[2] = jet.lip;
    } else {
        segments.TypesSegmentsI = {0, jet::kCodeAxeSymetrie, jet::kCodeAxeSymetrie, jet::kCodeAxeSymetrie,
                                   jet::kCodeAxeSymetrie};
    }

    auto& e = rig.streams;
    e.VitesseFlux1 = jet.innerVelocity;
    e.VitesseFlux2 = e.VitesseFlux3 = jet.velocity;
    e.VitesseFlux4 = 0.0;
    e.AVitesseExt = e.BVitesseExt = e.CVitesseExt = 0.0;
    e.TempFlux1 = e.TempFlux2 = e.TempFlux3 = kAirTemperature;
    e.TempFlux4 = e.TempFrontiereE = kAirTemperature;
    if (jet.innerStreamIsJetGas) {
        e.FracCombustibleFlux1 = 1.0;
        e.FracOxydantFlux1 = 0.0;
    }
    e.FracCombustibleFlux2 = e.FracCombustibleFlux3 = 1.0;
    e.FracOxydantFlux2 = e.FracOxydantFlux3 = 0.0;
    e.FracCombustibleFlux4 = 0.0;
    e.FracOxydantFlux4 = 0.232;

    rig.distance = jet.sprayDistance;
    rig.v.torchTab = 0;
    rig.v.jetKindTab = 0;
}

} // namespace jetrig
