#pragma once
// The display settings file Newtrace.$05: the colour-map function, the contour sets with all their
// fields and the palette, carried from one use of the results window to the next. A text file of
// lines, numbers in their 15-significant-digit form, each text alone on its line.

#include "jet/SolverState.h"

#include <string>

namespace display {

// The file's text from the current records.
std::string newtraceText();

// Writes the file (FichierTemp("Newtrace")) through a temporary file renamed over the old one.
// Never throws: a failure is shown in a message box, the old file stays as it was, and false is
// returned, so that the results window's unload can go on.
bool EnregistreNewtrace();

// Reads the file into a working copy, then keeps what was read whole and valid: the colour-map
// function when it is 0 or a function the computation offers; each contour set whose lines all
// read, whose function is in the catalogue and whose levels, step and value line can be kept
// (display::keepableContourNumber: finite, and read back as written in 15 digits), up to
// NbFonctions sets, renumbered without a gap;
// the palette when all its colours read (2 to 200, components 0 to 255) and the file ends there.
// A value out of range leaves its part out and the reading goes on; a line that does not read
// (missing, not numbers, more than 25 explicit levels) leaves out everything from its part on.
// One message tells the first fault and what is left out, which keeps the values it had (the
// load's defaults). No file is no fault: nothing changes; one that is there but cannot be opened
// (not allowed, a loop of links) is reported, and the defaults stay.
// Texts are read to the line end, so commas survive; blanks before a text are dropped.
// Before any load of the results window has sized the set arrays (the batch window may read
// first), the colour-map function and the sets are read past and only the palette is kept.
// Returns false when a fault was reported.
bool LireNewtrace(const jet::ChampResultats& r = jet::vortrun.results);

} // namespace display
