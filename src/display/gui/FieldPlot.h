#pragma once
// The field plot of the results window: the full redraw and each of its steps, drawn on the
// window's drawing area and its legend picture from the shared records. The window calls them;
// it owns the surfaces, its menus and its mouse pointer.

#include "display/ContourLines.h"
#include "display/PlotWindow.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "ui/gui/Canvas.h"

class QLabel;

namespace display {

// The results window's controls that the plot draws on or writes.
struct FieldPlotSurfaces {
    ui::Canvas& plot;         // the drawing area, user scale in plot units once a redraw has run
    ui::Canvas& Picture1;     // the colour legend: a child of the drawing area, scale 0, 10, 20, -10
    QLabel* Label1 = nullptr; // the read-out label, emptied by every redraw
};

// What the plot reads of other subsystems: the program's own records by default.
struct FieldPlotSources {
    const jet::ChampResultats& results = jet::vortrun.results;         // the cube and its catalogue
    const jet::GeometrieTuyereRecord& nozzle = jet::nozzleOf(results); // the one the jet was computed with
    bool torchePlasma = jet::ReglagesTorche.TorchePlasma != jet::kFalse;
};

// The full redraw: clears the drawing area, resets a window without extent to the whole domain,
// rounds the axes when asked, sets the plot scale, then draws the colour map of FonctionCouleur
// with its legend, or the valid contour sets in order, then the frame, graduations, titles and
// banner, the stored trajectory and the nozzle with the injector. The window shows itself with
// the busy pointer before calling it and brings its menus and pointer up to date after.
void Tracemollier(const FieldPlotSurfaces& s, const FieldPlotSources& src = {});

// The colour map of FonctionCouleur, strip by strip, then its legend.
void Colorier(const FieldPlotSurfaces& s, const FieldPlotSources& src = {});
// The cells between stations i and i + 1.
void ColorierTrancheI(ui::Canvas& plot, int i, const FieldPlotSources& src = {});
// The legend of the colour map: 20 strips with the value at the middle of each.
void Slegende(ui::Canvas& Picture1, const FieldPlotSources& src = {});

// The frame, the graduations with their labels, the axis titles, the plot title and the banner.
void TraceDocMollier(ui::Canvas& plot);

// The pen of a contour set: sets 1 to 7 have colours of their own, others keep the pen.
void couleur(ui::Canvas& plot, double c);
// The lines of the set whose copies `trace` holds, their level values along the set's value line,
// then the nozzle.
void Traceiso(ui::Canvas& plot, const TraceIsoRecord& trace, const FieldPlotSources& src = {});

// The nozzle's walls, the injector-radius marks upstream of the exit plane and the injector.
void Visutuy(ui::Canvas& plot, const FieldPlotSources& src = {});

// The Grid command: the grid lines in the not-xor mode, so that a second command takes them away.
void ligneCourrant(ui::Canvas& plot, const FieldPlotSources& src = {});

// The legend's size and the least that shows the labels of FonctionCouleur whole, pixels, measured
// on the drawing area with the font the labels are printed in: the same on the legend and on the
// plot it may be copied into.
LegendSize legendSize(ui::Canvas& plot, const FieldPlotSources& src = {});
// Whether the legend picture, at its size, shows those labels whole.
bool legendHoldsItsLabels(const FieldPlotSurfaces& s, const FieldPlotSources& src = {});

// The legend where it hides no part of the field as the window's plot scale shows it (before the
// first redraw, the field is taken to fill the window) and none of the banner beside it:
// display::legendPlace, at most the size it is read at and never narrower than its labels need.
// Placed before the redraw that draws it: the picture keeps its drawing when its size changes.
void placeLegend(const FieldPlotSurfaces& s, const FieldPlotSources& src = {});
// Dragging the legend picture; x and y are in the picture's own units, as its mouse events give
// them. A release with another button than the left one copies the legend into the plot where
// the picture lies and returns true: the window then performs its Legende command, which hides
// the picture.
void pressLegend(const FieldPlotSurfaces& s, double x, double y);
void dragLegend(const FieldPlotSurfaces& s, int buttons, double x, double y);
bool releaseLegend(const FieldPlotSurfaces& s, int button, const FieldPlotSources& src = {});

} // namespace display
