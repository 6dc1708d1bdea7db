/*
 * Builds the polylines laid over the field plot. nozzleWalls samples the inner and outer nozzle
 * profiles at abscissas from wallAbscissas and mirrors each about the axis. gridLines walks the
 * coordinate cube station by station and splits a grid line wherever it leaves the visible window.
 */
#include "display/PlotOutlines.h"

#include "jet/NozzleProfile.h"
#include "ui/Text.h"

#include <cmath>

namespace display {

namespace {

constexpr int kWallSteps = 200;
constexpr int kGridSpacing = 15; // points between two grid lines

} // namespace

std::vector<double> wallAbscissas(double first, double last) {
    std::vector<double> xs;
    if (!std::isfinite(first) || !std::isfinite(last)) return xs;
    // A negative step walks a wall whose end lies before its start; the loop test turns round with
    // it.
    const double d = (last - first) / kWallSteps;
    if (!(d != 0)) return {first};
    // The bound only guards against a step lost against the abscissa: 200 steps reach the end.
    for (double x = first; (d > 0 ? x <= last : x >= last) && xs.size() <= 2 * kWallSteps; x += d)
        xs.push_back(x);
    return xs;
}

std::vector<PlotLine> nozzleWalls(const jet::GeometrieTuyereRecord& g) {
    std::vector<PlotLine> walls;
    for (const double s : {-1.0, 1.0}) {
        PlotLine& wall = walls.emplace_back();
        for (const double x : wallAbscissas(g.DecalageXInterne, g.XENDInterne))
            wall.push_back({x, s * jet::ProfilTuyere(x, g.HIN0, g.AInterne, g.BInterne, g.CInterne)});
    }
    for (const double s : {-1.0, 1.0}) {
        PlotLine& wall = walls.emplace_back();
        for (const double x : wallAbscissas(g.DecalageXExterne, g.XENDExterne))
            wall.push_back(
                {x, s * jet::ProfilTuyereBorne(x, g.HEX0, g.AExterne, g.BExterne, g.CExterne, g.XLAST)});
    }
    return walls;
}

std::vector<PlotLine> gridLines(const GridField& f) {
    std::vector<PlotLine> lines;
    const int N = f.nbPointsProfil;
    // With N = 31, middle is 16 (15.5 rounded to even). Lines j = 1 and 16 come from the low edge,
    // and j = 31 and 16 from the high edge. With N = 0 neither loop runs.
    const int middle = static_cast<int>(ui::roundHalfEven(N / 2.0));
    const auto inside = [&f](int i, int j) {
        const double x = f.cube(f.fonctionX, i, j), y = f.cube(f.fonctionY, i, j);
        return f.xMin <= x && x <= f.xMax && f.yMin <= y && y <= f.yMax;
    };
    // Line j, its cells lying towards the middle at point j + towards.
    const auto line = [&](int j, int towards) {
        lines.emplace_back();
        for (int i = 1; i < f.nbStations; ++i) {
            if (!inside(i, j) || !inside(i + 1, j + towards)) {
                // A refused segment ends the current line. A fresh line is opened only if the
                // current one has points, so empty lines do not pile up, and a trailing empty one
                // is dropped below.
                if (!lines.back().empty()) lines.emplace_back();
                continue;
            }
            if (lines.back().empty())
                lines.back().push_back({f.cube(f.fonctionX, i, j), f.cube(f.fonctionY, i, j)});
            lines.back().push_back({f.cube(f.fonctionX, i + 1, j), f.cube(f.fonctionY, i + 1, j)});
        }
        if (lines.back().empty()) lines.pop_back();
    };
    for (int j = 1; j <= middle; j += kGridSpacing)
        line(j, 1);
    for (int j = N; j >= middle && j >= 1; j -= kGridSpacing)
        line(j, -1);
    return lines;
}

} // namespace display
