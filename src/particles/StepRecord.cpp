/*
 * Derives what each particle step leaves behind: the impact quantities of a molten particle, the
 * step record with the flight's extremes, and tab-separated trace lines. quantitiesOfStep builds
 * the record and recordStep stores it and widens CaractMini and CaractMaxi. traceValues and
 * traceLine turn a step into text whose columns follow kTraceColumns.
 */
#include "particles/StepRecord.h"

#include "shell/MathHelpers.h"
#include "ui/Text.h"

#include <cmath>
#include <string_view>

namespace particles {

namespace {

constexpr double kMicronsPerMetre = 1000000.0;

// Each column pairs its header title with the ui::Format pattern used for that column's value.
struct TraceColumn {
    std::string_view title;
    std::string_view format;
};

// In the order of traceValues.
constexpr std::array<TraceColumn, 24> kTraceColumns = {{
    {"Time", "0.0000000e-0"},
    {"Xpart", "0.000000"},
    {"Ypart", "0.00000"},
    {"Tpart", "##000"},
    {"Hpart", "0.000e+0"},
    {"Fraction_melted", "#00.00"},
    {"Ux", "0.00e+0"},
    {"Vr", "0.00e+0"},
    {"Lamdagintvoisin", "0.00e+0"},
    {"lamdaGvoisin", "0.000e-0"},
    {"Diameter", "0.000e-0"},
    {"Tgas", "###00"},
    {" Reynolds", "#0.00"},
    {"Prandtl", "0.00"},
    {"RhoG", "0.000e-0"},
    {"Heat flux", "0.000e+0"},
    {"Rad_Heat flux", "0.000e-0"},
    {"Visco", "0.000e-0"},
    {"LambdaG", "0.00e-0"},
    {"LamdaGint", "0.00e-0"},
    {"ViscoVoisin", "0.000e-0"},
    {"GasCp", "#000.00"},
    {"Ugaz", "000.0"},
    {"KSommerfeld", "00.0"},
}};

} // namespace

void impactQuantities(EtatParticuleRecord& p, const MateriauCourantRecord& m) {
    // The negated test also sends a NaN fraction down the solid path, leaving all three quantities
    // at 0.
    if (!(p.FractionFondue > 0.0)) {
        p.KSommerfeld = p.TauxEclatement = p.ReynoldsLiquide = 0.0;
        return;
    }
    const double Tp = p.TempParticule;
    // The liquid's density, surface tension and viscosity follow fixed laws of the particle
    // temperature; only the density scales with the material's Rho.
    const double liquidDensity = (1.0 - (Tp - 2500.0) * 4.22e-5) * m.Rho;          // kg/m3
    const double surfaceTension = (745.0 - 0.04 * Tp) * 0.001;                     // N/m
    const double liquidViscosity = std::exp((41606.0 / 8.31451) / Tp) * 0.0003162; // kg/(m s)
    // The particle's own velocity in the plot plane, and its velocity relative to the gas.
    const double weber = liquidDensity * p.DiametreParticule *
                         (p.VitesseY * p.VitesseY + p.VitesseX * p.VitesseX) / surfaceTension;
    p.ReynoldsLiquide = liquidDensity * p.DiametreParticule *
                        std::sqrt(p.VitesseRelX * p.VitesseRelX + p.VitesseRelY * p.VitesseRelY) /
                        liquidViscosity;
    // KSommerfeld is sqrt(We) times Re to the power 1/4: a Weber number of 100 and a liquid
    // Reynolds number of 16 give sqrt(100 × 4) = 20.
    p.KSommerfeld = std::sqrt(weber * std::sqrt(p.ReynoldsLiquide));
    p.TauxEclatement = 1.2941 * std::pow(p.ReynoldsLiquide + 0.9517, 0.2);
}

StepQuantities quantitiesOfStep(const EtatParticuleRecord& p) {
    // Element 0 is a placeholder 0.0, so elements 1 to 21 match the time plot's quantity codes: 1
    // is the time, 2 and 3 the position, 4 the temperature, and 20 the diameter in µm from the
    // radius in metres.
    return {0.0,
            p.TempsVol,
            p.PosX,
            p.PosY,
            p.TempParticule,
            p.VitesseX,
            p.VitesseY,
            p.AccelX,
            p.AccelY,
            p.EnthalpieParticule,
            p.FractionFondue,
            p.KSommerfeld,
            p.FluxSurface,
            p.PosZ,
            p.VitesseZ,
            p.AccelZ,
            p.ReynoldsParticule,
            p.TauxEclatement,
            p.AccelThermoX,
            p.AccelThermoY,
            2.0 * p.RayonParticule * kMicronsPerMetre,
            p.ReynoldsLiquide};
}

void recordStep(EtatParticuleRecord& p, const StepQuantities& q) {
    p.PasTrajectoire = q;
    // At a flight's first step there is nothing to compare against, so both extremes start from
    // this step's values.
    if (p.NbPas == 0) {
        p.CaractMini = q;
        p.CaractMaxi = q;
        return;
    }
    // Element 0 is skipped. Temperatures of 300 then 350 leave CaractMini[4] at 300 and
    // CaractMaxi[4] at 350.
    for (int j = 1; j <= kStepQuantities; ++j) {
        p.CaractMaxi[j] = Maxi(p.CaractMaxi[j], q[j]);
        p.CaractMini[j] = Mini(p.CaractMini[j], q[j]);
    }
}

std::array<double, 24> traceValues(const EtatParticuleRecord& p) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    // The step's own position, as its record holds it: a search for the particle's cell after the
    // step may have moved the particle on since.
    return {p.PasTrajectoire[1],
            p.PasTrajectoire[2],
            p.PasTrajectoire[3],
            p.TempParticule,
            p.EnthalpieParticule,
            p.FractionFondue,
            p.VitesseX,
            p.VitesseY,
            g.Lamdagintvoisin,
            g.lamdaGvoisin,
            2.0 * p.RayonParticule,
            g.Tgas,
            p.ReynoldsParticule,
            g.PrandtlGaz,
            g.RhoG,
            p.FluxSurface,
            p.PuissanceRayonnee,
            g.Visco,
            g.LambdaG,
            g.LamdaGint,
            g.ViscoVoisin,
            g.GasCp,
            g.Ugaz,
            p.KSommerfeld};
}

std::string traceHeaderLine() {
    std::string line;
    for (const TraceColumn& c : kTraceColumns) {
        // Tabs go only between titles, so 24 titles give 23 tabs.
        if (!line.empty()) line += '\t';
        line += c.title;
    }
    return line;
}

std::string traceLine(const EtatParticuleRecord& p) {
    return traceLine(traceValues(p));
}

std::string traceLine(const std::array<double, 24>& values) {
    std::string line;
    // values and kTraceColumns both hold 24 entries, so value i takes column i's pattern.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += '\t';
        line += ui::Format(values[i], kTraceColumns[i].format);
    }
    return line;
}

} // namespace particles
