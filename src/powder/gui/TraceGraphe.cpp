#include "powder/gui/TraceGraphe.h"

#include "ui/gui/Chart.h"

namespace {

constexpr long rgb(long red, long green, long blue) {
    return red + 256 * green + 65536 * blue;
}

constexpr long kBarre = rgb(200, 200, 250);
constexpr long kNoir = rgb(0, 0, 0);
constexpr long kRouge = rgb(255, 0, 0);
constexpr long kVert = rgb(0, 120, 0);
// Tick labels and titles large enough to read on screen and on paper.
constexpr int kPointsGraduations = 8;
constexpr int kPointsTitreX = 9;
constexpr int kPointsTitreY = 12;

} // namespace

powder::HistogramChart TraceGraphe(ui::Chart& chart, const powder::DescriptionPoudreRecord& d) {
    powder::HistogramChart g = powder::histogramChart(d);

    chart.clearOverlays();
    chart.setTitle(g.TitreY);
    chart.setTitleFont(kPointsTitreY, false);
    chart.setAxisTitle(ui::ChartAxis::X, g.TitreX);
    chart.setAxisTitleFont(ui::ChartAxis::X, kPointsTitreX, false);
    chart.setAxisTitle(ui::ChartAxis::Y, "");
    chart.setAxisFormat(ui::ChartAxis::X, g.FormatX);
    chart.setAxisFormat(ui::ChartAxis::Y, g.FormatY);
    chart.setAxisColor(ui::ChartAxis::X, kRouge);
    chart.setAxisColor(ui::ChartAxis::Y, kVert);
    chart.setAxisLabelFont(ui::ChartAxis::X, kPointsGraduations);
    chart.setAxisLabelFont(ui::ChartAxis::Y, kPointsGraduations);
    chart.setAxisRange(ui::ChartAxis::X, g.GrapheXMin, g.GrapheXMax, {g.GraduationX, g.FacteurX, g.PremierX});
    chart.setAxisRange(ui::ChartAxis::Y, g.GrapheYMin, g.GrapheYMax, {g.GraduationY, g.FacteurY, g.PremierY});

    std::vector<ui::ChartBar> bars;
    bars.reserve(g.bars.size());
    for (const powder::HistogramBar& b : g.bars)
        bars.push_back({b.lower, b.upper, b.percent});
    chart.setBars(std::move(bars), kBarre, kNoir);

    // The plot's frame in black, over the axes' own lines.
    const double x0 = g.GrapheXMin, x1 = g.GrapheXMax, y0 = g.GrapheYMin, y1 = g.GrapheYMax;
    chart.addOverlay({x0, y0, x1, y0, kNoir});
    chart.addOverlay({x1, y0, x1, y1, kNoir});
    chart.addOverlay({x1, y1, x0, y1, kNoir});
    chart.addOverlay({x0, y1, x0, y0, kNoir});
    return g;
}
