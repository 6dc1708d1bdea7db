#include "particles/Locate.h"

#include "particles/RunHost.h"

#include <cmath>

namespace particles {

namespace {

// The cell of (PosX, rayon) in one pass over the cube, IndiceJ and IndiceK set when found.
bool findCell(EtatParticuleRecord& p, const jet::ChampResultats& r, double rayon) {
    const auto& cube = r.CubeResultats;
    for (int j = 1; j <= r.NbStations() - 1; ++j) {
        if (!(cube(1, j, 1) <= p.PosX && p.PosX < cube(1, j + 1, 1))) continue;
        p.IndiceJ = static_cast<std::int16_t>(j);
        const double rayonSection = std::abs(cube(2, j, 1));
        for (int k = 1; k <= r.NbPointsProfil() - 1; ++k) {
            const double y0 = cube(2, j, k), y1 = cube(2, j, k + 1);
            // The upper point is outside: the interval between the axis' two points (the cube holds
            // the axis twice) has no height and never holds the particle, which would fail its
            // first step there.
            if (!(y0 <= rayon && rayon < y1)) continue;
            if (rayon <= 0.0 || rayon <= rayonSection) {
                p.IndiceK = static_cast<std::int16_t>(k);
                return true;
            }
        }
    }
    return false;
}

} // namespace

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
    for (;;) {
        ++p.NbEssaisRecherche;
        p.ArretParticule = !findCell(p, r, rayon);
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
    p.TempParticule = Tinitiale;
    LocalisePartDansGrille(p, r, tirNormal);
}

} // namespace particles
