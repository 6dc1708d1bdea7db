#pragma once
// The colour map of a field function: each grid cell in the visible window filled with the palette
// colour of the mean of its four corners, and the legend of 20 strips that explains it.

#include "display/Palette.h"
#include "jet/Arrays.h"

#include <vector>

namespace display {

// Palette entry of value v on the function's range [vmin, vmax]: entry 1 at the minimum,
// nbCouleurs at the maximum, halves to the even entry. A function constant over the field has no
// scale, and every value takes entry 1. The entry stays within 1..nbCouleurs, and within the
// palette's table whatever nbCouleurs holds.
int colourIndex(double v, double vmin, double vmax, int nbCouleurs);
// Colour k of the palette, packed red + 256 × green + 65536 × blue; k is brought within the table.
long paletteColour(int k, const PaletteRecord& palette = Palette);

// What the map of one function reads: the cube, the function numbers, the field's last station
// and point, the visible window (plot units) and the function's range.
struct ColourMapField {
    const jet::Array3D& cube;
    int fonctionX = 1, fonctionY = 2, fonctionCouleur = 0;
    int nbStations = 0, nbPointsProfil = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double minFonction = 0, maxFonction = 0;
    int nbCouleurs = 0;
    bool torchePlasma = true; // a flame torch leaves the cells on the axis white
};

// A box of the map, corners in plot units, and its palette entry.
struct CellBox {
    double x1 = 0, ylo = 0, x2 = 0, yhi = 0;
    int colour = 1;
};

// The boxes of the cells between stations i and i + 1, in drawing order; a cell with a corner of
// its diagonal outside the window is left out, never clipped. Neighbouring cells of one colour
// over the same abscissas come as one box: their boxes overlap, so the pixels are the same.
void stripBoxes(const ColourMapField& field, int i, std::vector<CellBox>& out);

// Strip k = 1..20 of the legend, from the bottom: its palette entry, whether that entry exists
// (a palette of 10 colours or fewer has none for its lowest strips) and the value at its middle.
struct LegendStrip {
    int colour = 0;
    bool shown = false;
    double value = 0;
};
inline constexpr int kLegendStrips = 20;
LegendStrip legendStrip(int k, int nbCouleurs, double vmin, double vmax);

// The legend's own units across: 20 from its left edge, strips from 0.5 to 4, each label ending
// 0.2 right of the strips and the printed width of the number pattern further, so that the labels
// end in one column.
inline constexpr double kLegendUnitsAcross = 20;
inline constexpr double kLegendStripLeft = 0.5, kLegendStripRight = 4, kLegendLabelGap = 0.2;
// The least width of a legend, pixels, whose number pattern is printed `patternWidth` pixels wide
// and whose widest label `widestLabel`: every label lies whole inside it, a pixel or two off its
// edges, none cut by the legend's right edge nor pushed out of its left one.
double legendLeastWidth(double patternWidth, double widestLabel);

// Legend labels hang from the top of their strips. With strips `stripHeight` high and labels one
// line of `lineHeight` (same units): every how many strips a label fits without covering the next
// one, 1 when each strip holds a line; at most kLegendStrips, so that the top strip keeps its label.
int legendLabelStep(double stripHeight, double lineHeight);
// Whether strip k carries its label: every `every`-th strip from the top one down, none lower than
// a label's own height above the legend's bottom.
bool legendStripLabelled(int k, int every);

} // namespace display
