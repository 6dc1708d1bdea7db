#include "particles/Locate.h"

#include "particles/RunHost.h"

#include <cmath>
#include <limits>

namespace particles {

namespace {

// The interval [v(i), v(i + 1)) of indexes first..last that holds x, or 0. The values never
// decrease with the index (stations advance along the jet, points run outwards across it), so the
// bisection finds the interval that a scan from the first index would find: the one below the first
// value above x. An interval of no length never holds x: the cube holds the axis twice, and a
// particle placed between its two points would fail its first step.
template <class Value> int intervalHolding(int first, int last, double x, Value v) {
    int begin = first;
    int count = last - first + 1;
    while (count > 0) {
        const int half = count / 2;
        if (!(x < v(begin + half))) {
            begin += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return begin > first && begin <= last ? begin - 1 : 0;
}

// True when i names an interval [v(i), v(i + 1)) of first..last that holds x: the bisection of
// intervalHolding would then answer i, since the values never decrease.
template <class Value> bool holds(int first, int last, int i, double x, Value v) {
    return i >= first && i < last && v(i) <= x && x < v(i + 1);
}

// The cell of (PosX, radius), IndiceJ and IndiceK set when found; a station that holds PosX sets
// IndiceJ even when its section does not hold the particle. The station and the point found last
// are tried first: a particle brought in from outside the jet moves a few micrometres per try, and
// stays within one station for hundreds of tries. Otherwise each try bisects, so that a particle
// brought in from far outside the grid costs little per try.
bool findCell(EtatParticuleRecord& p, const jet::ChampResultats& r, double radius) {
    const auto& cube = r.CubeResultats;
    const auto station = [&cube](int i) { return cube(jet::kFunctionX, i, 1); };
    const int S = r.NbStations();
    const int j = holds(1, S, p.IndiceJ, p.PosX, station) ? p.IndiceJ : intervalHolding(1, S, p.PosX, station);
    if (j == 0) return false;
    p.IndiceJ = static_cast<std::int16_t>(j);
    // The section's outer radius bounds the searched grid; looked at first, since a particle brought
    // in from outside the jet tries thousands of positions beyond it.
    if (!(radius <= 0.0 || radius <= std::abs(cube(jet::kFunctionY, j, 1)))) return false;
    const auto point = [&cube, j](int i) { return cube(jet::kFunctionY, j, i); };
    const int P = r.NbPointsProfil();
    const int k = holds(1, P, p.IndiceK, radius, point) ? p.IndiceK : intervalHolding(1, P, radius, point);
    if (k == 0) return false;
    p.IndiceK = static_cast<std::int16_t>(k);
    return true;
}

// Whether a radius, given by its square, lies beyond an edge: sqrt(square) > edge. The root is
// correctly rounded and grows with its argument, so squares well apart from the edge's tell without
// it; the start search makes thousands of these tests per particle.
class BeyondRadius {
  public:
    explicit BeyondRadius(double edge) : edge_(edge) {
        if (edge > 1e-100 && edge < 1e100) {
            below_ = edge * edge * (1.0 - 1e-12);
            above_ = edge * edge * (1.0 + 1e-12);
        }
    }
    bool operator()(double square) const {
        if (square > above_) return true;
        if (square < below_) return false;
        return std::sqrt(square) > edge_;
    }

  private:
    double edge_;
    // Outside the range where the squares are exact enough, every test takes the root.
    double below_ = -std::numeric_limits<double>::infinity();
    double above_ = std::numeric_limits<double>::infinity();
};

} // namespace

double edgeRadiusAt(const jet::ChampResultats& r, int i, double x) {
    const int P = r.NbPointsProfil();
    const auto& cube = r.CubeResultats;
    const double x0 = cube(jet::kFunctionX, i, 1), x1 = cube(jet::kFunctionX, i + 1, 1);
    const double y0 = cube(jet::kFunctionY, i, P), y1 = cube(jet::kFunctionY, i + 1, P);
    if (!(x1 > x0)) return y0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

bool TestArretRecherche(EtatParticuleRecord& p) {
    if (p.RayonParticule == 0.0 || p.NbEssaisRecherche > p.LimiteEssaisRecherche) {
        p.ArretParticule = true;
        return true;
    }
    return false;
}

void LocalisePartDansGrille(EtatParticuleRecord& p, const jet::ChampResultats& r, bool normalRun) {
    const auto squaredRadius = [&p] { return p.PosY * p.PosY + p.PosZ * p.PosZ; };
    const auto move = [&p] {
        p.PosX += p.VitesseX * p.PasTemps;
        p.PosY += p.VitesseY * p.PasTemps;
        p.PosZ += p.VitesseZ * p.PasTemps;
    };
    double radius = std::sqrt(squaredRadius());
    p.NbEssaisRecherche = 0;
    const auto& cube = r.CubeResultats;
    for (;;) {
        ++p.NbEssaisRecherche;
        p.ArretParticule = !findCell(p, r, radius);
        if (p.ArretParticule) {
            move();
            radius = std::sqrt(squaredRadius());
        }
        // Tested after every try, a found one too: the try past the limit fails even when it finds.
        if (TestArretRecherche(p) || !p.ArretParticule) break;
        // While the particle stays at the station of the failed try, beyond that station's outer
        // radius, as one brought in from outside the jet does for hundreds of tries, findCell would
        // fail again: the station's bounds alone tell so, and the tries only move it.
        const int j = p.IndiceJ;
        if (j < 1 || j >= r.NbStations()) continue;
        const double stationStart = cube(jet::kFunctionX, j, 1);
        const double stationEnd = cube(jet::kFunctionX, j + 1, 1);
        const BeyondRadius beyond(std::abs(cube(jet::kFunctionY, j, 1)));
        double square = squaredRadius();
        while (stationStart <= p.PosX && p.PosX < stationEnd && beyond(square)) {
            ++p.NbEssaisRecherche;
            move();
            square = squaredRadius();
            if (p.NbEssaisRecherche > p.LimiteEssaisRecherche) break;
        }
        radius = std::sqrt(square);
        if (TestArretRecherche(p)) break;
    }
    if (normalRun && !TestArretRecherche(p))
        runHost().markPosition(static_cast<float>(p.PosX), static_cast<float>(p.PosY));
}

void InitTrajectoire(EtatParticuleRecord& p, const GeometrieInjectionRecord& injection, double Tinitiale,
                     OptionsTirRecord& options, const jet::ChampResultats& r, bool normalRun) {
    p.RayonParticule = p.DiametreParticule / 2.0;
    p.PosX = injection.XInjecteur;
    p.PosY = injection.YInjecteur;
    p.PosZ = 0.0;
    p.TempsVol = 0.0;
    p.EnthalpieParticule = 0.0;
    p.EnergieVaporisation = 0.0;
    p.FractionFondue = 0.0;
    options.OptionNusselt = true;
    p.PasTemps = kStartTimeStep;
    p.StepMayGrow = false;
    p.TempParticule = Tinitiale;
    LocalisePartDansGrille(p, r, normalRun);
}

} // namespace particles
