/*
 * Fills a particle's gas state for one step from the computed jet cell it sits in and from the gas
 * property tables. Values that stay the same across a cell (velocity, temperature, gradients,
 * density, viscosity, Prandtl number, mean free path) are read from the results cube by fillCell
 * and cached in a CellGas. Values that depend on the particle's temperature are interpolated from
 * the tables for the mixture of fuel, atmosphere and the remaining gas. From both, gasAtParticle
 * then derives the relative velocities, Reynolds number, surface, step mass, conductivity ratio
 * and Knudsen number. The particle's cell indices must already be set.
 */
#include "particles/GasAtParticle.h"

#include "jet/TableLookup.h"
#include "particles/RefinedHeating.h"
#include "ui/Pi.h"

#include <cmath>
#include <vector>

namespace particles {

namespace {

// Added to the viscosity in the Reynolds number's denominator, so a cell with zero viscosity gives
// a finite number.
constexpr double kViscosityGuard = 1e-7;           // kg/(m s), keeps the Reynolds number finite
constexpr double kMeanFreePathConstant = 16.62902; // mean free path: c = T 16.62902 sqrt(2 / (rho pi p0))
constexpr double kAtmosphere = 101325.0;           // Pa

} // namespace

namespace {

// The values of cell (I, J), the radial gradient the one above the axis.
void fillCell(CellGas& cell, const jet::ChampResultats& r, int I, int J) {
    const auto C = [&r](int q, int i, int j) { return r.CubeResultats(q, i, j); };
    const auto x = [&C](int i, int j) { return C(jet::kFunctionX, i, j); };
    const auto y = [&C](int i, int j) { return C(jet::kFunctionY, i, j); };
    const auto T = [&C](int i, int j) { return C(jet::kFunctionTemperature, i, j); };

    cell.I = I;
    cell.J = J;
    cell.checked = false;
    EtatGazParticuleRecord& g = cell.gas;
    g.Ugaz = C(jet::kFunctionAxialVelocity, I, J);
    g.Tgas = T(I, J);
    g.LamdaGint = C(jet::kFunctionIntegralConductivity, I, J);
    g.GasCp = C(jet::kFunctionSpecificHeat, I, J);

    // Both widths and both gradients also read station I+1 and profile point J+1, which is why
    // gasAtParticle rejects indices at the grid's last station or point.
    g.DxCellule = std::abs(x(I, J) - x(I + 1, J));
    g.DyCellule = (std::abs(y(I, J) - y(I, J + 1)) + std::abs(y(I + 1, J) - y(I + 1, J + 1))) / 2.0;

    g.GradTy = (T(I + 1, J) - T(I + 1, J + 1)) / (y(I + 1, J) - y(I + 1, J + 1));
    g.GradTx = (T(I, J) - T(I + 1, J)) / (x(I, J) - x(I + 1, J));

    g.ConcCombustible = C(jet::kFunctionFuel, I, J);
    g.ConcAtmosphere = C(jet::kFunctionAtmosphere, I, J);
    g.LambdaG = C(jet::kFunctionConductivity, I, J);
    g.RhoG = C(jet::kFunctionDensity, I, J);
    g.Visco = C(jet::kFunctionMolecularViscosity, I, J);

    g.PrandtlGaz = g.GasCp * g.Visco / g.LambdaG;

    const double c =
        g.Tgas * kMeanFreePathConstant * std::sqrt(2.0 / (g.RhoG * ui::kPiTo14Places * kAtmosphere));
    // The mean free path is three times the viscosity over c.
    g.LibreParcours = 3.0 * g.Visco / c;
}

// The flight's cell values, or, without them, values filled afresh.
CellGas& cellOf(const StepInputs& in) {
    if (in.cell) return *in.cell;
    static thread_local CellGas own;
    own.I = 0;
    return own;
}

} // namespace

void gasAtParticle(EtatParticuleRecord& p, const StepInputs& in) {
    const jet::ChampResultats& r = in.context.results;
    const int I = p.IndiceJ;
    const int J = p.IndiceK;
    if (I < 1 || I >= r.NbStations() || J < 1 || J >= r.NbPointsProfil())
        throw StepFailure("the particle's cell lies outside the computed jet");
    const jet::TablesGazRecord& t = in.context.TablesGaz;
    const int n = t.NbPointsTable;
    if (n < 2 || static_cast<int>(t.TabT.size()) <= n) throw StepFailure("no gas property tables");

    CellGas& cell = cellOf(in);
    // Refilled only when the particle changes cell, so the steps within one cell skip the cube
    // reads.
    if (cell.I != I || cell.J != J) fillCell(cell, r, I, J);
    const EtatGazParticuleRecord& c = cell.gas;

    EtatGazParticuleRecord& g = p.EtatGazParticule;
    g.Ugaz = c.Ugaz;
    g.Tgas = c.Tgas;
    g.LamdaGint = c.LamdaGint;
    g.GasCp = c.GasCp;
    g.DxCellule = c.DxCellule;
    g.DyCellule = c.DyCellule;
    // The cell searches place the particle by its distance from the axis, so below the axis (and on
    // it) the gradient across the section points the other way.
    g.GradTy = c.GradTy;
    if (p.PosY <= 0.0) g.GradTy = -g.GradTy;
    g.GradTx = c.GradTx;

    // The gas only moves along the axis, so just the axial component is relative. The *0 copies
    // keep the step's starting values.
    p.VitesseRelX = p.VitesseX - g.Ugaz;
    p.VitesseRelY = p.VitesseY;
    p.VitesseRelZ = p.VitesseZ;
    p.VitesseRelX0 = p.VitesseRelX;
    p.VitesseRelY0 = p.VitesseRelY;
    p.VitesseRelZ0 = p.VitesseRelZ;

    g.ConcCombustible = c.ConcCombustible;
    g.ConcAtmosphere = c.ConcAtmosphere;

    // The interval of the common temperature axis around the particle's temperature (the first or
    // last interval outside the tables, which then extrapolate).
    const double Tp = p.TempParticule;
    const auto temperature = [&t](int k) { return t.TabT[k]; };
    // With rising temperatures, the search starts from the interval the previous step left in
    // IntervalleTable; otherwise it searches the whole axis.
    const jet::Bracket b = in.RisingTemperatures ? jet::bracketNear(temperature, n, Tp, g.IntervalleTable)
                                                 : jet::bracketOf(temperature, n, Tp);
    g.IntervalleTable = b.klo;
    const double width = t.TabT[b.khi] - t.TabT[b.klo];
    // Linear weights: with TabT 1000 and 1500 K around Tp 1100 K, wLo is 0.8 and wHi 0.2. Outside
    // the tables the weights leave [0, 1] and extrapolate.
    const double wLo = (t.TabT[b.khi] - Tp) / width;
    const double wHi = (Tp - t.TabT[b.klo]) / width;
    const double c1 = g.ConcCombustible;
    const double c2 = g.ConcAtmosphere;
    // The third gas takes whatever share fuel and atmosphere leave.
    const double c3 = 1.0 - c1 - c2;
    const auto mixture = [c1, c2, c3](const std::vector<double>& p1, const std::vector<double>& p2,
                                      const std::vector<double>& p3,
                                      int k) { return p1[k] * c1 + p2[k] * c2 + p3[k] * c3; };
    const auto atParticle = [&](const std::vector<double>& p1, const std::vector<double>& p2,
                                const std::vector<double>& p3) {
        return mixture(p1, p2, p3, b.klo) * wLo + mixture(p1, p2, p3, b.khi) * wHi;
    };
    g.lamdaGvoisin = atParticle(t.TabLambda1, t.TabLambda2, t.TabLambda3);
    g.Lamdagintvoisin = atParticle(t.TabLambdaInt1, t.TabLambdaInt2, t.TabLambdaInt3);
    g.LambdaG = c.LambdaG;
    g.RhoG = c.RhoG;
    g.RhoGvoisin = atParticle(t.TabRho1, t.TabRho2, t.TabRho3);
    g.Visco = c.Visco;
    g.ViscoVoisin = atParticle(t.TabMu1, t.TabMu2, t.TabMu3);
    // The slope of the mixture's enthalpy over the interval, not an interpolated value.
    g.CpGvoisin =
        (mixture(t.TabH1, t.TabH2, t.TabH3, b.khi) - mixture(t.TabH1, t.TabH2, t.TabH3, b.klo)) / width;

    g.PrandtlGaz = c.PrandtlGaz;

    const double relativeSpeed = std::sqrt(p.VitesseRelY * p.VitesseRelY + p.VitesseRelX * p.VitesseRelX +
                                           p.VitesseRelZ * p.VitesseRelZ);
    p.ReynoldsParticule = p.DiametreParticule * g.RhoG * relativeSpeed / (g.Visco + kViscosityGuard);

    const double R = p.RayonParticule;
    const double volume = 4.0 / 3.0 * ui::kPiTo14Places * R * R * R;
    p.SurfaceParticule = ui::kFourPiTo14Places * R * R;
    // Refined heating supplies its own current mass; otherwise the mass is the material's density
    // times the sphere's volume.
    g.MasseDuPas =
        in.Options.ChauffageRaffine ? refinedHeating().MasseCourante() : in.context.Materiau.Rho * volume;

    g.RapportLambda = g.LambdaG / in.context.Materiau.LambdaS;

    g.LibreParcours = c.LibreParcours;
    // Taken on the diameter, not the radius; it feeds knudsenCorrection in the forces.
    g.Knudsen = g.LibreParcours / p.DiametreParticule;
}

} // namespace particles
