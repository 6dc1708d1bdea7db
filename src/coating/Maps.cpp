#include "coating/Maps.h"

#include "coating/Statistics.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace coating {

namespace {

constexpr double kFacteurEtalement = 15.0;

// The bounds of a map from the extremes of its two columns; false when either range is 0.
bool mapBounds(RelireDepotRecord& e) {
    e.FacteurEtalement = kFacteurEtalement;
    e.CarteXMin = e.MiniColonne[static_cast<std::size_t>(e.VariableCarteX)];
    e.CarteXMax = e.MaxiColonne[static_cast<std::size_t>(e.VariableCarteX)];
    e.CarteYMin = e.MiniColonne[static_cast<std::size_t>(e.VariableCarteY)];
    e.CarteYMax = e.MaxiColonne[static_cast<std::size_t>(e.VariableCarteY)];
    e.CarteEtendueX = e.CarteXMax - e.CarteXMin;
    e.CarteEtendueY = e.CarteYMax - e.CarteYMin;
    e.CarteMin = 0.0;
    e.CarteMax = 0.0;
    return e.CarteEtendueX != 0.0 && e.CarteEtendueY != 0.0;
}

// Bounds that the map window cannot place: it frames the map in 1.5 times its extents, widened by
// the ratio of the smaller to the larger unless the map fills the window, and draws in single
// precision, so the frame's edges and extents must be finite, and the extents above 0, as floats.
bool outOfReach(const RelireDepotRecord& e) {
    const double ex = e.CarteEtendueX, ey = e.CarteEtendueY;
    const double ratio = e.CarteAnisotrope ? 1.0 : std::min(ex, ey) / std::max(ex, ey);
    const double bounds[] = {ex,
                             ey,
                             ex * 1.5 / ratio,
                             ey * 1.5,
                             e.CarteXMin - ex / 10,
                             e.CarteXMin + ex * 1.5,
                             e.CarteYMin - ey / 10,
                             e.CarteYMin + ey * 1.5};
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    for (double v : bounds)
        if (!(std::abs(v) <= kFloatMax)) return true;
    return !(static_cast<float>(ex) > 0.0f && static_cast<float>(ey) > 0.0f && ratio > 0.0);
}

// A map refused as beyond the window's reach: the bounds back at the columns' extremes, no extent,
// spacing or extremes, so that no figure of it is infinite.
void outOfReachWithoutMap(RelireDepotRecord& e) {
    mapBounds(e);
    e.CarteEtendueX = e.CarteEtendueY = 0.0;
    e.CartePasX = e.CartePasY = 0.0;
}

void sizeGrid(RelireDepotRecord& e, int nodes) {
    e.CarteNx = e.CarteNy = static_cast<std::int16_t>(nodes);
    e.CartePasX = e.CarteEtendueX / (nodes - 1);
    e.CartePasY = e.CarteEtendueY / (nodes - 1);
    e.Carte.redim(nodes, nodes);
    e.NbParMaille.redim(nodes, nodes);
}

// The node of a value along an axis, on the scale of the node count rather than the intervals.
int nodeOf(double v, double low, int nodes, double extent) {
    const double product = (v - low) * nodes;
    // Near the largest Double the product overflows where the share of the extent does not.
    return ui::CLng((std::isfinite(product) ? product / extent : (v - low) / extent * nodes) + 1);
}

} // namespace

Cartographie TraceMapping(RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    e.VariableCarteX = 17;
    e.VariableCarteY = 7;
    e.CarteAnisotrope = false;
    const bool extent = mapBounds(e);
    e.CarteXMin -= e.CarteEtendueX / 20;
    e.CarteXMax += e.CarteEtendueX / 20;
    e.CarteYMin -= e.CarteEtendueY / 20;
    e.CarteYMax += e.CarteEtendueY / 20;
    if (!extent) return Cartographie::NoExtent;
    e.CarteEtendueX = e.CarteXMax - e.CarteXMin;
    e.CarteEtendueY = e.CarteYMax - e.CarteYMin;
    if (outOfReach(e)) {
        outOfReachWithoutMap(e);
        return Cartographie::OutOfReach;
    }
    sizeGrid(e, 101);
    const int nx = e.CarteNx, ny = e.CarteNy;

    // The particles' volumes, mm³, spread over their splats as heights, mm; or, where a volume or
    // a height is beyond a Double (a diameter, or a node's area, out of all proportion), the same
    // map in units of the largest particle's volume per node: the map window shows heights
    // relative to the highest node, which are the same in either unit.
    double maxDiameter = 0.0; // µm
    for (int r = 1; r <= releve.NbDansJet; ++r)
        maxDiameter = std::max(maxDiameter, std::abs(releve.DonneesDepot(r, 1)));
    const auto spread = [&](bool relative) {
        e.Carte.redim(nx, ny);
        e.NbParMaille.redim(nx, ny);
        bool allFinite = true;
        std::vector<std::pair<int, int>> covered;
        for (int p = 1; p <= releve.NbDansJet; ++p) {
            const int r = releve.IndexTrie(p, 7);
            const double x = releve.DonneesDepot(r, 17), y = releve.DonneesDepot(r, 7);
            const int ix = nodeOf(x, e.CarteXMin, nx, e.CarteEtendueX);
            const int iy = nodeOf(y, e.CarteYMin, ny, e.CarteEtendueY);
            const double diameter = releve.DonneesDepot(r, 1); // µm
            double rs = diameter * releve.DonneesDepot(r, 21) / 2 / 1000;
            if (rs == 0) continue;
            rs *= e.FacteurEtalement;
            // The particle's own volume shared evenly by the nodes its splat covers, so that the
            // map's volume is the coating's whatever the splats' overlaps.
            const double volume = relative ? ui::kPi / 6 * std::pow(diameter / maxDiameter, 3)
                                           : ui::kPi / 6 * std::pow(diameter / 1000, 3);
            // Half-widths beyond the grid would only visit nodes that are not there.
            const auto halfWidth = [](double d, int nodes) {
                return d >= nodes ? nodes : static_cast<int>(ui::CInt(d));
            };
            const int hx = halfWidth(rs / e.CartePasX, nx);
            const int hy = halfWidth(rs / e.CartePasY, ny);
            covered.clear();
            for (int i = std::max(1, ix - hx); i <= std::min(ix + hx, nx); ++i)
                for (int j = std::max(1, iy - hy); j <= std::min(iy + hy, ny); ++j) {
                    const double dX = (i - 1) * e.CartePasX + e.CarteXMin - x;
                    const double dY = (j - 1) * e.CartePasY + e.CarteYMin - y;
                    if (std::hypot(dX, dY) < rs) covered.emplace_back(i, j);
                }
            if (covered.empty()) covered.emplace_back(std::clamp(ix, 1, nx), std::clamp(iy, 1, ny));
            const double perNode = volume / static_cast<double>(covered.size());
            const double height = relative ? perNode : perNode / (e.CartePasX * e.CartePasY);
            if (!std::isfinite(height) || (height == 0 && diameter != 0)) allFinite = false;
            for (const auto& [i, j] : covered) {
                e.Carte(i, j) += height;
                e.NbParMaille(i, j) = 1;
            }
        }

        bool first = true;
        for (int j = 1; j <= ny; ++j)
            for (int i = 1; i <= nx; ++i) {
                if (e.NbParMaille(i, j) != 1) continue;
                const double v = e.Carte(i, j);
                if (first || v < e.CarteMin) e.CarteMin = v;
                if (first || v > e.CarteMax) e.CarteMax = v;
                first = false;
            }
        return allFinite && std::isfinite(e.CarteMin) && std::isfinite(e.CarteMax);
    };
    if (!spread(false)) spread(true);
    return Cartographie::Built;
}

bool passesFilters(int row, const RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    for (int f = 1; f <= e.NbFiltres; ++f) {
        const auto k = static_cast<std::size_t>(f);
        const double v = releve.DonneesDepot(row, e.FiltreVariable[k]);
        const bool outside = v < e.FiltreBas[k] || e.FiltreBas[k] + e.FiltreLargeur[k] < v;
        if (outside != e.FiltreInverse[k]) return false;
    }
    return true;
}

VraiMoreResult VraiMore(RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    VraiMoreResult outcome;
    if (!mapBounds(e)) return outcome;
    if (outOfReach(e)) {
        outOfReachWithoutMap(e);
        outcome.map = Cartographie::OutOfReach;
        return outcome;
    }
    sizeGrid(e, 81);
    const int nx = e.CarteNx, ny = e.CarteNy;
    const int N = releve.NbDansJet;
    // A list holds at least one particle, however few the coating has.
    e.NbMaxParMaille = std::max<std::int16_t>(1, ui::CInt(N / 6.0));

    // Per node, the sort positions (in diameter) of the particles listed there.
    const auto nodes = static_cast<std::size_t>((nx + 1) * (ny + 1));
    std::vector<std::vector<std::int16_t>> lists(nodes);
    const auto case_ = [&](int i, int j) { return static_cast<std::size_t>(i * (ny + 1) + j); };

    bool full = false;
    for (int p = 1; p <= N && !full; ++p) {
        const int r = releve.IndexTrie(p, 1);
        if (!passesFilters(r, e, releve)) continue;
        const double x = releve.DonneesDepot(r, e.VariableCarteX);
        const double y = releve.DonneesDepot(r, e.VariableCarteY);
        const int ix = nodeOf(x, e.CarteXMin, nx, e.CarteEtendueX);
        const int iy = nodeOf(y, e.CarteYMin, ny, e.CarteEtendueY);
        // A stencil of 21 nodes: columns of 3, 5, 5, 5, 3 around the particle's node.
        for (int dx = -2; dx <= 2 && !full; ++dx) {
            const int i = ix + dx;
            if (i > nx) break;
            const int h = (dx == -2 || dx == 2) ? 1 : 2;
            for (int dy = -h; dy <= h; ++dy) {
                const int j = iy + dy;
                if (i < 1 || j < 1) continue;
                if (j > ny) break;
                lists[case_(i, j)].push_back(static_cast<std::int16_t>(p));
                e.NbParMaille(i, j) = static_cast<std::int16_t>(e.NbParMaille(i, j) + 1);
                if (e.NbParMaille(i, j) == e.NbMaxParMaille) {
                    outcome.taken = p;
                    full = true;
                    break;
                }
            }
        }
    }

    bool first = true;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j) {
            const std::vector<std::int16_t>& members = lists[case_(i, j)];
            if (members.empty()) continue;
            const auto n = static_cast<int>(members.size());
            const auto rowOf = [&](int k) {
                return releve.IndexTrie(members[static_cast<std::size_t>(k)], 1);
            };
            const auto valueOf = [&](int k) { return releve.DonneesDepot(rowOf(k), e.VariableCarte); };
            // The weights, the diameters cubed, in units of the node's largest diameter cubed: the
            // same shares, and no cube or sum of them beyond a Double. Particles without a diameter
            // weigh nothing, and a node of only such particles takes their plain mean.
            double dMax = 0.0;
            for (int k = 0; k < n; ++k)
                dMax = std::max(dMax, std::abs(releve.DonneesDepot(rowOf(k), 1)));
            double mean = 0.0;
            if (e.PonderationMasse && dMax > 0) {
                const auto weight = [&](int k) {
                    return std::pow(std::abs(releve.DonneesDepot(rowOf(k), 1)) / dMax, 3);
                };
                double W = 0.0;
                for (int k = 0; k < n; ++k)
                    W += weight(k);
                mean = finiteWeightedMean(n, valueOf, [&](int k) { return weight(k) / W; });
            } else {
                mean = finiteMean(n, valueOf);
            }
            e.Carte(i, j) = mean;
            if (first || mean < e.CarteMin) e.CarteMin = mean;
            if (first || mean > e.CarteMax) e.CarteMax = mean;
            first = false;
        }
    outcome.map = Cartographie::Built;
    return outcome;
}

std::string takenMessage(int taken, int N) {
    return "Only " + std::to_string(taken) + " particles / " + std::to_string(N) + " taken";
}

std::string whyNoHeightMap(const RelireDepotRecord& e, const ReleveDepotRecord& releve) {
    const int N = releve.NbDansJet;
    const std::string recorded = "the " + std::to_string(N) + " recorded particles";
    if (N <= 1)
        return N == 1
                   ? "The coating holds a single recorded particle: a map needs impacts spread over an area."
                   : "The coating holds no recorded particle.";
    for (const auto& [column, position] : {std::pair{17, "horizontal"}, std::pair{7, "radial"}})
        if (e.MiniColonne[static_cast<std::size_t>(column)] ==
            e.MaxiColonne[static_cast<std::size_t>(column)])
            return "All " + recorded + " hit the substrate at one " + position +
                   " position: their impacts span no area to map.";
    int melted = 0, splats = 0;
    for (int r = 1; r <= N; ++r) {
        if (releve.DonneesDepot(r, 14) > 0) ++melted;
        if (releve.DonneesDepot(r, 1) * releve.DonneesDepot(r, 21) != 0) ++splats;
    }
    if (splats == 0 && melted == 0)
        return "None of " + recorded +
               " is molten at impact: only a molten particle spreads into a splat, so there is no "
               "deposited height to map.";
    if (splats == 0)
        return "None of " + recorded + " spreads into a splat (" + std::to_string(melted) +
               " are molten, but their splashing ratios are 0): there is no deposited height to map.";
    return "The splats of the " + std::to_string(splats) + " particles that spread (of " + recorded +
           ") do not overlap: every point they cover has the same height, and a map of one height "
           "shows nothing.";
}

bool mapDrawable(const RelireDepotRecord& e) {
    return e.CarteMax - e.CarteMin != 0;
}

} // namespace coating
