// Physical positions of the nodes of a station from its omega grid and mass fluxes, and the
// pressure correction that makes a confined flow fill its duct.

#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>

namespace jet {

namespace {

// Distance p of a free inner boundary from the symmetry line in axial symmetry: the root of
// (cos(alpha)/2) p^2 + b p = c, written so that it stays accurate when c is small.
double freeInnerPosition(double c, double b, double cosAlpha, double tiny) {
    return 2.0 * c / (b + std::sqrt(b * b + 2.0 * c * cosAlpha) + tiny);
}

} // namespace

void Vortrun::FrontiereInterne() {
    const double tiny = ConfigSolveur.Tiny;
    const std::int16_t symetrie = ConfigSolveur.TypeSymetrie;
    if (symetrie < CodeSymetrieAxiale) {
        // The flow between the symmetry line and the inner boundary passes with node 1's flux.
        if (TypeFrontiereI == CodeLibre) PositionFrontiereI = std::abs(PsiI * InvFluxMasseNoeuds[1]);
    } else if (symetrie == CodeSymetrieAxiale) {
        if (TypeFrontiereI == CodeLibre) {
            const double c = std::abs(PsiI * InvFluxMasseNoeuds[1]);
            PositionFrontiereI = freeInnerPosition(c, SinAlpha * XStation, ConfigSolveur.CosAlpha, tiny);
        }
        // Otherwise the boundary conditions have placed the inner boundary.
        RayonNoeuds[1] = ConfigSolveur.CosAlpha * PositionFrontiereI + SinAlpha * XStationCourante;
    } else {
        RayonNoeuds[1] = 0.0;
    }
    GrilleY();
}

void Vortrun::GrilleY() {
    const int N = ConfigSolveur.NbPoints;
    const double tiny = ConfigSolveur.Tiny;
    const std::int16_t symetrie = ConfigSolveur.TypeSymetrie;
    const double cosAlpha = ConfigSolveur.CosAlpha;
    auto& inv = InvFluxMasseNoeuds;
    auto& y = OrdonneeNoeuds;
    auto& r = RayonNoeuds;
    const auto& rho = MasseVolNoeuds;

    for (int J = 1; J <= N; ++J) {
        inv[J] = 1.0 / (F(SlotVitesseAxiale, J) * rho[J] + tiny);
        if (inv[J] <= 0.0) CodeArret = 5;
    }

    // The first and last intervals take the mass flux of the neighbouring interior node; the
    // factors correct for the flux of the boundary node. At a wall the velocity wall function
    // has set them.
    const bool axiale = symetrie == CodeSymetrieAxiale;
    if (TypeFrontiereI != CodeParoi) {
        const double a = rho[1] * inv[2] * F(SlotVitesseAxiale, 1);
        FacteurBordI = axiale ? (0.5 * r[2] * (a + 1.0) + (0.83333 * a + 0.16667) * r[1]) / (r[2] + r[1])
                              : 0.66667 * a + 0.33333;
    }
    if (TypeFrontiereE != CodeParoi) {
        const double a = rho[N] * inv[N - 1] * F(SlotVitesseAxiale, N);
        FacteurBordE =
            axiale ? ((0.833333 * a + 0.16667) * r[N] + 0.5 * r[N - 1] * (a + 1.0)) / (r[N - 1] + r[N])
                   : 0.66667 * a + 0.33333;
    }

    // Plane integral of dpsi / (rho U) from the inner boundary, held in y until the geometry
    // turns it into distances.
    const double e1 = OmegaNoeuds[2] / FacteurBordI;
    PoidsNoeuds[2] = (e1 + DemiEcartBordI) * inv[2];
    y[2] = EcartPsi * inv[2] * e1;
    for (int J = 3; J <= N - 1; ++J) {
        PoidsNoeuds[J] = LargeurCellules[J] * inv[J];
        y[J] = y[J - 1] + (inv[J - 1] + inv[J]) * (EcartPsi * 0.5 * EcartNoeuds[J]);
    }
    const double eN = EcartBordE / FacteurBordE;
    PoidsNoeuds[N - 1] = (eN + DemiEcartBordE) * inv[N - 1];
    y[N] = y[N - 1] + EcartPsi * inv[N - 1] * eN;

    if (axiale) {
        const double r1 = r[1];
        if (cosAlpha < tiny) {
            // Radial jet: every node lies at the radius of the inner boundary.
            for (int J = 2; J <= N; ++J) {
                r[J] = r1;
                y[J] = y[J] / (r1 + tiny);
            }
        } else if (r1 <= tiny) {
            for (int J = 2; J <= N; ++J) {
                y[J] = std::sqrt(std::abs((2.0 / cosAlpha) * y[J]));
                r[J] = cosAlpha * y[J];
            }
        } else {
            // Root of (cos(alpha)/2) y^2 + r1 y = I.
            const double s = 0.5 * r1;
            for (int J = 2; J <= N; ++J) {
                const double integrale = y[J];
                y[J] = integrale / (s + std::sqrt(std::abs((cosAlpha / 2.0) * integrale + s * s)));
                r[J] = cosAlpha * y[J] + r1;
            }
        }
    } else if (symetrie > CodeSymetrieAxiale) {
        const double r1 = r[1];
        const double r1Cube = r1 * r1 * r1;
        for (int J = 2; J <= N; ++J) {
            // A reversed flux (stop code 5) can make the volume negative: keep its sign rather
            // than leave a NaN in the station that is still stored.
            const double v = r1Cube + y[J];
            r[J] = v < 0.0 ? -std::pow(-v, 0.3333333) : std::pow(v, 0.3333333);
            y[J] = r[J] - r1;
        }
    }

    EcartParoiI = y[2];
    EcartParoiE = y[N] - y[N - 1];
    for (int J = 1; J <= N - 1; ++J)
        InvDistanceNoeuds[J] = 1.0 / ((y[J + 1] - y[J]) + tiny);
}

double Vortrun::layerSection() const {
    const int N = ConfigSolveur.NbPoints;
    const double p = PositionFrontiereI;
    double section = p + OrdonneeNoeuds[N] - PositionParoiI;
    if (ConfigSolveur.TypeSymetrie == CodeSymetrieAxiale)
        section *= (p + OrdonneeNoeuds[N] + PositionParoiI) * DemiCosAlpha + SinAlpha * XStationCourante;
    return section;
}

void Vortrun::PressionConfinee() {
    const int N = ConfigSolveur.NbPoints;
    const double tiny = ConfigSolveur.Tiny;
    auto& inv = InvFluxMasseNoeuds;
    auto& rho = MasseVolNoeuds;
    const bool innerFree = TypeFrontiereI == CodeLibre;
    // Isentropic compressibility of a node.
    const auto compressibility = [this](int J) { return 1.0 / (RapportCpCv * F(SlotPression, J)); };

    SectionCouche = layerSection();
    EcartSection = SectionConduite / SectionCouche - 1.0;

    // d(1/(rho U))/dp = (1/(rho U)) (1/(rho U^2) - 1/(gamma p)) for an isentropic change.
    DeriveeSection = innerFree ? (inv[1] * inv[1] * rho[1] - compressibility(1)) * PsiI * inv[1] : 0.0;
    BornePression = ConfigSolveur.Big;
    double sum = 0.0;
    for (int J = 2; J <= N - 1; ++J)
        sum += (inv[J] * inv[J] * rho[J] - compressibility(J)) * LargeurCellules[J] * inv[J];
    DeriveeSection += EcartPsi * sum;

    if (std::abs(EcartSection) < 0.001) return;
    // A layer whose section does not respond to the pressure (sonic flow) cannot be corrected by it.
    if (std::abs(DeriveeSection) <= tiny) return;

    IncrementPression = std::min(EcartSection * SectionCouche / DeriveeSection, 0.5 * BornePression);
    PressionReference += IncrementPression;
    // A step of zero length has no gradient to correct.
    if (std::abs(PasX) > tiny) GradientPressionX += IncrementPression / PasX;

    for (int J = 2; J <= N - 1; ++J) {
        F(SlotVitesseAxiale, J) -= IncrementPression * inv[J];
        rho[J] *= IncrementPression * compressibility(J) + 1.0;
        if (rho[J] < 0.0) avertir("rho négatif");
    }
    if (innerFree) F(SlotVitesseAxiale, 1) -= IncrementPression * inv[1];
    rho[1] *= 1.0 + IncrementPression * compressibility(1);
    rho[N] *= 1.0 + IncrementPression * compressibility(N);
    inv[1] = 1.0 / (F(SlotVitesseAxiale, 1) * rho[1] + tiny);

    if (innerFree) {
        const double c = std::abs(PsiI * inv[1]);
        PositionFrontiereI = c;
        if (ConfigSolveur.TypeSymetrie != CodeSymetriePlane) {
            PositionFrontiereI = freeInnerPosition(c, SinAlpha * XStation, ConfigSolveur.CosAlpha, tiny);
            RayonNoeuds[1] = ConfigSolveur.CosAlpha * PositionFrontiereI + SinAlpha * XStationCourante;
        }
    }

    GrilleY();
    SectionCouche = layerSection();
}

} // namespace jet
