#pragma once
// The coating's rows as tab-separated text for a spreadsheet: the view's x and y columns, or all 25.

#include "coating/RelireDepot.h"

#include <string>

namespace coating {

// The whole text, CR LF line ends: a name line, a unit line and one line per row, in display units,
// each number with a blank before it when not negative and at most 15 significant digits.
// DonneesCourantes: the view's x and y columns; otherwise all 25.
std::string exportText(bool DonneesCourantes, const RelireDepotRecord& etat = RelireDepot,
                       const ReleveDepotRecord& releve = ReleveDepot);

// Writes the text to `path` atomically, in UTF-8 as the program's other text exports (the field's,
// a flight's history), so that a spreadsheet reads their units alike; false with `error` set when it
// could not be written (an earlier file stays as it was).
bool writeExport(const std::string& path, bool DonneesCourantes, std::string& error,
                 const RelireDepotRecord& etat = RelireDepot, const ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
