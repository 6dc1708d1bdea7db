/*
 * Builds two kinds of coating map on a square grid of nodes numbered from 1. Both are stored in
 * the record's Carte and NbParMaille tables, with CarteMin and CarteMax as the range of the mapped
 * values. TraceMapping spreads each particle's volume over the nodes its enlarged splat covers,
 * giving a thickness map of horizontal against radial position. VraiMore puts at each node the
 * weighted mean of VariableCarte over the filtered particles near it, taking particles from the
 * smallest diameter up until one node's list is full. Both call bornesCarte before grille, because
 * the grid's steps come from the bounds.
 */
#include "coating/Cartes.h"

#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace coating {

namespace {

constexpr double kFacteurEtalement = 15.0;
constexpr double kPi = 3.14159265358979323846;

// The bounds of a map from the extremes of its two columns; false when either range is 0.
bool bornesCarte(RelireDepotRecord& e) {
    // Overwritten on every call, so TraceMapping always spreads splats by 15, whatever the record
    // held.
    e.FacteurEtalement = kFacteurEtalement;
    e.CarteXMin = e.MiniColonne[static_cast<std::size_t>(e.VariableCarteX)];
    e.CarteXMax = e.MaxiColonne[static_cast<std::size_t>(e.VariableCarteX)];
    e.CarteYMin = e.MiniColonne[static_cast<std::size_t>(e.VariableCarteY)];
    e.CarteYMax = e.MaxiColonne[static_cast<std::size_t>(e.VariableCarteY)];
    e.CarteEtendueX = e.CarteXMax - e.CarteXMin;
    e.CarteEtendueY = e.CarteYMax - e.CarteYMin;
    // Reset here so that a map with no extent, or with no node mapped, leaves CarteMax - CarteMin
    // at 0, which carteAffichable reads as nothing to show.
    e.CarteMin = 0.0;
    e.CarteMax = 0.0;
    return e.CarteEtendueX != 0.0 && e.CarteEtendueY != 0.0;
}

// Each step divides the range into noeuds - 1 intervals, so node 1 lies on the lower bound and the
// last node on the upper one: 101 nodes over 11 mm give steps of 0.11 mm.
void grille(RelireDepotRecord& e, int noeuds) {
    e.CarteNx = e.CarteNy = static_cast<std::int16_t>(noeuds);
    e.CartePasX = e.CarteEtendueX / (noeuds - 1);
    e.CartePasY = e.CarteEtendueY / (noeuds - 1);
    e.Carte.redim(noeuds, noeuds);
    e.NbParMaille.redim(noeuds, noeuds);
}

// The node of a value along an axis, on the scale of the node count rather than the intervals.
int noeud(double v, double mini, int noeuds, double etendue) {
    // With 101 nodes the lower bound gives 1, the middle 51.5 before ui::CLng makes it whole, and
    // the upper bound 102, past the last node; callers clamp or skip indices outside 1..noeuds.
    return ui::CLng((v - mini) * noeuds / etendue + 1);
}

} // namespace

Cartographie TraceMapping(RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    e.VariableCarteX = 17;
    e.VariableCarteY = 7;
    e.CarteAnisotrope = false;
    const bool etendue = bornesCarte(e);
    // A margin of a twentieth of each range on both sides, so that the extreme particles fall
    // inside the grid: a range of 10 becomes 11.
    e.CarteXMin -= e.CarteEtendueX / 20;
    e.CarteXMax += e.CarteEtendueX / 20;
    e.CarteYMin -= e.CarteEtendueY / 20;
    e.CarteYMax += e.CarteEtendueY / 20;
    // Tested only after the margins, so a map without extent still leaves widened bounds in the
    // record.
    if (!etendue) return Cartographie::SansEtendue;
    e.CarteEtendueX = e.CarteXMax - e.CarteXMin;
    e.CarteEtendueY = e.CarteYMax - e.CarteYMin;
    grille(e, 101);
    const int nx = e.CarteNx, ny = e.CarteNy;
    const double aireMaille = e.CartePasX * e.CartePasY;

    std::vector<std::pair<int, int>> couverts;
    for (int p = 1; p <= releve.NbDansJet; ++p) {
        const int r = releve.IndexTrie(p, 7);
        const double x = releve.DonneesDepot(r, 17), y = releve.DonneesDepot(r, 7);
        const int ix = noeud(x, e.CarteXMin, nx, e.CarteEtendueX);
        const int iy = noeud(y, e.CarteYMin, ny, e.CarteEtendueY);
        const double diametre = releve.DonneesDepot(r, 1); // µm
        // The splat radius is the diameter times column 21, halved and turned from µm into mm; a
        // zero radius adds nothing to the map.
        double rs = diametre * releve.DonneesDepot(r, 21) / 2 / 1000;
        if (rs == 0) continue;
        rs *= e.FacteurEtalement;
        // The particle's own volume, mm³, shared evenly by the nodes its splat covers, so that the
        // map's volume is the coating's whatever the splats' overlaps.
        const double volume = kPi / 6 * std::pow(diametre / 1000, 3);
        // Half-widths beyond the grid would only visit nodes that are not there.
        const int hx = std::min<int>(ui::CInt(rs / e.CartePasX), nx);
        const int hy = std::min<int>(ui::CInt(rs / e.CartePasY), ny);
        couverts.clear();
        // Only nodes inside both the grid and the box of half-widths hx, hy are tested; a node
        // counts when it lies strictly closer than rs to the particle.
        for (int i = std::max(1, ix - hx); i <= std::min(ix + hx, nx); ++i)
            for (int j = std::max(1, iy - hy); j <= std::min(iy + hy, ny); ++j) {
                const double dX = (i - 1) * e.CartePasX + e.CarteXMin - x;
                const double dY = (j - 1) * e.CartePasY + e.CarteYMin - y;
                if (std::sqrt(dX * dX + dY * dY) < rs) couverts.emplace_back(i, j);
            }
        // A splat smaller than a cell covers no node, so its volume goes to the particle's own
        // node, clamped into the grid, and no volume is lost.
        if (couverts.empty()) couverts.emplace_back(std::clamp(ix, 1, nx), std::clamp(iy, 1, ny));
        // Every covered node gets the same height, so the heights times the cell area add up to
        // the volume: 4 nodes, 0.01 mm² cells and 0.002 mm³ give 0.05 mm per node.
        const double hauteur = volume / (static_cast<double>(couverts.size()) * aireMaille);
        for (const auto& [i, j] : couverts) {
            e.Carte(i, j) += hauteur;
            // NbParMaille marks a covered node with 1 rather than counting splats; the range scan
            // below reads that mark.
            e.NbParMaille(i, j) = 1;
        }
    }

    // The range covers marked nodes only, so uncovered nodes do not pull CarteMin down to their
    // value.
    bool premier = true;
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i) {
            if (e.NbParMaille(i, j) != 1) continue;
            const double v = e.Carte(i, j);
            if (premier || v < e.CarteMin) e.CarteMin = v;
            if (premier || v > e.CarteMax) e.CarteMax = v;
            premier = false;
        }
    return Cartographie::Construite;
}

// A row passes only when every filter keeps it. A normal filter keeps values in [FiltreBas,
// FiltreBas + FiltreLargeur], bounds included; an inverted one keeps the values outside. With no
// filters, every row passes.
bool passeFiltres(int row, const RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    for (int f = 1; f <= e.NbFiltres; ++f) {
        const auto k = static_cast<std::size_t>(f);
        const double v = releve.DonneesDepot(row, e.FiltreVariable[k]);
        const bool dehors = v < e.FiltreBas[k] || e.FiltreBas[k] + e.FiltreLargeur[k] < v;
        if (dehors != e.FiltreInverse[k]) return false;
    }
    return true;
}

ResultatVraiMore VraiMore(RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    ResultatVraiMore resultat;
    // Without extent on either axis, the result goes back as constructed and no grid is built.
    if (!bornesCarte(e)) return resultat;
    grille(e, 81);
    const int nx = e.CarteNx, ny = e.CarteNy;
    const int N = releve.NbDansJet;
    // A list holds at least one particle, however few the coating has.
    e.NbMaxParMaille = std::max<std::int16_t>(1, ui::CInt(N / 6.0));
    // With mass weighting, a particle weighs the cube of its diameter; otherwise each particle
    // weighs 1.
    const auto poids = [&](int r) {
        const double d = releve.DonneesDepot(r, 1);
        return e.PonderationMasse ? d * d * d : 1.0;
    };

    // Per node, the sort positions (in diameter) of the particles listed there and their weights' sum.
    const auto noeuds = static_cast<std::size_t>((nx + 1) * (ny + 1));
    std::vector<std::vector<std::int16_t>> listes(noeuds);
    std::vector<double> sommePoids(noeuds, 0.0);
    // Nodes are indexed i * (ny + 1) + j with i and j from 1, so row 0 and column 0 of the flat
    // tables stay unused.
    const auto case_ = [&](int i, int j) { return static_cast<std::size_t>(i * (ny + 1) + j); };

    bool plein = false;
    // Particles are taken by increasing diameter, so when the scan stops early the smallest ones
    // are the ones mapped; lists hold sort positions, turned back into rows below.
    for (int p = 1; p <= N && !plein; ++p) {
        const int r = releve.IndexTrie(p, 1);
        if (!passeFiltres(r, e, releve)) continue;
        const double x = releve.DonneesDepot(r, e.VariableCarteX);
        const double y = releve.DonneesDepot(r, e.VariableCarteY);
        const double w = poids(r);
        const int ix = noeud(x, e.CarteXMin, nx, e.CarteEtendueX);
        const int iy = noeud(y, e.CarteYMin, ny, e.CarteEtendueY);
        // A stencil of 21 nodes: columns of 3, 5, 5, 5, 3 around the particle's node.
        for (int dx = -2; dx <= 2 && !plein; ++dx) {
            const int i = ix + dx;
            if (i > nx) break;
            const int h = (dx == -2 || dx == 2) ? 1 : 2;
            for (int dy = -h; dy <= h; ++dy) {
                const int j = iy + dy;
                // Nodes before the grid are skipped; a node past the last row ends the column,
                // since dy only grows.
                if (i < 1 || j < 1) continue;
                if (j > ny) break;
                listes[case_(i, j)].push_back(static_cast<std::int16_t>(p));
                sommePoids[case_(i, j)] += w;
                e.NbParMaille(i, j) = static_cast<std::int16_t>(e.NbParMaille(i, j) + 1);
                // The first node to reach the cap stops the whole scan, midway through this
                // particle's stencil; prises keeps the sort position reached, for messagePrises.
                if (e.NbParMaille(i, j) == e.NbMaxParMaille) {
                    resultat.prises = p;
                    plein = true;
                    break;
                }
            }
        }
    }

    bool premier = true;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j) {
            const std::vector<std::int16_t>& liste = listes[case_(i, j)];
            if (liste.empty()) continue;
            const double W = sommePoids[case_(i, j)];
            double somme = 0.0;
            for (std::int16_t q : liste) {
                const int s = releve.IndexTrie(q, 1);
                const double v = releve.DonneesDepot(s, e.VariableCarte);
                // Both branches give the weighted mean. With mass weighting, each value is scaled
                // by its weight over W as it is summed; otherwise W is the list's length and
                // divides the plain sum. Diameters 1 and 2 with values 10 and 20 weigh 1 and 8,
                // giving (10 + 160) / 9, about 18.9.
                somme += e.PonderationMasse ? v * poids(s) / W : v;
            }
            const double moyenne = e.PonderationMasse ? somme : somme / W;
            e.Carte(i, j) = moyenne;
            if (premier || moyenne < e.CarteMin) e.CarteMin = moyenne;
            if (premier || moyenne > e.CarteMax) e.CarteMax = moyenne;
            premier = false;
        }
    resultat.carte = Cartographie::Construite;
    return resultat;
}

std::string messagePrises(int prises, int N) {
    return "Only " + std::to_string(prises) + " particles / " + std::to_string(N) + " taken";
}

bool carteAffichable(const RelireDepotRecord& e) {
    // False when all mapped values are equal, or when nothing was mapped, since bornesCarte leaves
    // both bounds at 0.
    return e.CarteMax - e.CarteMin != 0;
}

} // namespace coating
