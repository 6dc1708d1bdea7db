#pragma once
// Lines laid over the field plot from the geometry: the nozzle's walls on both sides of the axis,
// and the lines of the computational grid that the Grid command shows.

#include "display/PlotWindow.h"
#include "jet/Arrays.h"
#include "jet/JetInputs.h"

#include <vector>

namespace display {

using PlotLine = std::vector<PlotPoint>; // a line through its points in turn, plot units

// Abscissas of a wall from `first` towards `last` in 200 equal steps by repeated addition, as long
// as the abscissa has not passed `last` (the addition may leave the last one out). A wall without
// extent is its first abscissa alone.
std::vector<double> wallAbscissas(double first, double last);

// The nozzle in drawing order: the inner wall below then above the axis, then the outer wall,
// which stays at its radius at the end of the convergent beyond it.
std::vector<PlotLine> nozzleWalls(const jet::GeometrieTuyereRecord& g = jet::GeometrieTuyere);

// What the grid lines are drawn over: the cube's coordinate functions, the field's last station
// and point, and the visible window (plot units).
struct GridField {
    const jet::Array3D& cube;
    int fonctionX = 1, fonctionY = 2;
    int nbStations = 0, nbPointsProfil = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// Every fifteenth line of constant point index counted from each edge of the section towards its
// middle, from station to station; a segment is kept when its cell towards the middle has both
// diagonal corners in the window. Kept segments that follow one another form one line.
std::vector<PlotLine> gridLines(const GridField& field);

} // namespace display
