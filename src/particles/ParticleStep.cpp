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
#include <cmath>

namespace particles {

namespace {

// Motion and heat exchange over PasTemps, halving PasTemps until a velocity change, a displacement
// and a temperature jump that the step can follow. A step halved on a passing transient (a relative
// velocity crossing zero, the particle reaching the gas temperature) grows back, doubling, once the
// tests hold with room to spare, so that the rest of the flight does not pay for it. Past the start
// step it grows on only while the particle barely relaxes within a step: a particle that follows
// slow gas (the far reaches of a flame) then takes steps of its own physics, not of the start.
void moveAndHeat(EtatParticuleRecord& p, const StepInputs& in) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const std::array<double, 3> a = {p.AccelX, p.AccelY, p.AccelZ};
    const std::array<double, 3> v0 = {p.VitesseRelX0, p.VitesseRelY0, p.VitesseRelZ0};
    const std::array<double, 3> depart = {p.PosX, p.PosY, p.PosZ};
    // The horizontal displacement is held to the radial cell height.
    const std::array<double, 3> limite = {std::abs(g.DxCellule) / kFractionCellule,
                                          std::abs(g.DyCellule) / kFractionCellule,
                                          std::abs(g.DyCellule) / kFractionCellule};
    // The refined heating's conduction sub-steps are sized for steps up to the start step.
    const double pasMaxi = in.Options.ChauffageRaffine ? kPasTempsDepart : kPasTempsMaxi;
    if (p.StepMayGrow) p.PasTemps = std::min(2.0 * p.PasTemps, pasMaxi);
    p.StepMayGrow = false;
    for (;;) {
        std::array<double, 3> dv{};
        std::array<double, 3> vRel{};
        for (int c = 0; c < 3; ++c) {
            dv[c] = p.PasTemps * a[c];
            vRel[c] = v0[c] + dv[c];
        }
        // A velocity that would more than reverse within the step halves it, down to a floor at which
        // the step goes on with the velocities computed, and with the step they were computed with.
        bool recommencer = false;
        for (int c = 0; c < 3 && !recommencer; ++c)
            recommencer = v0[c] != 0.0 && a[c] != 0.0 && std::abs(dv[c] / v0[c]) > 1.0 &&
                          p.PasTemps / 2.0 > kPasMiniVitesse;
        if (recommencer) {
            p.PasTemps /= 2.0;
            continue;
        }
        p.VitesseRelX = vRel[0];
        p.VitesseRelY = vRel[1];
        p.VitesseRelZ = vRel[2];
        p.VitesseX = p.VitesseRelX + g.Ugaz;
        p.VitesseY = p.VitesseRelY;
        p.VitesseZ = p.VitesseRelZ;
        const std::array<double, 3> v = {p.VitesseX, p.VitesseY, p.VitesseZ};

        std::array<double, 3> d{};
        bool tropLoin = false;
        for (int c = 0; c < 3; ++c) {
            d[c] = (0.5 * a[c] * p.PasTemps + v[c]) * p.PasTemps;
            tropLoin = tropLoin || std::abs(d[c]) > limite[c];
        }
        if (tropLoin) {
            p.PasTemps /= 2.0;
            continue;
        }
        // Every retry starts again from the position at the step's start.
        p.PosX = depart[0] + d[0];
        p.PosY = depart[1] + d[1];
        p.PosZ = depart[2] + d[2];

        heatExchange(p, in);
        // A jump past the gas temperature halves the step. The difference rounded to whole kelvins
        // alone would take any warming of a particle within half a kelvin of the gas for one, and hold
        // its step at the floor for as long as it flies in gas of its own temperature.
        const double ecart = std::max(ui::roundHalfEven(g.Tgas - p.TempParticule), g.Tgas - p.TempParticule);
        // At the floor the attempt stands with the step it was computed with, so that the time booked
        // is the time the particle moved and heated over.
        if (p.PuissanceConvective > 0.0 && p.DeltaT > ecart && p.PasTemps / 2.0 > kPasMiniChaleur) {
            p.PasTemps /= 2.0;
            continue;
        }
        // A step halved earlier may double again when this one held every test within half its
        // limit: the doubled step would pass them all with this step's forces and heat flux. From
        // the start step on, the velocity change and the temperature change, warming or cooling, must
        // stay within a small share of the relative velocity and of the gap to the gas: the step is
        // then a small fraction of the particle's relaxation times, as the start step is.
        if (p.PasTemps < pasMaxi) {
            bool marge;
            if (p.PasTemps < kPasTempsDepart) {
                marge = !(p.PuissanceConvective > 0.0 && p.DeltaT > kMargeCroissance * ecart);
                for (int c = 0; c < 3; ++c)
                    marge = marge &&
                            !(v0[c] != 0.0 && a[c] != 0.0 && std::abs(dv[c] / v0[c]) > kMargeCroissance);
            } else {
                marge = !(std::abs(p.DeltaT) > kMargePrecision * std::abs(g.Tgas - p.TempParticule));
                for (int c = 0; c < 3; ++c)
                    marge = marge && !(a[c] != 0.0 && std::abs(dv[c]) > kMargePrecision * std::abs(v0[c]));
            }
            for (int c = 0; c < 3; ++c)
                marge = marge && std::abs(d[c]) <= kMargeCroissance * limite[c];
            p.StepMayGrow = marge;
        }
        return;
    }
}

// The colour step of the trajectory by temperature, 1 cold to 18 at or above the melting point, as
// the fraction of the melting point it stands for: computed in fast runs too, so that a run fails
// the same particles whether it draws or not.
double meltingPointFraction(const EtatParticuleRecord& p, const MateriauCourantRecord& m) {
    return p.TempParticule * 17.0 / m.Tfusion;
}

// Nothing that is not a finite number may reach the record, the trace or the drawing.
void checkStep(const EtatParticuleRecord& p, const StepQuantities& q, double colourFraction) {
    // x * 0 is 0 for every finite x and NaN otherwise: one sum tells whether all are finite, without
    // a branch per value.
    const auto finite = [](const auto& values) {
        double zero = 0.0;
        for (const double x : values)
            zero += x * 0.0;
        return zero == 0.0;
    };
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const std::array<double, 12> autres = {
        g.DxCellule,  g.DyCellule, g.Knudsen, g.LibreParcours,       g.MasseDuPas,          g.CpGvoisin,
        g.RhoGvoisin, p.Cd,        p.Nusselt, p.PuissanceConvective, p.EnergieVaporisation, colourFraction};
    if (!finite(q) || !finite(traceValues(p)) || !finite(autres))
        throw StepFailure("the particle's step gives a value that is not a number");
    if (!(p.PasTemps > 0.0)) throw StepFailure("the particle's time step has vanished");
}

} // namespace

bool localCellSearch(EtatParticuleRecord& p, const jet::ChampResultats& r) {
    const auto x = [&r](int i) { return r.CubeResultats(1, i, 1); };
    const double rayon = std::sqrt(p.PosZ * p.PosZ + p.PosY * p.PosY);
    bool trouve = false;
    const int derniereStation = std::min<int>(p.IndiceJ + kDemiLargeurRecherche, r.NbStations() - 1);
    for (int J = std::max<int>(p.IndiceJ - kDemiLargeurRecherche, 1); J <= derniereStation; ++J) {
        if (x(J) <= p.PosX && p.PosX <= x(J + 1) && x(J) < x(J + 1)) {
            p.IndiceJ = static_cast<std::int16_t>(J);
            trouve = true;
            break;
        }
    }
    if (!trouve) return false;
    const int I = p.IndiceJ;
    const auto y = [&r, I](int k) { return r.CubeResultats(2, I, k); };
    const int dernierPoint = std::min<int>(p.IndiceK + kDemiLargeurRecherche, r.NbPointsProfil() - 1);
    // The axis is held twice (both sides of the section): the interval between its two points has
    // no height, and a particle on it would have no radial gradient and no step that fits.
    for (int K = std::max<int>(p.IndiceK - kDemiLargeurRecherche, 1); K <= dernierPoint; ++K) {
        if (y(K) <= rayon && rayon <= y(K + 1) && y(K) < y(K + 1)) {
            p.IndiceK = static_cast<std::int16_t>(K);
            return true;
        }
    }
    // The field's edge runs straight from the interval's lower station to its upper one: where the
    // jet spreads, a particle beyond the lower station's outer radius but within that edge is still
    // in the field, in its outermost cell, whose gas it takes as any particle of that cell does.
    const int P = r.NbPointsProfil();
    const double bord = edgeRadiusAt(r, I, p.PosX);
    if (rayon > y(P) && rayon <= bord && y(P - 1) < y(P)) {
        p.IndiceK = static_cast<std::int16_t>(P - 1);
        return true;
    }
    return false;
}

void PasParticule(EtatParticuleRecord& p, const StepInputs& in) {
    // Drawing between steps may have left them in use again.
    ui::clearUpperVectorHalves();
    // The refined heating's evaporation rate belongs to the flight that set it.
    if (p.NbPas == 0) p.DmDt = 0.0;

    gasAtParticle(p, in);
    forcesOnParticle(p, in);
    moveAndHeat(p, in);
    heatBalance(p, in);
    impactQuantities(p, in.Materiau);

    const StepQuantities q = quantitiesOfStep(p);
    const double colourFraction = meltingPointFraction(p, in.Materiau);
    checkStep(p, q, colourFraction);

    if (in.Controle.TirNormal)
        runHost().traceSegment(display::CouleurEchelle(ui::CInt(1.0 + Mini(17.0, colourFraction))),
                               static_cast<float>(p.PosX), static_cast<float>(p.PosY));
    recordStep(p, q);

    // End tests, for a particle large enough to be followed from cell to cell.
    if (p.RayonParticule <= kRayonRelocalisation) return;
    p.ArretParticule = true;
    const bool raffine = in.Options.ChauffageRaffine;
    if (p.PosX >= in.DistanceTir) {
        if (raffine) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
        return;
    }
    if (localCellSearch(p, in.Resultats)) {
        p.ArretParticule = false;
        return;
    }
    if ((p.PosX <= kFacteurZoneBuse * in.XENDExterne || p.NbPas < kPasRechercheComplete) &&
        in.LocalisePartDansGrille)
        in.LocalisePartDansGrille(p);
    // The refined record closes once, when the flight ends here.
    if (p.ArretParticule && raffine) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
}

} // namespace particles
