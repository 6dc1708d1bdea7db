#pragma once
// The value read-out and the profiles under a point of the field plot: the grid node under the
// point, the value of the displayed function there, and the profile of that function across the
// jet at the point's station or along the jet at the point's radial coordinate, with, beside a
// cross profile of a colour map, the column of colour-map cells of that station. Computed into a
// record that the window draws; the record keeps its buffers from one call to the next, so that a
// mouse move allocates nothing.

#include "display/ContourSets.h"
#include "display/Palette.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"

#include <string>
#include <vector>

namespace display {

// What the read-out reads: the program's own records by default.
struct ReadOutSources {
    const jet::ChampResultats& results = jet::vortrun.results;
    const FieldValuesRecord& field = FieldValues;
    const EtatTraceRecord& trace = EtatTrace;
    const ContourSetsRecord& sets = ContourSets;
    const PaletteRecord& palette = Palette;
    bool torchePlasma = jet::ReglagesTorche.TorchePlasma != jet::kFalse;
    bool rejeuEnCours = particles::ControleTir.RejeuEnCours; // a particle history is being replayed
};

// The last station whose abscissa does not exceed X, and the last point of that station whose
// ordinate does not exceed Y, by bisection; 0 for a point outside (on or beyond the last station
// or the last point counts as outside).
int stationUnder(double X, const ReadOutSources& src = {});
int pointUnder(int station, double Y, const ReadOutSources& src = {});

struct ProfilePoint {
    double x = 0, y = 0;
};

// A filled box of the colour column, packed colour red + 256 × green + 65536 × blue.
struct ColourBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long colour = 0;
};

// A user scale of the profile picture.
struct ProfileScale {
    double left = 0, top = 0, width = 0, height = 0;
};

struct ReadOut {
    enum class Profile {
        None,  // the profile picture keeps what it shows
        Cross, // cleared, then the polyline (and the colour column for a colour map)
        Axial, // cleared, then the polyline (empty when the ordinate lies outside the last station)
    };

    int station = 0, point = 0;         // the node under the point, 0 outside
    int function = 0;                   // the function read and profiled
    std::string profileCaption;         // the function's name, for the profile picture's label
    std::string caption;                // "JET:  " name " = " value, or the value alone without a function
    bool labelVisible = false;          // a value was read at a node
    double labelLeft = 0, labelTop = 0; // under the plot from its horizontal middle, plot units

    Profile profile = Profile::None;
    ProfileScale scale;
    int penWidth = 1;
    std::vector<ProfilePoint> points; // the first plotted, each next joined to the one before

    // The colour column beside a cross profile of a colour map, in its own scale: the station's
    // cells at their true radial place, then dotted lines from its ends to a scale bar at 5 widths.
    bool column = false;
    ProfileScale columnScale;
    std::vector<ColourBox> boxes;
    double columnX0 = 0, columnWidth = 0;     // abscissa of the station and its cells' width
    double columnYFirst = 0, columnYLast = 0; // ordinates of the station's first and last point
    double columnYMin = 0, columnYMax = 0;    // the domain's radial range

    // During a replay of a colour map, the jet's section at the station under the point for the
    // cross-section window: rings centred on the axis, from the outside in, each drawn over the one
    // before.
    struct Ring {
        double radius = 0;
        long colour = 0;
    };
    bool section = false;
    std::vector<Ring> rings;
};

// The read-out and the profile at (X, Y), plot units.
void Trace_Profil_et_Divers(double X, double Y, ReadOut& out, const ReadOutSources& src = {});

} // namespace display
