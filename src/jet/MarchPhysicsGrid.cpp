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

// Root of the increasing or decreasing function g (slope dg) between a and b, where g changes
// sign: Newton steps from a, a bisection wherever a step would leave the bracket or converge too
// slowly.
template <class G, class DG>
double rootBetween(const G& g, const DG& dg, double a, double b, double tolerance) {
    double ga = g(a);
    if (ga == 0.0) return a;
    const double gb = g(b);
    if (gb == 0.0) return b;
    if ((ga > 0.0) == (gb > 0.0)) return std::abs(ga) < std::abs(gb) ? a : b;
    double xLow = ga < 0.0 ? a : b; // where g < 0
    double xHigh = ga < 0.0 ? b : a;
    double x = a;
    double gx = ga;
    double dgx = dg(a);
    double stepBefore = std::abs(b - a);
    double step = stepBefore;
    for (int i = 0; i < 200; ++i) {
        const bool outside = ((x - xHigh) * dgx - gx) * ((x - xLow) * dgx - gx) > 0.0;
        if (outside || std::abs(2.0 * gx) > std::abs(stepBefore * dgx)) {
            stepBefore = step;
            step = 0.5 * (xHigh - xLow);
            x = xLow + step;
        } else {
            stepBefore = step;
            step = gx / dgx;
            x -= step;
        }
        if (std::abs(step) <= tolerance) return x;
        gx = g(x);
        dgx = dg(x);
        if (gx < 0.0)
            xLow = x;
        else
            xHigh = x;
    }
    return x;
}

} // namespace

double Vortrun::confinedPressureChange(double section, double target, bool& fits) const {
    fits = true;
    const int N = ConfigSolveur.NbPoints;
    const auto& inv = InvFluxMasseNoeuds;
    const double p = PressionReference;
    const double gamma = RapportCpCv;
    if (!(p > 0.0) || !(gamma > 0.0) || !(target > 0.0) || !(section > 0.0)) return 0.0;
    const double c = 1.0 / (gamma * p);
    const bool innerFree = TypeFrontiereI == CodeLibre && PsiI != 0.0;

    // Node J's share a of the section goes as 1 / (rho U), with the weights the grid gives it
    // (the boundary intervals and the trapezia on either side); after a change dp its density is
    // rho (1 + c dp) and its velocity U (1 - k dp), with k = 1 / (rho U^2).
    double kMax = 0.0;
    const double e1 = OmegaNoeuds[2] / FacteurBordI;
    const double eN = EcartBordE / FacteurBordE;
    const auto share = [&](int J) {
        if (J == 1) return PsiI * inv[1];
        const double inner = J == 2 ? e1 : 0.5 * EcartNoeuds[J];
        const double outer = J == N - 1 ? eN : 0.5 * EcartNoeuds[J + 1];
        return EcartPsi * (inner + outer) * inv[J];
    };
    const auto sensitivity = [&](int J) { return inv[J] / F(SlotVitesseAxiale, J); };
    for (int J = innerFree ? 1 : 2; J <= N - 1; ++J) {
        const double k = sensitivity(J);
        if (!(inv[J] > 0.0) || !(k > 0.0) || !std::isfinite(k)) return 0.0;
        kMax = std::max(kMax, k);
    }
    if (!(kMax > 0.0)) return 0.0;
    // Sum over the nodes of a (1/h - 1), or of a times the first or second derivative of 1/h,
    // h = (1 + c dp)(1 - k dp).
    const auto sumOver = [&](double dp, int order) {
        double s = 0.0;
        for (int J = innerFree ? 1 : 2; J <= N - 1; ++J) {
            const double k = sensitivity(J);
            const double h = (1.0 + c * dp) * (1.0 - k * dp);
            const double dh = (c - k) - 2.0 * c * k * dp;
            double term = 0.0;
            if (order == 0)
                term = 1.0 / h - 1.0;
            else if (order == 1)
                term = -dh / (h * h);
            else
                term = (2.0 * dh * dh + 2.0 * c * k * h) / (h * h * h);
            s += share(J) * term;
        }
        return s;
    };
    const auto area = [&](double dp) { return section + sumOver(dp, 0); };
    const auto slope = [&](double dp) { return sumOver(dp, 1); };
    const auto curvature = [&](double dp) { return sumOver(dp, 2); };

    // The model holds while every velocity stays above half its value and the pressure above
    // half its own; inside these bounds the section is a convex function of dp.
    const double lowest = -0.5 * std::min(1.0, gamma) * p;
    const double highest = 0.5 / kMax;
    const double tolerance = 1e-12 * p;
    const auto gap = [&](double dp) { return area(dp) - target; };
    const double slope0 = slope(0.0);
    // A grid without usable boundary intervals gives no model.
    if (!std::isfinite(slope0)) return 0.0;

    // A layer whose section no longer grows with the pressure has its nodes, taken together, at
    // the speed of sound or beyond: the duct is choked and no pressure change makes it fit.
    if (!(slope0 > 0.0)) {
        if (section != target) fits = false;
        return 0.0;
    }
    if (section > target) {
        // Narrowing, as the pressure falls, down to the narrowest section: a layer still wider
        // there would have to pass the speed of sound.
        double narrowest = lowest;
        if (!(slope(lowest) > 0.0)) narrowest = rootBetween(slope, curvature, 0.0, lowest, tolerance);
        if (area(narrowest) > target) {
            fits = false;
            return narrowest;
        }
        return rootBetween(gap, slope, 0.0, narrowest, tolerance);
    }
    if (section < target) {
        // Widening, as the pressure rises; a duct that widens faster than the layer can slow down
        // gets the change that comes closest, and the next stations go on filling it.
        if (area(highest) < target) return highest;
        return rootBetween(gap, slope, 0.0, highest, tolerance);
    }
    return 0.0;
}

void Vortrun::FrontiereInterne() {
    const double tiny = ConfigSolveur.Tiny;
    const std::int16_t symmetry = ConfigSolveur.TypeSymetrie;
    if (symmetry < CodeSymetrieAxiale) {
        // The flow between the symmetry line and the inner boundary passes with node 1's flux.
        if (TypeFrontiereI == CodeLibre) PositionFrontiereI = std::abs(PsiI * InvFluxMasseNoeuds[1]);
    } else if (symmetry == CodeSymetrieAxiale) {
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
    const std::int16_t symmetry = ConfigSolveur.TypeSymetrie;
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
    const bool axial = symmetry == CodeSymetrieAxiale;
    if (TypeFrontiereI != CodeParoi) {
        const double a = rho[1] * inv[2] * F(SlotVitesseAxiale, 1);
        FacteurBordI = axial ? (0.5 * r[2] * (a + 1.0) + (0.83333 * a + 0.16667) * r[1]) / (r[2] + r[1])
                             : 0.66667 * a + 0.33333;
    }
    if (TypeFrontiereE != CodeParoi) {
        const double a = rho[N] * inv[N - 1] * F(SlotVitesseAxiale, N);
        FacteurBordE =
            axial ? ((0.833333 * a + 0.16667) * r[N] + 0.5 * r[N - 1] * (a + 1.0)) / (r[N - 1] + r[N])
                  : 0.66667 * a + 0.33333;
    }

    // Plane integral of dpsi / (rho U) from the inner boundary, held in y until the geometry
    // turns it into distances.
    const double e1 = OmegaNoeuds[2] / FacteurBordI;
    PoidsNoeuds[2] = (e1 + DemiEcartBordI) * inv[2];
    // The running integral stays in a register rather than being read back from y at every node.
    double integral = EcartPsi * inv[2] * e1;
    y[2] = integral;
    for (int J = 3; J <= N - 1; ++J) {
        PoidsNoeuds[J] = LargeurCellules[J] * inv[J];
        integral = integral + (inv[J - 1] + inv[J]) * (EcartPsi * 0.5 * EcartNoeuds[J]);
        y[J] = integral;
    }
    const double eN = EcartBordE / FacteurBordE;
    PoidsNoeuds[N - 1] = (eN + DemiEcartBordE) * inv[N - 1];
    y[N] = y[N - 1] + EcartPsi * inv[N - 1] * eN;

    if (axial) {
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
                const double integral = y[J];
                y[J] = integral / (s + std::sqrt(std::abs((cosAlpha / 2.0) * integral + s * s)));
                r[J] = cosAlpha * y[J] + r1;
            }
        }
    } else if (symmetry > CodeSymetrieAxiale) {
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
    // Isentropic compressibility at the layer's pressure, the one pressure that its densities
    // follow (the cross-stream pressure is a by-product of the station, not a state of the gas).
    const double compressibility = PressionReference > 0.0 ? 1.0 / (RapportCpCv * PressionReference) : 0.0;

    SectionCouche = layerSection();
    EcartSection = SectionConduite / SectionCouche - 1.0;

    // d(1/(rho U))/dp = (1/(rho U)) (1/(rho U^2) - 1/(gamma p)) for an isentropic change.
    DeriveeSection = innerFree ? (inv[1] * inv[1] * rho[1] - compressibility) * PsiI * inv[1] : 0.0;
    BornePression = ConfigSolveur.Big;
    double sum = 0.0;
    for (int J = 2; J <= N - 1; ++J)
        sum += (inv[J] * inv[J] * rho[J] - compressibility) * LargeurCellules[J] * inv[J];
    DeriveeSection += EcartPsi * sum;

    if (std::abs(EcartSection) < 0.001) return;

    // Near its speed of sound the layer barely responds to the pressure: one linear step from
    // that slope would throw the pressure anywhere. The change comes from the node model itself.
    // A layer that no change can fit is choked: the station is left as it is and the march stops.
    bool fits = true;
    const double change = confinedPressureChange(SectionCouche, SectionConduite, fits);
    const bool frozen = VitesseFigee != kFalse;
    if (!fits && !frozen) {
        ductChoked = true;
        return;
    }
    IncrementPression = std::min(change, 0.5 * BornePression);
    PressionReference += IncrementPression;
    // A step of zero length has no gradient to correct.
    if (std::abs(PasX) > tiny) GradientPressionX += IncrementPression / PasX;

    for (int J = 2; J <= N - 1; ++J) {
        F(SlotVitesseAxiale, J) -= IncrementPression * inv[J];
        rho[J] *= IncrementPression * compressibility + 1.0;
        if (rho[J] < 0.0) noteNegativeDensity();
    }
    // On a symmetry axis node 1 is the image of node 2 and moves with it.
    if (innerFree || TypeFrontiereI == CodeAxeSymetrie) F(SlotVitesseAxiale, 1) -= IncrementPression * inv[1];
    rho[1] *= 1.0 + IncrementPression * compressibility;
    rho[N] *= 1.0 + IncrementPression * compressibility;
    // The station's pressures move with the layer's, so that the station is stored as corrected.
    for (int J = 1; J <= N; ++J)
        F(SlotPression, J) += IncrementPression;
    const auto regrid = [&] {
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
    };
    regrid();

    // A frozen velocity carries no momentum to balance: where no pressure change fits its layer to
    // the duct, its gas takes the density, and the layer the pressure, that fill the section.
    if (!fits && SectionCouche > 0.0 && SectionConduite > 0.0) {
        const double scale = SectionCouche / SectionConduite;
        PressionReference *= scale;
        for (int J = 1; J <= N; ++J) {
            rho[J] *= scale;
            F(SlotPression, J) *= scale;
        }
        regrid();
    }
}

} // namespace jet
