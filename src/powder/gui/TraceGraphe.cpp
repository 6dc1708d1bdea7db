#include "powder/gui/TraceGraphe.h"

#include "ui/gui/Chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr long rgb(long red, long green, long blue) {
    return red + 256 * green + 65536 * blue;
}

constexpr long kBarColour = rgb(200, 200, 250);
constexpr long kBlack = rgb(0, 0, 0);
constexpr long kRed = rgb(255, 0, 0);
constexpr long kGreen = rgb(0, 120, 0);
// Tick labels and titles large enough to read on screen and on paper.
constexpr int kPointsGraduations = 8;
constexpr int kTitlePointsX = 9;
constexpr int kTitlePointsY = 12;

// A point of an axis's tick curve: its position along the axis and its distance off the axis.
struct StrokePoint {
    double along = 0;
    double across = 0;
};
using Strokes = std::vector<StrokePoint>;

// Every graduation of [low, high] as a stroke out from the axis and back: a 150th of the other
// axis's length, a 50th at the labelled ones.
Strokes ticks(double low, double high, double step, double factor, double first, double width,
              double otherWidth) {
    Strokes points;
    if (!(step > 0) || (high - low) / step > 2000) return {{low, 0}};
    const double tolerance = width / 500;
    const double labelStep = step * factor;
    for (int i = 0;; ++i) {
        const double v = low + i * step;
        if (v > high + tolerance) break;
        const double k = (v - low - first) / labelStep;
        const bool labelled =
            v >= low + first - tolerance && std::abs(k - std::round(k)) * labelStep <= tolerance;
        points.push_back({v, 0});
        points.push_back({v, otherWidth / (labelled ? 50 : 150)});
        points.push_back({v, 0});
    }
    return points;
}

} // namespace

powder::HistogramChart TraceGraphe(ui::Chart& chart, const powder::DescriptionPoudreRecord& d) {
    powder::HistogramChart g = powder::histogramChart(d);

    chart.clearOverlays();
    chart.setTitle(g.TitreY);
    chart.setTitleFont(kTitlePointsY, false);
    chart.setAxisTitle(ui::ChartAxis::X, g.TitreX);
    chart.setAxisTitleFont(ui::ChartAxis::X, kTitlePointsX, false);
    chart.setAxisTitle(ui::ChartAxis::Y, "");
    chart.setAxisFormat(ui::ChartAxis::X, g.FormatX);
    chart.setAxisFormat(ui::ChartAxis::Y, g.FormatY);
    chart.setAxisColor(ui::ChartAxis::X, kRed);
    chart.setAxisColor(ui::ChartAxis::Y, kGreen);
    chart.setAxisLabelFont(ui::ChartAxis::X, kPointsGraduations);
    chart.setAxisLabelFont(ui::ChartAxis::Y, kPointsGraduations);
    // The axes carry the labelled graduations only: a label gets the room between two of its
    // axis's ticks, and the minor steps would squeeze it to nothing. The ticks themselves are drawn
    // as two curves of short strokes.
    chart.setAxisRange(ui::ChartAxis::X, g.GrapheXMin, g.GrapheXMax,
                       {g.GraduationX * g.FacteurX, 1, g.PremierX});
    chart.setAxisRange(ui::ChartAxis::Y, g.GrapheYMin, g.GrapheYMax,
                       {g.GraduationY * g.FacteurY, 1, g.PremierY});
    const Strokes across = ticks(g.GrapheXMin, g.GrapheXMax, g.GraduationX, g.FacteurX, g.PremierX,
                                 g.LargeurGraphe, g.HauteurGraphe);
    const Strokes up = ticks(g.GrapheYMin, g.GrapheYMax, g.GraduationY, g.FacteurY, g.PremierY,
                             g.HauteurGraphe, g.LargeurGraphe);
    const std::size_t rows = std::max(across.size(), up.size());
    std::vector<std::vector<double>> grid(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        // The shorter curve stays on its last point.
        const auto& a = across[std::min(r, across.size() - 1)];
        const auto& b = up[std::min(r, up.size() - 1)];
        grid[r] = {a.along, g.GrapheYMin + a.across, g.GrapheXMin + b.across, b.along};
    }
    chart.setData(grid);
    chart.setCurveColor(0, kRed);
    chart.setCurveColor(1, kGreen);

    std::vector<ui::ChartBar> bars;
    bars.reserve(g.bars.size());
    for (const powder::HistogramBar& b : g.bars)
        bars.push_back({b.lower, b.upper, b.percent});
    chart.setBars(std::move(bars), kBarColour, kBlack);

    // The plot's frame in black, over the axes' own lines.
    const double x0 = g.GrapheXMin, x1 = g.GrapheXMax, y0 = g.GrapheYMin, y1 = g.GrapheYMax;
    chart.addOverlay({x0, y0, x1, y0, kBlack});
    chart.addOverlay({x1, y0, x1, y1, kBlack});
    chart.addOverlay({x1, y1, x0, y1, kBlack});
    chart.addOverlay({x0, y1, x0, y0, kBlack});
    return g;
}
