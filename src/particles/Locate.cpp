#include "particles/Locate.h"

#include "particles/RunHost.h"

#include <cmath>

namespace particles {

namespace {

// The interval [v(i), v(i + 1)) of indexes first..last that holds x, or 0. The values never
// decrease with the index (stations advance along the jet, points run outwards across it), so the
// bisection finds the interval that a scan from the first index would find: the one below the first
// value above x. An interval of no length never holds x: the cube holds the axis twice, and a
// particle placed between its two points would fail its first step.
template <class Value> int intervalHolding(int first, int last, double x, Value v) {
    int debut = first;
    int compte = last - first + 1;
    while (compte > 0) {
        const int moitie = compte / 2;
        if (!(x < v(debut + moitie))) {
            debut += moitie + 1;
            compte -= moitie + 1;
        } else {
            compte = moitie;
        }
    }
    return debut > first && debut <= last ? debut - 1 : 0;
}

// True when i names an interval [v(i), v(i + 1)) of first..last that holds x: the bisection of
// intervalHolding would then answer i, since the values never decrease.
template <class Value> bool holds(int first, int last, int i, double x, Value v) {
    return i >= first && i < last && v(i) <= x && x < v(i + 1);
}

// The cell of (PosX, rayon), IndiceJ and IndiceK set when found; a station that holds PosX sets
// IndiceJ even when its section does not hold the particle. The station and the point found last
// are tried first: a particle brought in from outside the jet moves a few micrometres per try, and
// stays within one station for hundreds of tries. Otherwise each try bisects, so that a particle
// brought in from far outside the grid costs little per try.
bool findCell(EtatParticuleRecord& p, const jet::ChampResultats& r, double rayon) {
    const auto& cube = r.CubeResultats;
    const auto station = [&cube](int i) { return cube(jet::kFunctionX, i, 1); };
    const int S = r.NbStations();
    const int j = holds(1, S, p.IndiceJ, p.PosX, station) ? p.IndiceJ : intervalHolding(1, S, p.PosX, station);
    if (j == 0) return false;
    p.IndiceJ = static_cast<std::int16_t>(j);
    // The section's outer radius bounds the searched grid; looked at first, since a particle brought
    // in from outside the jet tries thousands of positions beyond it.
    if (!(rayon <= 0.0 || rayon <= std::abs(cube(jet::kFunctionY, j, 1)))) return false;
    const auto point = [&cube, j](int i) { return cube(jet::kFunctionY, j, i); };
    const int P = r.NbPointsProfil();
    const int k = holds(1, P, p.IndiceK, rayon, point) ? p.IndiceK : intervalHolding(1, P, rayon, point);
    if (k == 0) return false;
    p.IndiceK = static_cast<std::int16_t>(k);
    return true;
}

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

void LocalisePartDansGrille(EtatParticuleRecord& p, const jet::ChampResultats& r, bool tirNormal) {
    double rayon = std::sqrt(p.PosY * p.PosY + p.PosZ * p.PosZ);
    p.NbEssaisRecherche = 0;
    // The station of the last failed try and its bounds: while the particle stays at it beyond its
    // outer radius, as one brought in from outside the jet does for hundreds of tries, findCell
    // would fail again at that station, and the bounds alone tell so.
    const auto& cube = r.CubeResultats;
    bool dehors = false;
    double debutStation = 0.0, finStation = 0.0, bordStation = 0.0;
    for (;;) {
        ++p.NbEssaisRecherche;
        if (dehors && debutStation <= p.PosX && p.PosX < finStation && rayon > 0.0 && rayon > bordStation) {
            p.ArretParticule = true;
        } else {
            p.ArretParticule = !findCell(p, r, rayon);
            const int j = p.IndiceJ;
            dehors = p.ArretParticule && j >= 1 && j < r.NbStations();
            if (dehors) {
                debutStation = cube(jet::kFunctionX, j, 1);
                finStation = cube(jet::kFunctionX, j + 1, 1);
                bordStation = std::abs(cube(jet::kFunctionY, j, 1));
            }
        }
        if (p.ArretParticule) {
            p.PosX += p.VitesseX * p.PasTemps;
            p.PosY += p.VitesseY * p.PasTemps;
            p.PosZ += p.VitesseZ * p.PasTemps;
            rayon = std::sqrt(p.PosY * p.PosY + p.PosZ * p.PosZ);
        }
        // Tested after every try, a found one too: the try past the limit fails even when it finds.
        if (TestArretRecherche(p) || !p.ArretParticule) break;
    }
    if (tirNormal && !TestArretRecherche(p))
        runHost().markPosition(static_cast<float>(p.PosX), static_cast<float>(p.PosY));
}

void InitTrajectoire(EtatParticuleRecord& p, const GeometrieInjectionRecord& injection, double Tinitiale,
                     OptionsTirRecord& options, const jet::ChampResultats& r, bool tirNormal) {
    p.RayonParticule = p.DiametreParticule / 2.0;
    p.PosX = injection.XInjecteur;
    p.PosY = injection.YInjecteur;
    p.PosZ = 0.0;
    p.TempsVol = 0.0;
    p.EnthalpieParticule = 0.0;
    p.EnergieVaporisation = 0.0;
    p.FractionFondue = 0.0;
    options.OptionNusselt = true;
    p.PasTemps = kPasTempsDepart;
    p.StepMayGrow = false;
    p.TempParticule = Tinitiale;
    LocalisePartDansGrille(p, r, tirNormal);
}

} // namespace particles
