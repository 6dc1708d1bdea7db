// Fast-chemistry split of the conserved scalar, and the gas entrained through the two
// boundaries of the layer at each step.

#include "jet/SolverState.h"

#include "shell/MathHelpers.h"

#include <cmath>

namespace jet {

void Vortrun::SepareCombustion() {
    const int N = ConfigSolveur.NbPoints;
    const double S = ConfigSolveur.RapportStoechiometrique;
    HalfInverseStoichiometric = 0.5 / S;
    // Fuel and oxidant cannot coexist: phi < 0 is unburnt fuel, phi > 0 is oxidant.
    for (int J = 2; J <= N - 1; ++J) {
        const double phi = F(SlotPhi, J);
        const double fuel = (std::abs(phi) - phi) * HalfInverseStoichiometric;
        F(SlotCombustible, J) = fuel;
        F(SlotAtmosphere, J) = S * fuel + phi;
    }
}

void Vortrun::EntrainementE() {
    const auto& segments = FrontieresSegments;
    const int k = SegmentE;
    // Nothing crosses a symmetry axis.
    if (segments.TypesSegmentsE[k] == CodeAxeSymetrie) {
        DebitEntrainementE = 0.0;
        return;
    }
    const std::int16_t mode = segments.ModeEntrainementE[k];
    if (mode != 0) {
        ModeEntrainementCourant = mode;
        TauxEntrainementE();
        DebitEntrainementE = TauxCalcule;
    } else {
        DebitEntrainementE = segments.DebitDonneE[k];
    }
}

void Vortrun::EntrainementI() {
    const auto& segments = FrontieresSegments;
    const int k = SegmentI;
    // Nothing crosses a symmetry axis: the inner boundary is one once its stream function is used
    // up, whatever its segment says.
    if (PsiI <= ConfigSolveur.Tiny || segments.TypesSegmentsI[k] == CodeAxeSymetrie) {
        DebitEntrainementI = 0.0;
        return;
    }
    const std::int16_t mode = segments.ModeEntrainementI[k];
    if (mode != 0) {
        ModeEntrainementCourant = mode;
        TauxEntrainementI();
        DebitEntrainementI = TauxCalcule;
    } else {
        DebitEntrainementI = segments.DebitDonneI[k];
    }
}

void Vortrun::TauxEntrainementI() {
    entrainmentLaw(1);
}

void Vortrun::TauxEntrainementE() {
    entrainmentLaw(ConfigSolveur.NbPoints);
}

void Vortrun::entrainmentLaw(int b) {
    const int N = ConfigSolveur.NbPoints;
    const double tiny = ConfigSolveur.Tiny;
    const bool inner = b == 1;
    const int s = inner ? 1 : 2;
    const int J1 = inner ? 2 : N - 1;
    const int J2 = inner ? 3 : N - 2;
    NoeudFrontiere = static_cast<std::int16_t>(b);
    CoteFrontiere = static_cast<std::int16_t>(s);
    NoeudVoisin1 = static_cast<std::int16_t>(J1);
    NoeudVoisin2 = static_cast<std::int16_t>(J2);

    if (StationEcartVitesse != NumStation) EcartVitesse();

    // The velocity step between the boundary and its first interior node, in units of 2 % of
    // the station's velocity range.
    const int U = SlotVitesseAxiale;
    const double R = std::abs(F(U, J1) - F(U, b)) / (FractionGradient * DeltaVitesse + tiny);
    RapportGradientCote[s] = R;

    const auto& mu = ViscositeNoeuds;
    const auto& r = RayonNoeuds;
    // Viscous conductance between the first two interior nodes (InvDistanceNoeuds is indexed by the
    // lower of the two), weighted by the velocity step.
    const double base = (mu[J1] + mu[J2]) * (r[J1] + r[J2]) * InvDistanceNoeuds[Mini(J1, J2)] * R / (R + 1.0);
    const bool innerLaw = ModeEntrainementCourant == 1;
    double m = innerLaw ? base : -base;

    // A side whose velocity step stays above 2 % of the range entrains more and more, within
    // the clamps.
    double f = std::pow(R, ExposantEntrainement) * FacteurEntrainementCote[s];
    f = Maxi(innerLaw ? 0.1 : 0.01, Mini(10.0, f));
    FacteurEntrainementCote[s] = f;
    m = f * m;

    if (ConfigSolveur.ModeleTurbulence == 2) {
        const double bound = 0.4 * DeltaVitesse * MasseVolNoeuds[b] * r[b];
        m = innerLaw ? Mini(m, bound) : Maxi(m, -bound);
    }
    TauxCalcule = m;
}

} // namespace jet
