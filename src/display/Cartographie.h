#pragma once
// The field export: eight quantities of the computed jet as tab-separated tables of values along
// (one line per station) and across the jet (one column per radius of the last station).

#include "jet/ResultsCube.h"
#include "jet/SolverState.h"

#include <string>

namespace display {

// The folder of the session's last field export, where the next one's dialog opens; empty before
// the first, which opens in the version folder of the data folder.
extern std::string exportFolder;

// Asks for a text file and writes the export there, lines ended by CR LF, in UTF-8. For each
// quantity: its title line; a header line "I", "X(i)\Y(i) en mètres" and the radii of the last
// station's outer half-section; one line per station 1..NS with its number, its abscissa and its
// outer half-profile carried onto those radii by linear interpolation (a station narrower than the
// last runs straight from its outermost value to the last station's), each line ending with a
// tab; then a line of one tab. Cancel, No to replacing an existing file and a file that cannot be
// written each say " No Saved " and leave any file as it was.
void EnregistreCartographie(const jet::ChampResultats& results = jet::vortrun.results);

} // namespace display
