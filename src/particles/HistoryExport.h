#pragma once
// The history of the last particle flown in normal mode written out as tab-separated text: a line
// of column titles, then the 21 quantities of each recorded step.

#include "particles/History.h"

#include <string>

namespace particles {

// The export's text: every item followed by a tab, every line ended by CRLF; the values in the
// text files' number form (15 significant digits, a leading blank when not negative).
std::string historyExportText(const ParticleHistory& h);

// What the export did.
enum class ExportOutcome { Written, NotSaved, NoHistory, WriteFailed };

// "Save" of the time-plot window: reads the history at `historyFile` (empty: the program's), asks
// for the file to write and whether to replace an existing one, and writes it atomically. A missing
// or damaged history and a failed write are reported; Cancel or No reports that nothing was saved.
ExportOutcome saveHistory(const std::string& historyFile = {});

} // namespace particles
