#pragma once
// The two default nozzles, a plasma gun and a flame burner, and the profile view that the torch
// window draws of the current nozzle.

#include "jet/SolverState.h"

#include <string>
#include <vector>

namespace setup {

// Plasma gun of nozzle diameter ReglagesTorche.DiametreTuyere (mm): a straight exit 0.5 mm long
// that one stream fills (RayonInjecteur = HEX0), still surroundings, inert chemistry.
void TuyerePlasma(jet::Vortrun& v = jet::vortrun);

// Flame burner of diameter `Bruleur`, the text of the burner list (mm; a text that does not start
// with a number gives 0): inner wall on the axis up to 5 mm, outer wall up to 5 cm, the two streams
// sharing the exit at HEX0 / sqrt 2, reactive chemistry. The outer stream is left as it is.
void TuyereFlamme(const std::string& Bruleur, jet::Vortrun& v = jet::vortrun);

// Colours of the view, packed as red + 256 x green + 65536 x blue.
inline constexpr long kInnerWallColour = 200;           // RGB(200, 0, 0)
inline constexpr long kOuterWallColour = 200L * 65536;  // RGB(0, 0, 200), also the injector
inline constexpr long kOuterWallEndColour = 200L * 256; // RGB(0, 200, 0)
inline constexpr long kAxisColour = 250L * 65536;       // RGB(0, 0, 250)
inline constexpr long kInjectorStartColour = 0;         // black

struct NozzlePoint {
    double x = 0.0; // m, along the axis
    double y = 0.0; // m, radius (negative below the axis)
};

// A first point set alone in pointColour, then a segment from each further point to the one
// before in lineColour.
struct NozzleStroke {
    std::vector<NozzlePoint> points;
    long pointColour = 0;
    long lineColour = 0;
    bool dashDotDot = false; // else a solid pen, one pixel wide
};

struct NozzleView {
    // False when the profile gives no extent to draw in (a wall starting where it ends, or extents
    // beyond single precision): the picture stays blank.
    bool scaled = false;
    // User scale of the picture, m: the radius axis points up (height < 0), with a margin of 5 %
    // left and right and 10 % above and below.
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    // In drawing order: inner wall (below, then above the axis) and its end, outer wall and its end,
    // the injector (above, below) and the axis. A wall sample beyond single precision ends the
    // drawing there, what came before staying.
    std::vector<NozzleStroke> strokes;
};

// The view of nozzle `g`. The plasma gun is drawn 1 cm wide and 1.6 cm high whatever its size; a
// burner's view is made square around its profile.
NozzleView nozzleView(const jet::GeometrieTuyereRecord& g, bool torchePlasma);

} // namespace setup
