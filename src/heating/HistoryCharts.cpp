/*
 * Holds the fixed table of twelve history charts and turns a flight's history rows into chart
 * data. The window takes a HistoryChart from historyCharts and asks historyChartMessage first: a
 * non-empty message replaces the chart. Otherwise it draws historyChartData, with a legend only
 * where historyChartHasLegend says so. ordinate maps each single-curve quantity to its HistoryRow
 * field. The Temperature charts bypass it and take the surface and centre columns together.
 */
#include "heating/HistoryCharts.h"

#include <algorithm>

namespace heating {

namespace {

using A = HistoryAbscissa;
using Q = HistoryQuantity;

// Titles as the charts show them, spaces included.
constexpr std::array<HistoryChart, 12> kCharts{{
    {"Tplasmat", "Plasma Temperature", A::Time, Q::PlasmaTemperature, "Time (s)", "Temperature (K)",
     "Plasma temperature"},
    {"Tcentert", "Temperature", A::Time, Q::Temperature, "Time(s)", "Temperature (K)", "Temperature"},
    {"Ffrontt", "Fusion front", A::Time, Q::MeltingFront, "Time (s)", "Radius (m)", "Fusion front"},
    {"EvFrontt", "Evaporation front", A::Time, Q::EvaporationFront, "Time (s)", "Radius (m)",
     "Evaporation front"},
    {"evapmasst", "Evaporated mass", A::Time, Q::EvaporatedMass, "Time (s)", "dm/dt (kg/s)",
     "Evaporated mass"},
    {"SdFrontt", "Solidification front", A::Time, Q::SolidificationFront, "Time (s)", "Radius (m)",
     "Solidification front"},
    {"Tplasmax", "Plasma Temperature", A::AxialPosition, Q::PlasmaTemperature, "Axial position (m)",
     "Temperature (K)", "Plasma temperature"},
    {"Tcenterx", "Temperature", A::AxialPosition, Q::Temperature, "Axial position(m)", "Temperature (K)",
     "Temperature"},
    {"Ffrontx", "Fusion front", A::AxialPosition, Q::MeltingFront, "Axial position(m)", "Radius (m)",
     "Fusion front"},
    {"EvFrontx", "Evaporation front", A::AxialPosition, Q::EvaporationFront, "Axial position(m)",
     " Radius (m)", "Evaporation front"},
    {"evapmassx", "Evaporated mass", A::AxialPosition, Q::EvaporatedMass, "Axial position (m)",
     "dm/dt (kg/s)", "Evaporated mass"},
    {"Sdfrontx", "Solidification front", A::AxialPosition, Q::SolidificationFront, "Axial position(m)",
     " Radius (m)", "Solidification front"},
}};

// Temperature maps to the surface value here, but historyChartData never calls this for
// Temperature: its two-curve branch reads the fields itself. The final return covers a value
// outside the enum.
double ordinate(HistoryQuantity quantity, const HistoryRow& row) {
    switch (quantity) {
    case Q::PlasmaTemperature:
        return row.HistTPlasma;
    case Q::Temperature:
        return row.HistTSurface;
    case Q::MeltingFront:
        return row.HistFrontFusion;
    case Q::EvaporationFront:
        return row.HistFrontEvap;
    case Q::EvaporatedMass:
        return row.HistDmDt;
    case Q::SolidificationFront:
        return row.HistFrontSolid;
    }
    return 0.0;
}

} // namespace

const std::array<HistoryChart, 12>& historyCharts() {
    return kCharts;
}

std::string historyChartMessage(HistoryQuantity quantity, const PhaseChangeState& state) {
    switch (quantity) {
    case Q::MeltingFront:
        // An empty string means the chart is drawn; the blanks around the texts belong to the
        // message as shown.
        return state.everMolten ? "" : " Particle is not molten ";
    case Q::SolidificationFront:
        return state.everSolidified ? "" : " Particle is not solidified ";
    case Q::EvaporationFront:
    case Q::EvaporatedMass:
        // Any change of radius, however small, means the particle evaporated.
        return state.RayonParticule == state.RayonInitial ? " Particle is not evaporated " : "";
    case Q::PlasmaTemperature:
    case Q::Temperature:
        return "";
    }
    return "";
}

bool historyChartHasLegend(HistoryQuantity quantity) {
    return quantity == Q::Temperature;
}

HistoryChartData historyChartData(const HistoryChart& chart, const std::vector<HistoryRow>& history,
                                  int NbHist) {
    HistoryChartData data;
    // The Temperature charts give four-column rows (x, surface, x, centre); every other chart
    // gives two-column rows (x, value) with one unnamed curve.
    const bool twoCurves = chart.quantity == Q::Temperature;
    data.curveLabels =
        twoCurves ? std::vector<std::string>{"Surface", "Center"} : std::vector<std::string>{""};
    // last is the smaller of NbHist and the last stored index. For example, NbHist 5 with 4 stored
    // rows gives last 3. An empty history gives -1, so the loop adds nothing, and max keeps
    // reserve from a negative size.
    const int last = std::min(NbHist, static_cast<int>(history.size()) - 1);
    data.rows.reserve(static_cast<std::size_t>(std::max(last + 1, 0)));
    for (int i = 0; i <= last; ++i) {
        const HistoryRow& row = history[static_cast<std::size_t>(i)];
        // The abscissa is either the heating time HistTemps or the axial position HistX, in the
        // history's own units.
        const double x = chart.abscissa == A::Time ? row.HistTemps : row.HistX;
        if (twoCurves)
            data.rows.push_back({x, row.HistTSurface, x, row.HistTCentre});
        else
            data.rows.push_back({x, ordinate(chart.quantity, row)});
    }
    return data;
}

} // namespace heating
