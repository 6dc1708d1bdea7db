#pragma once
// Contour lines of one contour set: the levels its law gives, the piece of each level's line in
// each grid cell, the point where a drawn piece meets the set's value line, and the set's pen.

#include "display/ContourSets.h"
#include "display/PlotWindow.h"
#include "jet/Arrays.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace display {

// The most levels a set is drawn with, as the set editor admits them: under the arithmetic law,
// and under the geometric law (a progression that passes its end within 74 multiplications).
// A set read from elsewhere whose law would not end stops there.
inline constexpr int kMaxArithmeticLevels = 75;
inline constexpr int kMaxGeometricLevels = 74;

// The copies of the set being drawn, taken by the full redraw just before its lines.
struct TraceIsoRecord {
    std::int16_t IsoTracee = 0;      // number of the set, 1..NbIsos
    std::int16_t FonctionTracee = 0; // its function
    double NiveauDebutTrace = 0;     // first level (arithmetic and geometric laws)
    double NiveauFinTrace = 0;       // end value (arithmetic and geometric laws)
    double NiveauPasTrace = 0;       // step (arithmetic) or ratio (geometric)
};

// The copies of set s.
TraceIsoRecord traceIsoCopies(int s, const ContourSetsRecord& sets = ContourSets);

// The levels of set `trace.IsoTracee` in drawing order: the arithmetic walk adds the step to the
// running level (none for a step of 0 or one pointing away from the end), the geometric walk
// multiplies while the level does not exceed the end, explicit levels come as stored. Each walk
// stops at the editor's limit; a level that is not a number is left out, as it crosses no edge.
std::vector<double> contourLevels(const TraceIsoRecord& trace, const ContourSetsRecord& sets = ContourSets);

// What the lines of one function are drawn over: the cube, the function numbers, the field's last
// station and point, and the visible window (plot units).
struct ContourField {
    const jet::Array3D& cube;
    int fonctionX = 1, fonctionY = 2, contoured = 0;
    int nbStations = 0, nbPointsProfil = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// A piece of a level's line across one cell, in plot units. A cell crossed on two of its sides has
// one piece, which may carry the level's label; a saddle cell, crossed on all four, has two,
// which do not.
struct ContourPiece {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double level = 0;
    bool labelled = false;
};

// The pieces of every level in every cell, handed to `draw` in drawing order (stations, then
// points, then levels); a piece with an end outside the window is left out, never clipped.
void contourPieces(const ContourField& field, const std::vector<double>& levels,
                   const std::function<void(const ContourPiece&)>& draw);

// Where a drawn piece meets the value line from (x1v, y1v) to (x2v, y2v), both ends included;
// nothing when they do not meet, when the value line is vertical or when they are parallel.
std::optional<PlotPoint> labelPoint(const ContourPiece& piece, double x1v, double y1v, double x2v,
                                    double y2v);

// The pen colour of sets 1 to 7 (red, green, blue, black, yellow, magenta, cyan), packed; any
// other number leaves the pen as it is.
std::optional<long> couleur(double c);

} // namespace display
