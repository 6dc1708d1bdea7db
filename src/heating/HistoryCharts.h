#pragma once
// The twelve history charts of the refined-heating window, from one table: six quantities of the
// flight's history, each against the heating time (menu "f(t)") and against the axial position
// (menu "f(x)"). The four phase-change quantities are charted only when the change took place;
// otherwise the window shows a one-line message in place of the chart.

#include "heating/SphereChaleur.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace heating {

enum class HistoryAbscissa { Time, AxialPosition };

enum class HistoryQuantity {
    PlasmaTemperature,
    Temperature,
    MeltingFront,
    EvaporationFront,
    EvaporatedMass,
    SolidificationFront
};

struct HistoryChart {
    const char* item;    // the menu item's name
    const char* caption; // the menu item's caption
    HistoryAbscissa abscissa;
    HistoryQuantity quantity;
    const char* xTitle;
    const char* yTitle;
    const char* title;
};

// The "f(t)" items first, then the "f(x)" items, each menu in its order.
const std::array<HistoryChart, 12>& historyCharts();

// What a chart needs to know whether its phase change took place.
struct PhaseChangeState {
    bool everMolten = false;     // melting began during the flight
    bool everSolidified = false; // molten liquid began to freeze again
    double RayonParticule = 0.0; // m, the radius as the flight left it
    double RayonInitial = 0.0;   // m
};

// The message that stands in place of the chart, or empty when the chart is drawn.
std::string historyChartMessage(HistoryQuantity quantity, const PhaseChangeState& state);

// The chart's data grid: one row per history row 0..NbHist, the columns in (abscissa, ordinate)
// pairs; the temperature charts carry the surface and the centre curves, labelled "Surface" and
// "Center" (the legend's entries). Values stay in the history's units.
struct HistoryChartData {
    std::vector<std::vector<double>> rows;
    std::vector<std::string> curveLabels; // one per curve, empty where none
};

HistoryChartData historyChartData(const HistoryChart& chart, const std::vector<HistoryRow>& history,
                                  int NbHist);

// Only the two surface-and-centre temperature charts show the legend.
bool historyChartHasLegend(HistoryQuantity quantity);

} // namespace heating
