// Length of the next marching step, the cuts it lands on, the boundary segments it enters and
// the stop codes; then the pressure change over that step.

#include "jet/SolverState.h"

#include "shell/MathHelpers.h"

#include <cmath>
#include <limits>

namespace jet {

namespace {

// The segment tables hold segments 1 to 4; the march stays in the last one past its start.
constexpr int kLastSegment = 4;
// Upper index of the imposed abscissas; an element never set reads 0, so it is never ahead.
constexpr int kLastImposedAbscissa = 69;
// A step that would stop short of a cut by less than this fraction of itself is stretched onto
// the cut, so that no vanishing step (and no slope over it) follows.
constexpr double kMaxStretch = 1e-3;
// Every run's first eleven steps are this many times shorter than the limits give: the fast
// chemistry's split (stations 0 to 5) and the turbulence's start (stations 0 to 2) are counted in
// stations, and must cover a vanishing distance whatever the step.
constexpr double kStartUpReduction = 50.0;

// Moves to every segment whose start lies at or before x; `station` is where the new segment
// applies from.
void enterSegments(const std::array<double, 5>& starts, std::int16_t& segment, std::int16_t& next,
                   std::int16_t& changeStation, double x, int station) {
    while (next >= 1 && next <= kLastSegment && starts[next] <= x) {
        segment = next;
        ++next;
        changeStation = static_cast<std::int16_t>(station);
    }
}

} // namespace

void Vortrun::PasEtArret() {
    const int N = ConfigSolveur.NbPoints;
    const double tiny = ConfigSolveur.Tiny;
    const double x0 = XStationCourante;
    const auto& segments = FrontieresSegments;

    // Starts the march has already reached (a radial jet starts at 0.25 m, a segment may be
    // empty) are no cuts: their segments apply from this station on.
    enterSegments(segments.AbscisseSegmentE, SegmentE, SegmentESuivant, StationChangementE, x0, NumStation);
    enterSegments(segments.AbscisseSegmentI, SegmentI, SegmentISuivant, StationChangementI, x0, NumStation);
    if (IndexAbscisseImposee < 1) IndexAbscisseImposee = 1;
    while (IndexAbscisseImposee <= kLastImposedAbscissa && AbscissesImposees[IndexAbscisseImposee] <= x0)
        ++IndexAbscisseImposee;

    // Accuracy limits: a fraction of the layer width, its diffusion counterpart, the growth from
    // the last step, and the step over which entrainment would add 5 % to the layer's flow.
    const double L1 = FractionEpaisseur * OrdonneeNoeuds[N - 2];
    // A viscosity that is not positive (or no number) limits the step no more than a vanishing
    // one does: it must not turn the diffusion limit into a negative step that ends the run.
    const double mu1 = ViscositeNoeuds[1] > 0.0 ? ViscositeNoeuds[1] : 0.0;
    const double L2 = EcartPsi * L1 / ((RayonNoeuds[N] + RayonNoeuds[1]) * 0.5 * mu1 + tiny);
    // The start-up reduction of a plasma torch shortens each of its first steps, not the growth
    // allowed from one to the next: fed into the growth limit it would compound, station after
    // station, into steps of a femtometre, and every quantity taken over a step (slopes, the
    // cross-stream pressure, the pressure gradient) into noise of any size.
    const bool startingUp = NumStation < kStartUpStations;
    double L3 = FacteurCroissancePas * PasPrecedent;
    if (startingUp && NumStation >= 1) L3 *= kStartUpReduction;
    EntrainementE();
    EntrainementI();
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    const double L4 = FractionEntrainement * EcartPsi / ((mI - mE) + tiny);
    double step = Mini(L2, L1);
    step = Mini(step, L3);
    step = Mini(step, L4);
    step = Mini(step, PasMaximal);
    step = Mini(step, turbulenceStepLimit());
    step = Mini(step, cellConvectionStepLimit());
    step = Mini(step, confinedStepLimit());
    if (startingUp) step = step / kStartUpReduction;
    if (NumStation > 1 && step > 0.001) step = 0.001;

    const bool onAxis = PsiI <= tiny;
    TypeFrontiereI = onAxis ? CodeAxeSymetrie : segments.TypesSegmentsI[SegmentI];
    TypeFrontiereE = segments.TypesSegmentsE[SegmentE];

    if (!(step > 0.0)) {
        // A shrinking stream-function range (or no number at all) gives no step.
        PasX = step;
        CodeArret = step == 0.0 ? 4 : 3;
        ArretMarche = kTrue;
        return;
    }

    const double remaining = DistanceTir - x0;
    if (!(remaining > 0.0)) {
        // The march already stands on the end of the domain: nothing is left to compute.
        PasX = 0.0;
        CodeArret = 2;
        ArretMarche = kTrue;
        return;
    }

    // Cuts ahead of x0, as steps from x0. The step goes to the nearest one when it reaches it,
    // taking along any cut that lies a sliver beyond, but never past the spray distance.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const double imposedCut =
        IndexAbscisseImposee <= kLastImposedAbscissa ? AbscissesImposees[IndexAbscisseImposee] - x0 : kNone;
    const double segmentCutE = SegmentESuivant >= 1 && SegmentESuivant <= kLastSegment
                                   ? segments.AbscisseSegmentE[SegmentESuivant] - x0
                                   : kNone;
    const double segmentCutI = SegmentISuivant >= 1 && SegmentISuivant <= kLastSegment
                                   ? segments.AbscisseSegmentI[SegmentISuivant] - x0
                                   : kNone;
    // The step after which the inner boundary's stream function is used up.
    const double axisCut = !onAxis && mI > 0.0 ? PsiI / mI : kNone;

    const double cuts[] = {remaining, imposedCut, segmentCutE, segmentCutI, axisCut};
    double nearest = kNone;
    for (double c : cuts)
        nearest = Mini(nearest, c);

    double xNext = x0 + step;
    stationOnCut = nearest <= step * (1.0 + kMaxStretch);
    if (stationOnCut) {
        const double reach = nearest * (1.0 + kMaxStretch);
        step = nearest;
        for (double c : cuts)
            if (c <= reach) step = Maxi(step, c);
        step = Mini(step, remaining);
        // Land exactly on the cut's own abscissa.
        if (step == remaining)
            xNext = DistanceTir;
        else if (step == imposedCut)
            xNext = AbscissesImposees[IndexAbscisseImposee];
        else if (step == segmentCutE)
            xNext = segments.AbscisseSegmentE[SegmentESuivant];
        else if (step == segmentCutI)
            xNext = segments.AbscisseSegmentI[SegmentISuivant];
        else
            xNext = x0 + step;

        const bool endsDomain = remaining <= step;
        if (endsDomain) CodeArret = 2;
        if (axisCut <= step && !endsDomain) {
            // The driver lowers PsiI by PasX x mI: make that land on 0 or just below, never a
            // rounding residue above it that would call for one more vanishing step.
            while (PsiI - step * mI > 0.0)
                step = std::nextafter(step, kNone);
            xNext = Maxi(xNext, x0 + step);
        }
        if (axisCut <= step) StationChangementI = static_cast<std::int16_t>(NumStation + 1);
        while (IndexAbscisseImposee <= kLastImposedAbscissa &&
               AbscissesImposees[IndexAbscisseImposee] <= xNext)
            ++IndexAbscisseImposee;
        // The new segments' types take effect at the next step.
        enterSegments(segments.AbscisseSegmentE, SegmentE, SegmentESuivant, StationChangementE, xNext,
                      NumStation + 1);
        enterSegments(segments.AbscisseSegmentI, SegmentI, SegmentISuivant, StationChangementI, xNext,
                      NumStation + 1);
    }

    PasX = step;
    XStation = xNext;
    PasPrecedent = step;
}

double Vortrun::turbulenceStepLimit() const {
    if (!(turbulenceSourceRate > 0.0)) return std::numeric_limits<double>::infinity();
    return turbulenceSourceFraction / turbulenceSourceRate;
}

double Vortrun::confinedStepLimit() const {
    const auto& segments = FrontieresSegments;
    if (ConfigSolveur.ChimieInerte != kFalse || segments.TypesSegmentsE[SegmentE] != CodeParoi)
        return std::numeric_limits<double>::infinity();
    return confinedStepFraction * OrdonneeNoeuds[ConfigSolveur.NbPoints];
}

double Vortrun::ignitionLength() const {
    return ignitionWidthFraction * std::abs(GeometrieTuyere.HEX0 - GeometrieTuyere.HIN0);
}

double Vortrun::cellConvectionStepLimit() const {
    const int N = ConfigSolveur.NbPoints;
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    double limit = std::numeric_limits<double>::infinity();
    if (std::abs(mI) + std::abs(mE) <= ConfigSolveur.Tiny) return limit;
    // The entrained flow crosses the face at omega at the rate mI + (mE - mI) omega (per metre);
    // a cell holds its omega width times the layer's flow.
    const auto flux = [mI, mE](double omega) { return std::abs(mI + (mE - mI) * omega); };
    for (int J = 2; J <= N - 1; ++J) {
        const double from = J == 2 ? 0.0 : FacesCellules[J - 1];
        const double to = J == N - 1 ? 1.0 : FacesCellules[J];
        const double crossing = Maxi(flux(from), flux(to));
        if (crossing > 0.0)
            limit = Mini(limit, cellConvectionFraction * LargeurCellules[J] * EcartPsi / crossing);
    }
    return limit;
}

void Vortrun::GradientPression() {
    const int N = ConfigSolveur.NbPoints;
    const int U = SlotVitesseAxiale;

    if (TypeFrontiereE == CodeLibre) {
        // The change that brings the free stream to the velocity prescribed at the next station.
        IncrementPression = (F(U, N) - VitesseExterieure) / InvFluxMasseNoeuds[N];
        return;
    }

    PositionParoiI = TypeFrontiereI == CodeParoi ? PositionFrontiereI : 0.0;
    SectionConduite = PositionParoiE - PositionParoiI;
    if (ConfigSolveur.TypeSymetrie == CodeSymetrieAxiale)
        SectionConduite = (SinAlpha * XStation + (PositionParoiE + PositionParoiI) * DemiCosAlpha) *
                          (PositionParoiE - PositionParoiI);
    // The change that makes the layer fill the next section, from the same node model as the
    // station's own correction: near the speed of sound a linear step over DeriveeSection would
    // be unbounded. A layer that cannot fit at all is found choked at the next station.
    bool fits = true;
    IncrementPression = confinedPressureChange(SectionCouche, SectionConduite, fits);

    double V = 0.0;
    for (int J = 2; J <= N - 1; ++J)
        V += LargeurCellules[J] * F(U, J);
    if (TypeFrontiereI == CodeLibre) V = F(U, 1) + (V - F(U, 1)) * EcartPsi / PsiE;
    V = F(U, 1) + (V - F(U, 1)) * EcartPsi / PsiE;
    VitesseMoyenne = V;

    // Momentum brought in by the entrained mass and taken by the wall shear over the step.
    IncrementPression +=
        (2.0 * DebitEntrainementE * V - CisaillementI * RayonNoeuds[1] - CisaillementE * RayonNoeuds[N]) *
        PasX / SectionConduite;
    IncrementPression = Mini(IncrementPression, 0.5 * BornePression);
}

} // namespace jet
