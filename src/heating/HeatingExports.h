#pragma once
// The two text exports of a refined flight, tab-separated for spreadsheets: the history, one line
// per recorded row under a line of titles, and the radial profiles, one line per radial node.

#include "heating/ProfileViews.h"
#include "heating/SphereChaleur.h"

#include <string>
#include <vector>

namespace heating {

// The history file's text: titles, then rows 0..last, values by ui::CStr, tab-separated, CRLF.
std::string historyExportText(const std::vector<HistoryRow>& rows);
// The profile file's text: one line per node, a blank then tab and value for each profile's
// r/R0 and temperature, CRLF.
std::string profileExportText(const ProfileSet& set);

// "Save" and "SaveP": ask for the file and write it, replacing an existing one without a question
// (atomically, so a failed write leaves it as it was). Cancel says nothing; a failed write says
// what could not be saved where, and why. True when the file was written.
bool saveHistoryExport(const std::vector<HistoryRow>& rows);
bool saveProfileExport(const ProfileSet& set);

} // namespace heating
