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
constexpr int kDerniereAbscisseImposee = 69;
// A step that would stop short of a cut by less than this fraction of itself is stretched onto
// the cut, so that no vanishing step (and no slope over it) follows.
constexpr double kAllongementMax = 1e-3;
// Every run's first eleven steps are this many times shorter than the limits give: the fast
// chemistry's split (stations 0 to 5) and the turbulence's start (stations 0 to 2) are counted in
// stations, and must cover a vanishing distance whatever the step.
constexpr double kReductionDemarrage = 50.0;

// Moves to every segment whose start lies at or before x; `station` is where the new segment
// applies from.
void enterSegments(const std::array<double, 5>& debuts, std::int16_t& segment, std::int16_t& suivant,
                   std::int16_t& stationChangement, double x, int station) {
    while (suivant >= 1 && suivant <= kLastSegment && debuts[suivant] <= x) {
        segment = suivant;
        ++suivant;
        stationChangement = static_cast<std::int16_t>(station);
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
    while (IndexAbscisseImposee <= kDerniereAbscisseImposee && AbscissesImposees[IndexAbscisseImposee] <= x0)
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
    const bool demarrage = NumStation < kStartUpStations;
    double L3 = FacteurCroissancePas * PasPrecedent;
    if (demarrage && NumStation >= 1) L3 *= kReductionDemarrage;
    EntrainementE();
    EntrainementI();
    const double mI = DebitEntrainementI, mE = DebitEntrainementE;
    const double L4 = FractionEntrainement * EcartPsi / ((mI - mE) + tiny);
    double pas = Mini(L2, L1);
    pas = Mini(pas, L3);
    pas = Mini(pas, L4);
    pas = Mini(pas, PasMaximal);
    pas = Mini(pas, turbulenceStepLimit());
    pas = Mini(pas, cellConvectionStepLimit());
    pas = Mini(pas, confinedStepLimit());
    if (demarrage) pas = pas / kReductionDemarrage;
    if (NumStation > 1 && pas > 0.001) pas = 0.001;

    const bool surAxe = PsiI <= tiny;
    TypeFrontiereI = surAxe ? CodeAxeSymetrie : segments.TypesSegmentsI[SegmentI];
    TypeFrontiereE = segments.TypesSegmentsE[SegmentE];

    if (!(pas > 0.0)) {
        // A shrinking stream-function range (or no number at all) gives no step.
        PasX = pas;
        CodeArret = pas == 0.0 ? 4 : 3;
        ArretMarche = kTrue;
        return;
    }

    const double resteDomaine = DistanceTir - x0;
    if (!(resteDomaine > 0.0)) {
        // The march already stands on the end of the domain: nothing is left to compute.
        PasX = 0.0;
        CodeArret = 2;
        ArretMarche = kTrue;
        return;
    }

    // Cuts ahead of x0, as steps from x0. The step goes to the nearest one when it reaches it,
    // taking along any cut that lies a sliver beyond, but never past the spray distance.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const double coupeImposee = IndexAbscisseImposee <= kDerniereAbscisseImposee
                                    ? AbscissesImposees[IndexAbscisseImposee] - x0
                                    : kNone;
    const double coupeSegmentE = SegmentESuivant >= 1 && SegmentESuivant <= kLastSegment
                                     ? segments.AbscisseSegmentE[SegmentESuivant] - x0
                                     : kNone;
    const double coupeSegmentI = SegmentISuivant >= 1 && SegmentISuivant <= kLastSegment
                                     ? segments.AbscisseSegmentI[SegmentISuivant] - x0
                                     : kNone;
    // The step after which the inner boundary's stream function is used up.
    const double coupeAxe = !surAxe && mI > 0.0 ? PsiI / mI : kNone;

    const double coupes[] = {resteDomaine, coupeImposee, coupeSegmentE, coupeSegmentI, coupeAxe};
    double plusProche = kNone;
    for (double c : coupes)
        plusProche = Mini(plusProche, c);

    double xSuivant = x0 + pas;
    StationSurCoupe = plusProche <= pas * (1.0 + kAllongementMax);
    if (StationSurCoupe) {
        const double groupe = plusProche * (1.0 + kAllongementMax);
        pas = plusProche;
        for (double c : coupes)
            if (c <= groupe) pas = Maxi(pas, c);
        pas = Mini(pas, resteDomaine);
        // Land exactly on the cut's own abscissa.
        if (pas == resteDomaine)
            xSuivant = DistanceTir;
        else if (pas == coupeImposee)
            xSuivant = AbscissesImposees[IndexAbscisseImposee];
        else if (pas == coupeSegmentE)
            xSuivant = segments.AbscisseSegmentE[SegmentESuivant];
        else if (pas == coupeSegmentI)
            xSuivant = segments.AbscisseSegmentI[SegmentISuivant];
        else
            xSuivant = x0 + pas;

        const bool finDomaine = resteDomaine <= pas;
        if (finDomaine) CodeArret = 2;
        if (coupeAxe <= pas && !finDomaine) {
            // The driver lowers PsiI by PasX x mI: make that land on 0 or just below, never a
            // rounding residue above it that would call for one more vanishing step.
            while (PsiI - pas * mI > 0.0)
                pas = std::nextafter(pas, kNone);
            xSuivant = Maxi(xSuivant, x0 + pas);
        }
        if (coupeAxe <= pas) StationChangementI = static_cast<std::int16_t>(NumStation + 1);
        while (IndexAbscisseImposee <= kDerniereAbscisseImposee &&
               AbscissesImposees[IndexAbscisseImposee] <= xSuivant)
            ++IndexAbscisseImposee;
        // The new segments' types take effect at the next step.
        enterSegments(segments.AbscisseSegmentE, SegmentE, SegmentESuivant, StationChangementE, xSuivant,
                      NumStation + 1);
        enterSegments(segments.AbscisseSegmentI, SegmentI, SegmentISuivant, StationChangementI, xSuivant,
                      NumStation + 1);
    }

    PasX = pas;
    XStation = xSuivant;
    PasPrecedent = pas;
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
    double limite = std::numeric_limits<double>::infinity();
    if (std::abs(mI) + std::abs(mE) <= ConfigSolveur.Tiny) return limite;
    // The entrained flow crosses the face at omega at the rate mI + (mE - mI) omega (per metre);
    // a cell holds its omega width times the layer's flow.
    const auto flux = [mI, mE](double omega) { return std::abs(mI + (mE - mI) * omega); };
    for (int J = 2; J <= N - 1; ++J) {
        const double debut = J == 2 ? 0.0 : FacesCellules[J - 1];
        const double fin = J == N - 1 ? 1.0 : FacesCellules[J];
        const double traversee = Maxi(flux(debut), flux(fin));
        if (traversee > 0.0)
            limite = Mini(limite, cellConvectionFraction * LargeurCellules[J] * EcartPsi / traversee);
    }
    return limite;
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
    bool tient = true;
    IncrementPression = confinedPressureChange(SectionCouche, SectionConduite, tient);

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
