#pragma once
// The powder tool's histogram chart drawn on a window's chart: bars between the class edges,
// axes rounded out to whole graduations, red ticks and labels across, green ones up, the titles.

#include "powder/HistogramChart.h"

namespace ui {
class Chart;
}

// Draws the chart of the description in its ModeGraphe on `chart` and returns what it drew, for the
// window's read-out. Overlays the window had are removed: it lays its own again afterwards.
powder::HistogramChart TraceGraphe(ui::Chart& chart,
                                   const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre);
