#pragma once
// The results window's own rules, apart from its widgets: the field values it derives from the
// cube at each load, its mouse modes and their label and pointer, the inside tests of the plot,
// the zoom rectangle and the injector drag.

#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"

#include <string>

namespace display {

// Load: the cube's upper bounds and every function's extremes over stations 1..NbStations and
// points 1..NbPointsProfil (entry 0 stays 0; a cube without station or point leaves them 0).
void deriveFieldValues(const jet::ChampResultats& r = jet::vortrun.results,
                       FieldValuesRecord& c = FieldValues);

// Entering the zoom mode: the other modes off, the profile freed, both axes rounded in mode 3.
void VraiZoom(EtatTraceRecord& e = EtatTrace);
// Every mode off (the mode label's click, the injection panel's activation, the end of a zoom).
void clearMouseModes(EtatTraceRecord& e = EtatTrace);
// The mode label shown at each activation: " * Zoom * ", "* Injector *", "* Display Values *" or
// empty.
std::string modeLabel(const EtatTraceRecord& e = EtatTrace);
// The mode label the zoom menu writes at once.
inline constexpr const char* kZoomLabel = "* Zoom *";

// The window's pointers, by the numbers of the program's pictures.
enum CursorId : int {
    kCursorPen = 101,       // display values and injector placement
    kCursorZoom = 2000,     // zoom
    kCursorParticle = 104,  // source 1: the single particle
    kCursorFile = 107,      // source 2: a powder file chosen by the user
    kCursorGenerator = 106, // source 3: the generator's powder
    kCursorLast = 108,      // source 4: the last powder file
};
// The pointer of the mode on, or else of the particle source; `current` when the source has no
// pointer of its own.
int cursorFor(const EtatTraceRecord& e, int sourceParticules, int current);

// A press or release at (X, Y) lies in the plot: inside the visible window, bounds included.
bool insideForPress(double X, double Y, const EtatTraceRecord& e = EtatTrace);
// A move lies in the plot: the bounds narrowed by the factors 1.001 and 0.999 applied to the bound
// values themselves (a negative lower bound moves outwards).
bool insideForMove(double X, double Y, const EtatTraceRecord& e = EtatTrace);

// The zoom release at (X, Y): the rectangle from the fixed corner (XMinDomaine, YMinDomaine) to
// (X, Y) becomes the visible window, each pair put in order, and the scales are asked to be
// rounded again. A rectangle without width or height would leave nothing to draw: it is ignored
// (window and zoom mode kept) and false is returned.
bool zoomToRectangle(double X, double Y, EtatTraceRecord& e = EtatTrace);

// The injector dragged from its exit point to the far end: the angle (degrees) of the direction
// from the far end towards the exit and the velocity (m/s), both relative to the window's
// extents, so that a drag across the whole width gives 250 m/s whatever the zoom.
struct InjectorDrag {
    double alpha = 0.0;    // degrees, 0..360
    double velocity = 0.0; // m/s
};
InjectorDrag injectorDrag(double xExit, double yExit, double xEnd, double yEnd,
                          const EtatTraceRecord& e = EtatTrace);

} // namespace display
