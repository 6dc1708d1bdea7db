#include "particles/ParticleStep.h"

#include "display/CouleurEchelle.h"
#include "particles/Forces.h"
#include "particles/GasAtParticle.h"
#include "particles/Heating.h"
#include "particles/Locate.h"
#include "particles/RefinedHeating.h"
#include "particles/RunHost.h"
#include "particles/StepRecord.h"
#include "shell/MathHelpers.h"
#include "ui/Text.h"
#include "ui/VectorState.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>

namespace particles {

namespace {

// Motion and heat exchange over PasTemps: the velocity changes by the step's acceleration times the
// step, the particle moves with its new velocity, and the step's heat exchange (its surface exchange
// computed beforehand) changes its temperature. The step halves until the velocity change, the displacement
// and the temperature jump are within what it can follow; a halved step doubles again, never above the start
// step, once a step held each test within half its limit, so that a passing transient does not hold the rest
// of the flight at its floor.
void moveAndHeat(EtatParticuleRecord& p, const StepInputs& in) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const std::array<double, 3> a = {p.AccelX, p.AccelY, p.AccelZ};
    const std::array<double, 3> v0 = {p.VitesseRelX0, p.VitesseRelY0, p.VitesseRelZ0};
    const std::array<double, 3> startPosition = {p.PosX, p.PosY, p.PosZ};
    // The horizontal displacement is held to the radial cell height.
    const std::array<double, 3> limit = {std::abs(g.DxCellule) / kCellFraction,
                                         std::abs(g.DyCellule) / kCellFraction,
                                         std::abs(g.DyCellule) / kCellFraction};
    if (p.StepMayGrow) p.PasTemps = std::min(2.0 * p.PasTemps, kStartTimeStep);
    p.StepMayGrow = false;
    for (;;) {
        std::array<double, 3> dv{};
        std::array<double, 3> vRel{};
        std::array<bool, 3> reverses{};
        for (int c = 0; c < 3; ++c) {
            dv[c] = p.PasTemps * a[c];
            vRel[c] = v0[c] + dv[c];
            reverses[c] = v0[c] != 0.0 && a[c] != 0.0 && std::abs(dv[c] / v0[c]) > 1.0;
        }
        // A velocity that would more than reverse within the step halves it, down to a floor at which
        // the step goes on with the step its velocities were computed with.
        if ((reverses[0] || reverses[1] || reverses[2]) && p.PasTemps / 2.0 > kVelocityTestFloor) {
            p.PasTemps /= 2.0;
            continue;
        }
        // At the floor, a relative velocity that the step would carry past zero stops at the gas's:
        // the drag brings a particle to the gas's velocity, never beyond it.
        for (int c = 0; c < 3; ++c) {
            if (reverses[c] && vRel[c] * v0[c] < 0.0) {
                dv[c] = -v0[c];
                vRel[c] = 0.0;
            }
        }
        p.VitesseRelX = vRel[0];
        p.VitesseRelY = vRel[1];
        p.VitesseRelZ = vRel[2];
        p.VitesseX = p.VitesseRelX + g.Ugaz;
        p.VitesseY = p.VitesseRelY;
        p.VitesseZ = p.VitesseRelZ;
        const std::array<double, 3> v = {p.VitesseX, p.VitesseY, p.VitesseZ};

        // The displacement takes the new velocity and half the velocity change once more.
        std::array<double, 3> d{};
        bool tooFar = false;
        for (int c = 0; c < 3; ++c) {
            d[c] = (0.5 * dv[c] + v[c]) * p.PasTemps;
            tooFar = tooFar || std::abs(d[c]) > limit[c];
        }
        if (tooFar) {
            p.PasTemps /= 2.0;
            continue;
        }
        // Every retry starts again from the position at the step's start.
        p.PosX = startPosition[0] + d[0];
        p.PosY = startPosition[1] + d[1];
        p.PosZ = startPosition[2] + d[2];

        temperatureIncrement(p, in);
        // A jump past the gas temperature halves the step. The difference rounded to whole kelvins
        // alone would take any warming of a particle within half a kelvin of the gas for one, and hold
        // its step at the floor for as long as it flies in gas of its own temperature.
        const double gap = std::max(ui::roundHalfEven(g.Tgas - p.TempParticule), g.Tgas - p.TempParticule);
        const bool pastTheGas = p.PuissanceConvective > 0.0 && p.DeltaT > gap;
        if (pastTheGas && p.PasTemps / 2.0 > kHeatingTestFloor) {
            p.PasTemps /= 2.0;
            continue;
        }
        // At the floor the particle heats up to the gas's temperature, not beyond.
        if (pastTheGas && p.DeltaT > 0.0) heatUpToTheGas(p, in);
        // The doubled step would pass every test with this step's forces and heat flux.
        if (p.PasTemps < kStartTimeStep) {
            bool roomToGrow = !(p.PuissanceConvective > 0.0 && p.DeltaT > kGrowthMargin * gap);
            for (int c = 0; c < 3; ++c)
                roomToGrow = roomToGrow &&
                             !(v0[c] != 0.0 && a[c] != 0.0 && std::abs(dv[c] / v0[c]) > kGrowthMargin) &&
                             std::abs(d[c]) <= kGrowthMargin * limit[c];
            p.StepMayGrow = roomToGrow;
        }
        return;
    }
}

// The colour step of the trajectory by temperature, 1 cold to 18 at or above the melting point, as
// the fraction of the melting point it stands for.
double meltingPointFraction(const EtatParticuleRecord& p, const MateriauCourantRecord& m) {
    return p.TempParticule * 17.0 / m.Tfusion;
}

// What the step's check reads for the colour's fraction: the fraction itself in normal runs, which
// draw it. A fast run computes nothing for the drawing but fails the same particles: over a melting
// point of at least 1 K the fraction is a finite number exactly when the temperature times 17 is.
double colourCheckValue(const EtatParticuleRecord& p, const MateriauCourantRecord& m, bool drawn) {
    if (!drawn && std::isfinite(m.Tfusion) && std::abs(m.Tfusion) >= 1.0) return p.TempParticule * 17.0;
    return meltingPointFraction(p, m);
}

// x * 0 is 0 for every finite x and NaN otherwise: one sum tells whether all are finite, without a
// branch per value. Four partial sums, so that no addition waits on the one before.
template <class Values> bool allFinite(const Values& values) {
    std::array<double, 4> zero{};
    std::size_t i = 0;
    for (; i + 4 <= values.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            zero[c] += values[i + c] * 0.0;
    for (; i < values.size(); ++i)
        zero[0] += values[i] * 0.0;
    return (zero[0] + zero[1]) + (zero[2] + zero[3]) == 0.0;
}

// The gas values that the cell alone sets, as the step's check reads them.
bool cellValuesFinite(const EtatGazParticuleRecord& g) {
    return allFinite(std::array{g.Tgas, g.PrandtlGaz, g.RhoG, g.Visco, g.LambdaG, g.LamdaGint, g.GasCp,
                                g.Ugaz, g.DxCellule, g.DyCellule, g.LibreParcours});
}

// Nothing that is not a finite number may reach the record, the trace or the drawing: the step's
// quantities, the trace's values, the gas at the particle and the colour's fraction. The values the
// cell alone sets are read once per cell, but in refine mode, where the refined heating is handed
// some of them to change.
void checkStep(const EtatParticuleRecord& p, const StepQuantities& q, double colourValue, CellGas* cell,
               bool refined) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    bool cellFinite = false;
    if (!cell || refined) {
        cellFinite = cellValuesFinite(g);
    } else {
        if (!cell->checked) cell->finite = cellValuesFinite(g);
        cell->checked = true;
        cellFinite = cell->finite;
    }
    // The trace's values that the step's quantities do not hold: its position is the record's.
    const std::array<double, 16> others = {
        p.PasTrajectoire[1], p.PasTrajectoire[2],   p.PasTrajectoire[3],   g.Lamdagintvoisin,
        g.lamdaGvoisin,      p.PuissanceRayonnee,   g.ViscoVoisin,         g.Knudsen,
        g.MasseDuPas,        g.CpGvoisin,           g.RhoGvoisin,          p.Cd,
        p.Nusselt,           p.PuissanceConvective, p.EnergieVaporisation, colourValue};
    if (!cellFinite || !allFinite(q) || !allFinite(others))
        throw StepFailure("the particle's step gives a value that is not a number");
    if (!(p.PasTemps > 0.0)) throw StepFailure("the particle's time step has vanished");
}

} // namespace

bool localCellSearch(EtatParticuleRecord& p, const jet::ChampResultats& r) {
    const auto x = [&r](int i) { return r.CubeResultats(jet::kFunctionX, i, 1); };
    const double radius = std::sqrt(p.PosZ * p.PosZ + p.PosY * p.PosY);
    // Abscissas and radii never decrease along their index: an interval below the current cell
    // cannot hold a position past that cell's lower bound, and the scan may start at the cell, where
    // most steps end.
    bool found = false;
    const int firstStation = std::max<int>(p.IndiceJ - kLocalSearchHalfWidth, 1);
    const int lastStation = std::min<int>(p.IndiceJ + kLocalSearchHalfWidth, r.NbStations() - 1);
    const int startStation = firstStation <= p.IndiceJ && p.IndiceJ <= lastStation && x(p.IndiceJ) < p.PosX
                                 ? p.IndiceJ
                                 : firstStation;
    for (int J = startStation; J <= lastStation; ++J) {
        if (x(J) <= p.PosX && p.PosX <= x(J + 1) && x(J) < x(J + 1)) {
            p.IndiceJ = static_cast<std::int16_t>(J);
            found = true;
            break;
        }
    }
    if (!found) return false;
    const int I = p.IndiceJ;
    const auto y = [&r, I](int k) { return r.CubeResultats(jet::kFunctionY, I, k); };
    const int firstPoint = std::max<int>(p.IndiceK - kLocalSearchHalfWidth, 1);
    const int lastPoint = std::min<int>(p.IndiceK + kLocalSearchHalfWidth, r.NbPointsProfil() - 1);
    const int startPoint =
        firstPoint <= p.IndiceK && p.IndiceK <= lastPoint && y(p.IndiceK) < radius ? p.IndiceK : firstPoint;
    // The axis is held twice (both sides of the section): the interval between its two points has
    // no height, and a particle on it would have no radial gradient and no step that fits.
    for (int K = startPoint; K <= lastPoint; ++K) {
        if (y(K) <= radius && radius <= y(K + 1) && y(K) < y(K + 1)) {
            p.IndiceK = static_cast<std::int16_t>(K);
            return true;
        }
    }
    // The field's edge runs straight from the interval's lower station to its upper one: where the
    // jet spreads, a particle beyond the lower station's outer radius but within that edge is still
    // in the field, in its outermost cell, whose gas it takes as any particle of that cell does.
    const int P = r.NbPointsProfil();
    const double edge = edgeRadiusAt(r, I, p.PosX);
    if (radius > y(P) && radius <= edge && y(P - 1) < y(P)) {
        p.IndiceK = static_cast<std::int16_t>(P - 1);
        return true;
    }
    return false;
}

double axialReachOfStep(const ParticleStepState& p, const StepInputs& in) {
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    const int I = p.IndiceJ;
    const int J = p.IndiceK;
    // The step's cell, whose length the step's displacement keeps within (the whole of it leaves room
    // for the rounding): the flight's cell values while the particle stays in the cell.
    double reach = 0.0;
    if (in.cell && in.cell->I == I && in.cell->J == J) {
        reach = in.cell->gas.DxCellule;
    } else {
        const jet::ChampResultats& r = in.context.results;
        // Outside the jet the step fails before it moves the particle.
        if (I < 1 || I >= r.NbStations() || J < 1 || J >= r.NbPointsProfil()) return unbounded;
        reach = std::abs(r.CubeResultats(jet::kFunctionX, I, J) - r.CubeResultats(jet::kFunctionX, I + 1, J));
    }
    const bool searched =
        in.LocalisePartDansGrille &&
        (p.NbPas < kFullSearchSteps || !(p.PosX - reach > kNozzleZoneFactor * in.context.XENDExterne));
    return searched ? unbounded : reach;
}

void PasParticule(EtatParticuleRecord& p, const StepInputs& in) {
    // Drawing between steps may have left them in use again.
    ui::clearUpperVectorHalves();
    // The refined heating's evaporation rate belongs to the flight that set it.
    if (p.NbPas == 0) p.DmDt = 0.0;

    gasAtParticle(p, in);
    const double densityViscosity = densityViscosityLog(p.EtatGazParticule);
    forcesOnParticle(p, in, densityViscosity);
    // The step's retries change its length alone: the exchange at the surface is the same for each.
    surfaceExchange(p, in, densityViscosity);
    moveAndHeat(p, in);
    heatBalance(p, in);
    impactQuantities(p, in.context.Materiau);

    const StepQuantities q = quantitiesOfStep(p);
    const bool drawn = in.Controle.TirNormal;
    const double colourValue = colourCheckValue(p, in.context.Materiau, drawn);
    checkStep(p, q, colourValue, in.cell, in.Options.ChauffageRaffine);

    if (drawn)
        runHost().traceSegment(display::CouleurEchelle(ui::CInt(1.0 + Mini(17.0, colourValue))),
                               static_cast<float>(p.PosX), static_cast<float>(p.PosY));
    recordStep(p, q);

    // End tests, for a particle large enough to be followed from cell to cell.
    if (p.RayonParticule <= kRelocationRadius) return;
    p.ArretParticule = true;
    const bool refined = in.Options.ChauffageRaffine;
    if (p.PosX >= in.context.DistanceTir) {
        if (refined) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
        return;
    }
    if (localCellSearch(p, in.context.results)) {
        p.ArretParticule = false;
        return;
    }
    if ((p.PosX <= kNozzleZoneFactor * in.context.XENDExterne || p.NbPas < kFullSearchSteps) &&
        in.LocalisePartDansGrille)
        in.LocalisePartDansGrille(p);
    // The refined record closes once, when the flight ends here.
    if (p.ArretParticule && refined) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
}

} // namespace particles
