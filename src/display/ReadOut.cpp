/*
 * Finds the grid node under a plot point by bisection over the results cube, then fills the
 * caller's ReadOut with the displayed function's value, a profile across or along the jet and, for
 * a colour map, the station's colour column or its rings. Trace_Profil_et_Divers is the entry
 * point: it clears the record, calls stationUnder and pointUnder, picks the function, and only
 * then calls appendColumn and appendRings, which add to the cleared buffers. Every read goes
 * through ReadOutSources. A cell always spans station s to s + 1 and point k to k + 1, so it needs
 * a station before the last.
 */
#include "display/ReadOut.h"

#include "display/ColourMap.h"
#include "ui/Text.h"

#include <algorithm>

namespace display {

namespace {

// (lo + hi) / 2 to the nearest whole number, halves to the even one; lo + hi is not negative.
int middle(int lo, int hi) {
    const int sum = lo + hi;
    const int mid = sum / 2;
    // Example: middle(0, 7) has sum 7 and mid 3, which is odd, so it gives 4; middle(0, 5) has mid
    // 2, which is even, so it stays 2.
    return (sum % 2 != 0 && mid % 2 != 0) ? mid + 1 : mid;
}

int half(int n) {
    // Examples: half(21) is 10 and half(23) is 12.
    return middle(n, 0);
}

// The last index of 1..upper - 1 whose coordinate does not exceed v; 0 when there is none or v lies
// on or beyond the coordinate of `upper`.
template <class Coordinate> int bisect(int upper, double v, Coordinate coordinate) {
    // lo and hi act as sentinels, index 0 below every coordinate and upper + 1 above, so
    // coordinate is called only for 1..upper; the coordinates must rise with the index.
    int lo = 0, hi = upper + 1;
    while (hi - lo > 1) {
        const int mid = middle(lo, hi);
        if (coordinate(mid) > v)
            hi = mid;
        else
            lo = mid;
    }
    // lo == upper means v lies at or past the last coordinate. Example: coordinates 0, 1, 2, 3
    // with upper 4 give 3 for v = 2.5 and 0 for v = 3.
    return (lo > 0 && lo < upper) ? lo : 0;
}

void appendColumn(int s, ReadOut& out, const ReadOutSources& src) {
    const auto& cube = src.results.CubeResultats;
    const auto& c = src.field;
    const auto& e = src.trace;
    const int fx = c.FonctionX, fy = c.FonctionY, fc = e.FonctionCouleur;
    const int npp = c.NbPointsProfil;
    out.column = true;
    out.columnX0 = cube(fx, s, 1);
    out.columnWidth = cube(fx, s + 1, 1) - out.columnX0;
    out.columnYFirst = cube(fy, s, 1);
    out.columnYLast = cube(fy, s, npp);
    out.columnYMin = c.MinFonction[fy];
    out.columnYMax = c.MaxFonction[fy];
    // Left at the station, ten cell widths wide, top at the radial maximum with a negative height
    // so that ordinates rise.
    out.columnScale = {out.columnX0, c.MaxFonction[fy], 10.0 * out.columnWidth,
                       -(c.MaxFonction[fy] - c.MinFonction[fy])};
    const double lowest = c.MinFonction[fc];
    const int colours = src.palette.NbCouleurs;
    const auto cell = [&](int k) {
        // Without a plasma torch, the cell whose lower point is half of an even NbPointsProfil is
        // left out; an odd count has no such cell.
        if (!src.torchePlasma && 2 * k == npp) return;
        const double x1 = cube(fx, s, k), y1 = cube(fy, s, k);
        const double x2 = cube(fx, s + 1, k + 1), y2 = cube(fy, s + 1, k + 1);
        const auto inside = [&e](double x, double y) {
            return e.XMinFenetre <= x && x <= e.XMaxFenetre && e.YMinFenetre <= y && y <= e.YMaxFenetre;
        };
        // A cell is drawn only when its corners (s, k) and (s + 1, k + 1) both lie in the window,
        // bounds included.
        if (!inside(x1, y1) || !inside(x2, y2)) return;
        const double y3 = cube(fy, s, k + 1), y4 = cube(fy, s + 1, k);
        // The colour is that of the mean of the colour function at the cell's four corners; the
        // box spans from the lowest to the highest of their ordinates.
        const double v =
            (cube(fc, s, k) + cube(fc, s, k + 1) + cube(fc, s + 1, k) + cube(fc, s + 1, k + 1)) / 4.0;
        const int n = colourIndex(v, lowest, c.MaxFonction[fc], colours);
        out.boxes.push_back(
            {x1, std::min({y1, y2, y3, y4}), x2, std::max({y1, y2, y3, y4}), paletteColour(n, src.palette)});
    };
    // The loops run from k = 1 up to h and from NbPointsProfil - 1 down to h, so they work from
    // each end of the profile towards its middle and both reach cell h.
    const int h = half(npp);
    for (int k = 1; k <= h; ++k)
        cell(k);
    for (int k = npp - 1; k >= h; --k)
        cell(k);
}

void appendRings(int s, ReadOut& out, const ReadOutSources& src) {
    const auto& cube = src.results.CubeResultats;
    const auto& c = src.field;
    const int fy = c.FonctionY, fc = src.trace.FonctionCouleur;
    const int npp = c.NbPointsProfil;
    out.section = true;
    // Each ring's radius is the ordinate of its cell's upper point, and its colour is the
    // four-corner mean, as in the column.
    for (int k = npp - 1; k >= half(npp); --k) {
        const double v =
            (cube(fc, s, k) + cube(fc, s, k + 1) + cube(fc, s + 1, k) + cube(fc, s + 1, k + 1)) / 4.0;
        const int n = colourIndex(v, c.MinFonction[fc], c.MaxFonction[fc], src.palette.NbCouleurs);
        out.rings.push_back({cube(fy, s, k + 1), paletteColour(n, src.palette)});
    }
}

} // namespace

int stationUnder(double X, const ReadOutSources& src) {
    const auto& cube = src.results.CubeResultats;
    const int fx = src.field.FonctionX;
    // A station's abscissa is that of its first point.
    return bisect(src.field.NbStations, X, [&](int i) { return cube(fx, i, 1); });
}

int pointUnder(int station, double Y, const ReadOutSources& src) {
    // Station 0 means the point lies outside, so there is no point to look for.
    if (station == 0) return 0;
    const auto& cube = src.results.CubeResultats;
    const int fy = src.field.FonctionY;
    return bisect(src.field.NbPointsProfil, Y, [&](int k) { return cube(fy, station, k); });
}

void Trace_Profil_et_Divers(double X, double Y, ReadOut& out, const ReadOutSources& src) {
    const auto& r = src.results;
    const auto& cube = r.CubeResultats;
    const auto& c = src.field;
    const auto& e = src.trace;
    const int fx = c.FonctionX, fy = c.FonctionY;
    const int ns = c.NbStations, npp = c.NbPointsProfil;

    out.labelVisible = false;
    out.profile = ReadOut::Profile::None;
    out.column = false;
    out.section = false;
    out.rings.clear();
    out.points.clear();
    out.boxes.clear();
    // The buffers are reserved only at the first call; clear keeps their capacity, so later calls
    // reuse it.
    if (out.points.capacity() == 0) out.points.reserve(std::max(ns, npp) + 1);
    if (out.boxes.capacity() == 0) out.boxes.reserve(npp + 1);

    // The label sits a tenth of the window's height below its bottom edge and starts at its
    // horizontal middle.
    out.labelTop = e.YMinFenetre - e.HauteurFenetre / 10.0;
    out.labelLeft = e.XMaxFenetre - e.LargeurFenetre / 2.0;
    // Before the window's load has derived the extremes there is nothing to read.
    if (static_cast<int>(c.MinFonction.size()) <= std::max(fx, fy)) {
        out.station = out.point = out.function = 0;
        out.profileCaption.clear();
        out.caption.assign(" unknown");
        return;
    }

    const int s = stationUnder(X, src);
    const int p = pointUnder(s, Y, src);
    out.station = s;
    out.point = p;

    // The texts at a function number are the catalogue's.
    int F = 0;
    out.caption.clear();
    // The colour map's function comes first, otherwise the first contour set's; a number outside
    // the function count or any of the record's tables becomes 0.
    if (e.FonctionCouleur != 0)
        F = e.FonctionCouleur;
    else if (src.sets.NbIsos >= 1 && src.sets.entries() > 1)
        F = src.sets.FonctionIso[1];
    if (F < 0 || F > c.NbFonctions || F >= static_cast<int>(c.MinFonction.size()) ||
        F >= static_cast<int>(r.NomFonction.size()))
        F = 0;
    if (F != 0) {
        out.caption.append("JET:  ").append(r.NomFonction[F]).append(" = ");
    }
    out.function = F;
    out.profileCaption.assign(F < static_cast<int>(r.NomFonction.size()) ? r.NomFonction[F] : std::string());

    // Entry 0 of the extremes is 0 at load, so function 0 counts as flat and draws no profile.
    const bool flat = c.MaxFonction[F] == c.MinFonction[F];
    if (s != 0 && !flat && c.MaxFonction[fy] != c.MinFonction[fy] && !e.ProfilFige && e.ProfilSens) {
        const double range = c.MaxFonction[F] - c.MinFonction[F];
        const double top = cube(fy, s, npp);
        out.profile = ReadOut::Profile::Cross;
        // The value axis runs from min - range to max, twice the range, so the values fill its
        // right half; for example, extremes 0 and 100 give an axis from -100 to 100. Ordinates run
        // from the station's last point at the top down to its first.
        out.scale = {c.MinFonction[F] - range, top, 2.0 * range, -(top - cube(fy, s, 1))};
        out.penWidth = 1;
        for (int k = 1; k <= npp; ++k)
            out.points.push_back({cube(F, s, k), cube(fy, s, k)});
        if (e.FonctionCouleur != 0) appendColumn(s, out, src);
    }
    // The rings depend on the replay, not on the direction of the profile.
    if (s != 0 && !flat && c.MaxFonction[fy] != c.MinFonction[fy] && !e.ProfilFige &&
        e.FonctionCouleur != 0 && src.rejeuEnCours)
        appendRings(s, out, src);

    if (s != 0 && p != 0) {
        // The value at the node itself, with the function's format and unit when the tables hold
        // them.
        out.caption.append(ui::Format(cube(F, s, p), F < static_cast<int>(r.FormatFonction.size())
                                                         ? r.FormatFonction[F]
                                                         : std::string()));
        if (F < static_cast<int>(r.UniteFonction.size())) out.caption.append(r.UniteFonction[F]);
        out.labelVisible = true;
    } else {
        out.caption.append(" unknown");
    }

    // The profile along the jet spans the function's range over the field, so that a function whose
    // minimum is far from 0 (a temperature) stays inside the picture.
    if (!e.ProfilSens && !e.ProfilFige && !flat && ns >= 1) {
        out.profile = ReadOut::Profile::Axial;
        out.scale = {cube(fx, 1, 1), c.MaxFonction[F], cube(fx, ns, 1) - cube(fx, 1, 1),
                     -(c.MaxFonction[F] - c.MinFonction[F])};
        out.penWidth = 2;
        // The walk starts at the point of the last station whose ordinate brackets Y; when there
        // is none, the polyline stays empty.
        int q = bisect(npp, Y, [&](int k) { return cube(fy, ns, k); });
        if (q != 0) {
            out.points.push_back({cube(fx, ns, q), cube(F, ns, q)});
            bool matched = true;
            // The walk goes back one station at a time and stops at the first station with no
            // bracketing point; each search looks only at q ± 5, clamped to 1..NbPointsProfil - 1,
            // so q follows the line of constant Y.
            for (int t = ns; matched && t > 1;) {
                --t;
                matched = false;
                const int first = std::max(q - 5, 1), last = std::min(q + 5, npp - 1);
                // Every k that brackets Y adds a point, not only the first, and q ends at the last
                // such k.
                for (int k = first; k <= last; ++k) {
                    if (cube(fy, t, k) <= Y && Y <= cube(fy, t, k + 1)) {
                        q = k;
                        matched = true;
                        out.points.push_back({cube(fx, t, k), cube(F, t, k)});
                    }
                }
            }
        }
    }
}

} // namespace display
