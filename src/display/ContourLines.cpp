/*
 * Turns one contour set into drawable line pieces. contourLevels lists the levels given by the
 * set's law. contourPieces walks the grid cell by cell between neighbouring stations and points,
 * uses LevelBands to skip cells no level can cross, interpolates each crossed edge linearly and
 * hands each piece to a callback. contourLevels reads the law at the copies' IsoTracee, so the
 * copies and the levels describe the same set; labelPoint and couleur then place labels and pick
 * the pen.
 */
#include "display/ContourLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace display {

namespace {

// Element s of v, or `otherwise` (zero for numbers) when s is negative or past the end, so an
// unknown set number yields zero copies instead of an out-of-range read.
template <class T> T entry(const std::vector<T>& v, int s, T otherwise = T()) {
    return s >= 0 && static_cast<std::size_t>(s) < v.size() ? v[static_cast<std::size_t>(s)] : otherwise;
}

bool between(double v, double a, double b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

// One node of a cell: its position and the function's value there.
struct Node {
    double x, y, v;
};

// The edge from p to q is crossed when the level lies strictly between their values.
bool crossed(const Node& p, const Node& q, double L) {
    return std::min(p.v, q.v) < L && L < std::max(p.v, q.v);
}

// Linear interpolation: for p.v 1, q.v 3 and L 2, t is 0.5 and the point is the edge's midpoint.
// It is only called on crossed edges, whose values differ strictly, so the divisor is never zero.
PlotPoint crossing(const Node& p, const Node& q, double L) {
    const double t = (L - p.v) / (q.v - p.v);
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

} // namespace

TraceIsoRecord traceIsoCopies(int s, const ContourSetsRecord& sets) {
    TraceIsoRecord t;
    t.IsoTracee = static_cast<std::int16_t>(s);
    t.FonctionTracee = entry(sets.FonctionIso, s);
    t.NiveauDebutTrace = entry(sets.NiveauDebut, s);
    t.NiveauFinTrace = entry(sets.NiveauFin, s);
    t.NiveauPasTrace = entry(sets.NiveauPas, s);
    return t;
}

std::vector<double> contourLevels(const TraceIsoRecord& trace, const ContourSetsRecord& sets) {
    std::vector<double> levels;
    const int s = trace.IsoTracee;
    const double last = trace.NiveauFinTrace, step = trace.NiveauPasTrace;
    switch (entry(sets.LoiNiveaux, s)) {
    case kArithmeticLevels:
        if (step == 0) break;
        // The test's direction follows the step's sign: start 0, end 1, step 0.25 gives 0, 0.25,
        // 0.5, 0.75, 1; start 1, end 0, step -0.5 gives 1, 0.5, 0.
        for (double L = trace.NiveauDebutTrace;
             (step > 0 ? L <= last : L >= last) && levels.size() < kMaxArithmeticLevels; L += step)
            levels.push_back(L);
        break;
    case kGeometricLevels:
        // There is no direction test here: a progression that never exceeds the end, such as a
        // ratio of 1, is stopped only by the cap.
        for (double L = trace.NiveauDebutTrace; L <= last && levels.size() < kMaxGeometricLevels; L *= step)
            levels.push_back(L);
        break;
    case kExplicitLevels: {
        // The count is clamped to 0..25 and entry 0 is never read; levels are taken from slot 1
        // up, in stored order.
        const int n = std::clamp<int>(entry(sets.NbValeursIso, s), 0, kMaxIsoValues);
        if (s >= 1 && static_cast<std::size_t>(s) < sets.ValeursIso.size())
            for (int k = 1; k <= n; ++k)
                levels.push_back(sets.ValeursIso[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)]);
        break;
    }
    default:
        break;
    }
    std::erase_if(levels, [](double L) { return std::isnan(L); });
    return levels;
}

namespace {

// For each node of a station, how many of the sorted levels lie below its value (below) and how
// many at or below it (upTo). A cell holds a level between its extremes exactly when the largest
// upTo of its nodes exceeds the smallest below. The count is carried from node to node, which
// lie close in value, so that each usually costs a comparison or two.
struct LevelBands {
    std::vector<int> below, upTo;

    // v, below and upTo are indexed 1..points, with slot 0 unused. For sorted levels {1, 2, 3}, a
    // node value of 2 gives below 1 and upTo 2, and 2.5 gives 2 and 2.
    void measure(const std::vector<double>& sorted, const double* v, int points) {
        below.resize(static_cast<std::size_t>(points) + 1);
        upTo.resize(static_cast<std::size_t>(points) + 1);
        const int n = static_cast<int>(sorted.size());
        int a = 0;
        for (int j = 1; j <= points; ++j) {
            const auto k = static_cast<std::size_t>(j);
            // Below 0 and upTo n make every cell touching this node pass the band test, so such a
            // cell is examined level by level.
            if (std::isnan(v[j])) { // no band: the cell step decides
                below[k] = 0;
                upTo[k] = n;
                continue;
            }
            // `a` starts from the previous node's count and moves down, then up, until exactly the
            // levels under v[j] lie before it.
            while (a > 0 && sorted[static_cast<std::size_t>(a - 1)] >= v[j])
                --a;
            while (a < n && sorted[static_cast<std::size_t>(a)] < v[j])
                ++a;
            int b = a;
            while (b < n && sorted[static_cast<std::size_t>(b)] <= v[j])
                ++b;
            below[k] = a;
            upTo[k] = b;
        }
    }
};

} // namespace

void contourPieces(const ContourField& f, const std::vector<double>& levels,
                   const std::function<void(const ContourPiece&)>& draw) {
    if (levels.empty() || f.nbStations < 2) return;
    // The band counts need ascending levels; the drawing loop below still runs through `levels` in
    // the caller's order.
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const auto inside = [&f](const PlotPoint& p) {
        return f.xMin <= p.x && p.x <= f.xMax && f.yMin <= p.y && p.y <= f.yMax;
    };
    const auto piece = [&](const PlotPoint& p1, const PlotPoint& p2, double L, bool labelled) {
        if (inside(p1) && inside(p2)) draw({p1.x, p1.y, p2.x, p2.y, L, labelled});
    };
    // Each station is measured once: `next` becomes `here` for the following row of cells.
    LevelBands here, next;
    next.measure(sorted, f.cube.address(f.contoured, 1, 0), f.nbPointsProfil);
    for (int i = 1; i < f.nbStations; ++i) {
        std::swap(here, next);
        const double* x0 = f.cube.address(f.fonctionX, i, 0);
        const double* x1 = f.cube.address(f.fonctionX, i + 1, 0);
        const double* y0 = f.cube.address(f.fonctionY, i, 0);
        const double* y1 = f.cube.address(f.fonctionY, i + 1, 0);
        const double* v0 = f.cube.address(f.contoured, i, 0);
        const double* v1 = f.cube.address(f.contoured, i + 1, 0);
        next.measure(sorted, v1, f.nbPointsProfil);
        // Cell j spans points j and j+1 of stations i and i+1; A and B lie on station i, C and D
        // on station i+1.
        for (int j = 1; j < f.nbPointsProfil; ++j) {
            const auto a = static_cast<std::size_t>(j), b = a + 1;
            const int below =
                std::min(std::min(here.below[a], here.below[b]), std::min(next.below[a], next.below[b]));
            const int upTo =
                std::max(std::max(here.upTo[a], here.upTo[b]), std::max(next.upTo[a], next.upTo[b]));
            // With levels {1, 2, 3}, node values 1.5 to 1.8 give below 1 and upTo 1 everywhere, so
            // no level lies in the cell and it is skipped.
            if (upTo <= below) continue;
            const double vMax = std::max(std::max(std::max(v0[j], v0[j + 1]), v1[j]), v1[j + 1]);
            const double vMin = std::min(std::min(std::min(v0[j], v0[j + 1]), v1[j]), v1[j + 1]);
            const Node A{x0[j], y0[j], v0[j]}, B{x0[j + 1], y0[j + 1], v0[j + 1]};
            const Node C{x1[j], y1[j], v1[j]}, D{x1[j + 1], y1[j + 1], v1[j + 1]};
            for (const double L : levels) {
                if (L < vMin || L > vMax) continue;
                const bool e1 = crossed(A, B, L), e2 = crossed(C, D, L), e3 = crossed(A, C, L),
                           e4 = crossed(B, D, L);
                // Crossings are strict, so a node equal to the level leaves its edges uncrossed; S
                // can then be 1 or 3, and such a cell draws nothing for that level.
                const int S = e1 + e2 + e3 + e4;
                if (S == 4) {
                    piece(crossing(A, C, L), crossing(B, D, L), L, false);
                    piece(crossing(A, B, L), crossing(C, D, L), L, false);
                } else if (S == 2) {
                    // Ends in the order E1, E3, E2, E4 of the crossed edges.
                    PlotPoint ends[2];
                    int n = 0;
                    if (e1) ends[n++] = crossing(A, B, L);
                    if (e3) ends[n++] = crossing(A, C, L);
                    if (e2) ends[n++] = crossing(C, D, L);
                    if (e4) ends[n++] = crossing(B, D, L);
                    piece(ends[0], ends[1], L, true);
                }
            }
        }
    }
}

std::optional<PlotPoint> labelPoint(const ContourPiece& p, double x1v, double y1v, double x2v, double y2v) {
    // Both lines take the form a x + b y + c = 0, the value line as m x - y + c2 = 0, and are
    // solved by Cramer's rule. Piece (0,0)-(2,2) against value line (0,2)-(2,0) gives D = -4 and
    // the point (1, 1), inside both boxes.
    const double a1 = p.y2 - p.y1, b1 = -(p.x2 - p.x1);
    const double c1 = -p.x1 * (p.y2 - p.y1) + p.y1 * (p.x2 - p.x1);
    if (x2v - x1v == 0) return std::nullopt;
    const double m = (y2v - y1v) / (x2v - x1v);
    const double a2 = m, b2 = -1, c2 = y1v - m * x1v;
    const double D = a1 * b2 - b1 * a2;
    if (D == 0) return std::nullopt;
    const PlotPoint at{(b1 * c2 - c1 * b2) / D, (c1 * a2 - a1 * c2) / D};
    if (between(at.x, p.x1, p.x2) && between(at.y, p.y1, p.y2) && between(at.x, x1v, x2v) &&
        between(at.y, y1v, y2v))
        return at;
    return std::nullopt;
}

std::optional<long> couleur(double c) {
    static constexpr long kSetColours[] = {255, 65280, 16711680, 0, 65535, 16711935, 16776960};
    // Only a value exactly equal to 1..7 matches; 2.5 or 8 gives nothing.
    for (int s = 1; s <= 7; ++s)
        if (c == s) return kSetColours[s - 1];
    return std::nullopt;
}

} // namespace display
