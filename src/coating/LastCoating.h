#pragma once
// The last coating file: the one a powder run created, the batch window showed or the coating view
// loaded last. The one-line working file ou-est_il.$05 names it for the program's later starts, and
// the coating view opens it. Where that file cannot be written, this run of the program still holds
// the coating just named, so that the view never opens an older one the file names.

#include <optional>
#include <string>

namespace coating {

// Names `coating` as the last coating file in ou-est_il.$05. Empty, or why the file could not be
// written, in a message: the coating is the last one for the rest of this run of the program all
// the same, and a file that names an earlier one is removed where it can be. A file that cannot be
// written but names this coating already keeps it: nothing to say.
std::string noteLastCoating(const std::string& coating);

// The last coating file: the one noted in this run of the program where ou-est_il.$05 could not be
// written, otherwise that file's line (empty when it holds none); nothing when there is neither.
std::optional<std::string> lastCoating();

// True when `coating` is the last coating file named in this run of the program (by a run, the batch
// window or the coating view), not one the marker kept from an earlier start.
bool namedInThisRun(const std::string& coating);

// Forgets the last coating file: ou-est_il.$05 is removed, and what this run of the program held.
void forgetLastCoating();

} // namespace coating
